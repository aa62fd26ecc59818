// What the executable does as a desktop program, through its driver: web
// addresses recorded but no browser started in a headless run, and seeds
// that differ only above 32 bits playing different games.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <sys/stat.h>

#include "driver_session.h"
#include "grownup_gate.h"

namespace {

using nlohmann::json;
using plumtoddle_test::DriverSession;
using plumtoddle_test::TempFolder;

// The texture of the first visible sprite whose picture starts with `prefix`.
std::string shownPicture(DriverSession& d, const std::string& prefix) {
  const json nodes = d.send("scene")["nodes"];
  for (const json& n : nodes) {
    const std::string t = n.value("texture", "");
    if (n.value("visible", false) && t.rfind(prefix, 0) == 0) return t;
  }
  return {};
}

TEST(DesktopProgram, HeadlessRunRecordsTheAddressAndStartsNoBrowser) {
  TempFolder data;
  // A browser opener that would leave a mark, first on the path.
  const std::string bin = data.path() + "/bin", mark = data.path() + "/opened";
  std::filesystem::create_directories(bin);
  {
    std::ofstream opener(bin + "/xdg-open");
    opener << "#!/bin/sh\ntouch '" << mark << "'\n";
  }
  chmod((bin + "/xdg-open").c_str(), 0755);
  DriverSession d({"--headless", "--lang", "en"}, data.path(), {"PATH=" + bin + ":" + std::getenv("PATH")});
  d.send("wait 3.5");
  d.send("events");
  const json nodes = d.send("scene")["nodes"];
  bool tapped = false;
  for (const json& n : nodes) {
    if (n.value("texture", "") != "Privacy_Policy.png" || tapped) continue;
    const json& b = n["box"];
    d.send("tap " + std::to_string(b[0].get<double>() + b[2].get<double>() / 2) + " " +
           std::to_string(b[1].get<double>() + b[3].get<double>() / 2));
    tapped = true;
  }
  ASSERT_TRUE(tapped);
  d.send("step 1");
  ASSERT_TRUE(plumtoddle_test::answerGate(d));  // the privacy policy is for grown-ups
  d.send("step 1");
  const json events = d.send("events")["events"];
  int urls = 0;
  for (const json& e : events)
    if (e["type"] == "url") {
      ++urls;
      EXPECT_EQ(e["url"].get<std::string>().rfind("https://", 0), 0u) << e.dump();
    }
  EXPECT_EQ(urls, 1) << events.dump();
  EXPECT_EQ(d.finish(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(mark));
}

// The title picks its character at random: seeds equal in their low 32 bits
// once all gave the same one.
TEST(DesktopProgram, SeedsDifferingAbove32BitsPlayDifferentGames) {
  auto character = [](uint64_t seed) {
    TempFolder data;
    DriverSession d({"--headless", "--seed", std::to_string(seed)}, data.path());
    const std::string shown = shownPicture(d, "CHARACTER_");
    EXPECT_EQ(d.finish(), 0);
    return shown.substr(0, std::string("CHARACTER_1").size());
  };
  bool anyDiffers = false;
  for (uint64_t low : {1u, 2u, 3u}) {
    const std::string a = character(low), b = character((uint64_t(1) << 32) + low);
    ASSERT_FALSE(a.empty());
    anyDiffers |= a != b;
  }
  EXPECT_TRUE(anyDiffers);
  EXPECT_EQ(character(5), character(5));
}

}  // namespace
