// A real window under a real window manager (openbox on Xvfb): a press
// whose release happens while the window is minimised never eats the next
// click. Skipped with a message where Xvfb or the window manager cannot run.
#include <unistd.h>

#include <chrono>
#include <memory>

#include "driver_session.h"
#include "x_server.h"
// After the test headers: Xlib defines macros (None, Success) they use as names.
#include <X11/Xlib.h>

namespace {

using nlohmann::json;
using plumtoddle_test::ChildProcess;
using plumtoddle_test::DriverSession;
using plumtoddle_test::TempFolder;
using plumtoddle_test::XServer;

// True once a window manager runs on `display` (it names itself on the root
// window), within about five seconds.
bool windowManagerRuns(const std::string& display) {
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return false;
  const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
  bool found = false;
  for (int i = 0; i < 100 && !found; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType, &type, &format, &items, &after,
                           &data) == Success &&
        items > 0)
      found = true;
    if (data) XFree(data);
    if (!found) ::usleep(50 * 1000);
  }
  XCloseDisplay(x);
  return found;
}

class ManagedWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.running()) GTEST_SKIP() << "no X server can run here: " << x_.whyNot();
    wm_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"},
                                         std::vector<std::string>{"DISPLAY=" + x_.display()});
    if (!wm_->started() || !windowManagerRuns(x_.display()))
      GTEST_SKIP() << "no window manager runs here (scripts/setup installs openbox): " << wm_->errorOutput();
  }
  // Steps the game a frame at a time until `done` holds for its scene, for
  // at most 20 s of real time: the X server hands events on in its own time
  // while the driver steps frames as fast as it can, so a fixed count of
  // frames can pass before an event arrives on a loaded machine.
  template <typename Done>
  static bool stepUntil(DriverSession& d, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done(d.send("scene"))) return true;
      d.send("step 1");
      ::usleep(2000);
    }
    return false;
  }
  void xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess p(argv, {"DISPLAY=" + x_.display()});
    p.closeInput();
    p.allOutput(20000);
    EXPECT_EQ(p.wait(20000), 0) << "xdotool " << args[0] << ": " << p.errorOutput();
  }

  XServer x_;
  std::unique_ptr<ChildProcess> wm_;
};

// Press on the title, minimise, release, restore, click play: the first
// click opens the character select screen.
TEST_F(ManagedWindow, AReleaseLostWhileMinimisedNeverEatsTheNextClick) {
  TempFolder data;
  DriverSession d({"--screen", "1024x768"}, data.path(),
                  {"DISPLAY=" + x_.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(d.send("wait 3.5")["ok"], true);  // the title takes touches
  const json title = d.send("scene");
  const json* play = nullptr;
  for (const json& n : title["nodes"])
    if (n.value("texture", "") == "Setting_Play-Button.png" && n.value("visible", false)) play = &n;
  ASSERT_NE(play, nullptr);
  const json& box = (*play)["box"];
  // Design units are window pixels here (1024 x 768), y flipped.
  const int playX = int(box[0].get<double>() + box[2].get<double>() / 2);
  const int playY = 768 - int(box[1].get<double>() + box[3].get<double>() / 2);

  const std::string window = x_.findWindow("Plumtoddle");
  ASSERT_FALSE(window.empty());
  xdotool({"mousemove", "--window", window, "512", "140"});  // the title picture
  xdotool({"mousedown", "1"});
  // Go on once the game has taken the press (the title turns, input held back).
  ASSERT_TRUE(stepUntil(d, [](const json& s) { return !s.value("input", true); }))
      << "the press on the title never reached the game";
  xdotool({"windowminimize", "--sync", window});
  d.send("step 5");
  xdotool({"mouseup", "1"});  // the window is minimised: it never sees this
  d.send("step 5");
  xdotool({"windowactivate", "--sync", window});
  // Back in front, the title's answer to the press ends and input comes back
  // (the game stands still while it is minimised).
  ASSERT_TRUE(stepUntil(d, [](const json& s) { return s.value("input", false); }))
      << "input never came back after the window did";
  ASSERT_EQ(d.send("scene").value("scene", ""), "Main_Screen");

  xdotool({"mousemove", "--window", window, std::to_string(playX), std::to_string(playY), "click", "1"});
  // The first click takes the play button's transition to the character select.
  EXPECT_TRUE(stepUntil(d, [](const json& s) { return s.value("scene", "") == "Level_Screen"; }))
      << "the click after the window came back was eaten: " << d.process().errorOutput();
  EXPECT_EQ(d.send("quit")["ok"], true);
  EXPECT_EQ(d.process().wait(DriverSession::kTimeoutMs), 0);
}

}  // namespace
