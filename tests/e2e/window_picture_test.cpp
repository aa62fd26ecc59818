// What the real window shows, read from the X server, is the frame the
// driver's screenshot draws whole: after a run of frames drawn and shown
// only where they changed (the title's play button turning), after a
// transition to the next screen and its own animation, after the window is
// made smaller, and after it is hidden and shown again.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "driver_session.h"
#include "x_server.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using nlohmann::json;
using plumtoddle_test::ChildProcess;
using plumtoddle_test::DriverSession;
using plumtoddle_test::TempFolder;
using plumtoddle_test::XServer;

constexpr int kW = 1024, kH = 768;

struct Difference {
  long pixels = 0;  // differing by more than 2 in a channel
  int worst = 0;
  std::string first;
};

// The window's pixels against the PNG at `path`.
Difference compareWindow(Display* x, Window window, const std::string& path, int width, int height) {
  Difference d;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    d.pixels = -1;
    d.first = IMG_GetError();
    return d;
  }
  SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  XImage* shown = XGetImage(x, window, 0, 0, width, height, AllPlanes, ZPixmap);
  if (!png || !shown || png->w != width || png->h != height) {
    d.pixels = -1;
    d.first = "no window image or a screenshot of another size";
  } else {
    for (int y = 0; y < height; ++y)
      for (int px = 0; px < width; ++px) {
        const auto* p = static_cast<const uint8_t*>(png->pixels) + y * png->pitch + px * 4;
        const unsigned long w = XGetPixel(shown, px, y);
        const int got[3] = {int((w >> 16) & 255), int((w >> 8) & 255), int(w & 255)};
        int off = 0;
        for (int c = 0; c < 3; ++c) off = std::max(off, std::abs(got[c] - int(p[c])));
        if (off <= 2) continue;
        if (d.pixels++ == 0)
          d.first = "(" + std::to_string(px) + ", " + std::to_string(y) + ") shows " + std::to_string(got[0]) + "," +
                    std::to_string(got[1]) + "," + std::to_string(got[2]) + " for " + std::to_string(p[0]) + "," +
                    std::to_string(p[1]) + "," + std::to_string(p[2]);
        d.worst = std::max(d.worst, off);
      }
  }
  if (shown) XDestroyImage(shown);
  if (png) SDL_FreeSurface(png);
  return d;
}

TEST(WindowPicture, TheWindowShowsTheWholeFrameAfterFramesShownInParts) {
  XServer server;
  if (!server.running()) GTEST_SKIP() << "no X server can run here: " << server.whyNot();
  TempFolder data;
  DriverSession d({"--screen", std::to_string(kW) + "x" + std::to_string(kH), "--seed", "3"}, data.path(),
                  {"DISPLAY=" + server.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
  const std::string id = server.findWindow("Plumtoddle");
  ASSERT_FALSE(id.empty());
  Display* x = XOpenDisplay(server.display().c_str());
  ASSERT_NE(x, nullptr);
  const Window window = Window(std::strtoul(id.c_str(), nullptr, 10));

  // The window shows what was last presented; the X server may take a
  // moment to have every copy of it.
  auto expectWindowIsScreenshot = [&](const std::string& when, int width = kW, int height = kH) {
    const std::string shot = data.path() + "/" + when + ".png";
    ASSERT_EQ(d.send("screenshot " + shot)["ok"], true);
    Difference diff;
    for (int attempt = 0; attempt < 20; ++attempt) {
      XSync(x, False);
      diff = compareWindow(x, window, shot, width, height);
      if (diff.pixels == 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(diff.pixels, 0) << when << ": worst " << diff.worst << ", first " << diff.first;
  };

  // The title: its intro, then its play button turning, a part at a time.
  ASSERT_EQ(d.send("step 150")["ok"], true);
  expectWindowIsScreenshot("title");
  const json scene = d.send("scene");
  ASSERT_EQ(scene["scene"], "Main_Screen");

  // Play, the transition (drawn whole), the next screen and what moves on it.
  const json* play = nullptr;
  for (const json& n : scene["nodes"])
    if (n.value("texture", "").find("Setting_Play-Button.png") != std::string::npos && n.value("visible", false))
      play = &n;
  ASSERT_NE(play, nullptr) << "no play button";
  const json& box = (*play)["box"];
  d.send("tap " + std::to_string(box[0].get<double>() + box[2].get<double>() / 2) + " " +
         std::to_string(box[1].get<double>() + box[3].get<double>() / 2));
  ASSERT_EQ(d.send("step 240")["ok"], true);
  EXPECT_NE(d.send("scene")["scene"], "Main_Screen");
  expectWindowIsScreenshot("after play");

  auto xdotool = [&](const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess p(argv, {"DISPLAY=" + server.display()});
    p.closeInput();
    EXPECT_EQ(p.wait(20000), 0) << args[0];
  };
  // A smaller window: its back buffer is made anew, and drawn whole first.
  xdotool({"windowsize", "--sync", id, "800", "600"});
  ASSERT_EQ(d.send("step 60")["ok"], true);
  expectWindowIsScreenshot("smaller", 800, 600);

  // Hidden and shown again: what the window showed is gone, and shown again.
  xdotool({"windowunmap", "--sync", id});
  d.send("step 5");
  xdotool({"windowmap", "--sync", id});
  ASSERT_EQ(d.send("step 30")["ok"], true);
  expectWindowIsScreenshot("shown again", 800, 600);

  XCloseDisplay(x);
  EXPECT_EQ(d.send("quit")["ok"], true);
  EXPECT_EQ(d.process().wait(DriverSession::kTimeoutMs), 0);
  EXPECT_NE(d.process().errorOutput().find("display: frames are drawn and shown in the parts that change"),
            std::string::npos)
      << "the window swapped whole frames: " << d.process().errorOutput();
}

}  // namespace
