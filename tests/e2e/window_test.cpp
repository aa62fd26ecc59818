// A real window under Xvfb: the real pointer, moved and clicked by xdotool,
// reaches the game at the right scene coordinates under both fit policies.
#include <cmath>

#include "driver_session.h"
#include "x_server.h"

namespace {

using nlohmann::json;
using plumtoddle_test::ChildProcess;
using plumtoddle_test::DriverSession;
using plumtoddle_test::TempFolder;
using plumtoddle_test::XServer;

struct Screen {
  int width, height;
  double designW, designH;
  bool showAll;
};

class RealWindow : public ::testing::TestWithParam<Screen> {
 protected:
  // xdotool on our display; its standard output.
  std::string xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess p(argv, {"DISPLAY=" + x_.display()});
    p.closeInput();
    std::string out = p.allOutput(20000);
    const int status = p.wait(20000);
    EXPECT_EQ(status, 0) << "xdotool " << args[0] << ": " << p.errorOutput();
    return out;
  }
  // Window pixel of a scene point under the fit policy.
  std::pair<int, int> toPixel(double x, double y) const {
    const Screen s = GetParam();
    double kx = s.width / s.designW, ky = s.height / s.designH, ox = 0, oy = 0;
    if (s.showAll) {
      kx = ky = std::min(kx, ky);
      ox = (s.width - s.designW * kx) / 2;
      oy = (s.height - s.designH * ky) / 2;
    }
    return {int(std::lround(ox + x * kx)), int(std::lround(oy + (s.designH - y) * ky))};
  }
  void click(const std::string& window, double sceneX, double sceneY) {
    auto [px, py] = toPixel(sceneX, sceneY);
    xdotool({"mousemove", "--window", window, std::to_string(px), std::to_string(py), "click", "1"});
  }

  XServer x_;
};

TEST_P(RealWindow, PointerClicksArriveAtSceneCoordinates) {
  if (!x_.running()) GTEST_SKIP() << "no X server can run here: " << x_.whyNot();
  const Screen s = GetParam();
  TempFolder data;
  DriverSession d({"--screen", std::to_string(s.width) + "x" + std::to_string(s.height)}, data.path(),
                  {"DISPLAY=" + x_.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
  // Past the first second, in which screens may hold input back.
  ASSERT_EQ(d.send("step 70")["ok"], true);
  json scene = d.send("scene");
  ASSERT_EQ(scene["design"], (json{s.designW, s.designH}));

  const std::string window = x_.findWindow("Plumtoddle");
  ASSERT_FALSE(window.empty());
  d.send("events");

  // The real Escape key is the back key: on the title screen, the exit
  // question (only recorded while driven).
  auto [cx, cy] = toPixel(s.designW / 2, s.designH / 2);
  xdotool({"mousemove", "--window", window, std::to_string(cx), std::to_string(cy)});
  xdotool({"key", "Escape"});
  d.send("step 10");
  auto has = [](const json& events, const std::string& type, const std::string& field, const std::string& value) {
    for (const json& e : events)
      if (e["type"] == type && e.value(field, "") == value) return true;
    return false;
  };
  json events = d.send("events")["events"];
  EXPECT_TRUE(has(events, "host", "op", "extiDialog")) << events.dump();

  // Hiding the window sends the game to the background (music paused);
  // showing it again brings it back.
  xdotool({"windowunmap", "--sync", window});
  d.send("step 5");
  events = d.send("events")["events"];
  EXPECT_TRUE(has(events, "music", "op", "pause")) << events.dump();
  xdotool({"windowmap", "--sync", window});
  d.send("step 5");
  events = d.send("events")["events"];
  EXPECT_TRUE(has(events, "music", "op", "resume")) << events.dump();

  // The largest button wholly inside the design area (on the title screen:
  // play), clicked just inside its bottom-left corner: a fit policy mapped
  // wrongly by a few units, or a y axis not flipped, misses it.
  const json* button = nullptr;
  double bestArea = 0;
  for (const json& n : scene["nodes"]) {
    if (n["kind"] != "menu_item" || !n.value("visible", false) || !n.value("enabled", false)) continue;
    const json& b = n["box"];
    const double x = b[0], y = b[1], w = b[2], h = b[3];
    if (x < 0 || y < 0 || x + w > s.designW || y + h > s.designH || w * h <= bestArea) continue;
    bestArea = w * h;
    button = &n;
  }
  ASSERT_NE(button, nullptr) << "no button to click on " << scene["scene"];
  const json& box = (*button)["box"];
  const double inset = 4;
  click(window, box[0].get<double>() + inset, box[1].get<double>() + inset);
  d.send("step 10");
  bool clickSound = false, sceneChange = false;
  events = d.send("events")["events"];
  for (const json& e : events) {
    if (e["type"] == "effect" && e["file"] == "Tap.mp3") clickSound = true;
    if (e["type"] == "scene") sceneChange = true;
  }
  EXPECT_TRUE(clickSound || sceneChange) << "the click on " << (*button).dump()
                                         << " was not seen; events: " << events.dump();

  EXPECT_EQ(d.send("quit")["ok"], true);
  EXPECT_EQ(d.process().wait(DriverSession::kTimeoutMs), 0);
}

INSTANTIATE_TEST_SUITE_P(FitPolicies, RealWindow,
                         ::testing::Values(Screen{1024, 768, 1024, 768, false}, Screen{1136, 640, 568, 320, true}),
                         [](const auto& param) {
                           return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace

namespace {

// The kiosk's window as the desktop sees it: matched to its entry by its
// class (the entry's StartupWMClass), filling the screen, and the keyboard
// grabbed once it has the focus, so that the window manager's switching
// keys stay inside.
TEST(KioskWindow, MatchesItsEntryAndGrabsTheKeyboard) {
  XServer x;
  if (!x.running()) GTEST_SKIP() << "no X server can run here: " << x.whyNot();
  TempFolder data;
  DriverSession d({"--kiosk", "--verbose"}, data.path(),
                  {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(d.send("step 5")["ok"], true);
  ChildProcess search({"xdotool", "search", "--sync", "--onlyvisible", "--classname", "^org.plumtoddle.Plumtoddle$"},
                      {"DISPLAY=" + x.display()});
  search.closeInput();
  const std::string found = search.allOutput(20000);
  search.wait(20000);
  const std::string window = found.substr(0, found.find('\n'));
  ASSERT_FALSE(window.empty()) << "no window of class org.plumtoddle.Plumtoddle";

  // With no window manager the focus follows the pointer.
  ChildProcess focus({"xdotool", "mousemove", "--window", window, "200", "200"}, {"DISPLAY=" + x.display()});
  focus.closeInput();
  focus.wait(20000);
  bool grabbed = false;
  for (int i = 0; i < 50 && !grabbed; ++i) {
    d.send("step 2");
    grabbed = d.process().errorOutput().find("kiosk: the keyboard is grabbed") != std::string::npos;
  }
  EXPECT_TRUE(grabbed) << d.process().errorOutput();
  EXPECT_EQ(d.finish(), 0);
}

// A first run in a window on a machine with no sound card (as here, and on
// most build machines): one line says so, and the sound library's own
// complaints stay out of the terminal. With a sound card there is no line.
TEST(WindowSound, NoSoundCardIsOneLine) {
  XServer x;
  if (!x.running()) GTEST_SKIP() << "no X server can run here: " << x.whyNot();
  TempFolder data;
  DriverSession d({}, data.path(), {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11"});
  ASSERT_EQ(d.send("step 3")["ok"], true);
  EXPECT_EQ(d.finish(), 0);
  const std::string log = d.process().errorOutput();
  EXPECT_EQ(log.find("ALSA lib"), std::string::npos) << log;
  size_t lines = 0;
  for (size_t at = log.find("sound:"); at != std::string::npos; at = log.find("sound:", at + 1)) ++lines;
  EXPECT_LE(lines, 1u) << log;
}

}  // namespace
