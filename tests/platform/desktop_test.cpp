#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/desktop/desktop_device.h"
#include "app/desktop/desktop_host.h"
#include "app/desktop/host_links.h"
#include "app/setup/data_dir.h"
#include "app/setup/game_setup.h"
#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/headless.h"
#include "engine/store.h"

namespace {

namespace fs = std::filesystem;
using platform::DesktopDevice;

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  // Saves the present value before changing it; a null value removes the variable. The old value
  // is copied into a string because the pointer from getenv may no longer hold it once setenv has
  // run. Setting a name again adds a second entry.
  void set(const char* name, const char* value) {
    const char* old = getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // Newest first: when a name was set more than once, as XDG_DATA_HOME is below, its oldest
    // entry is restored last, and that one holds the value from before the test.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A uniquely named scratch folder, deleted with all its contents at the end of the scope.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the unique name over the six X characters in place, so it needs a writable,
    // named string.
    std::string tmpl = (fs::temp_directory_path() / "plumtoddle-desktop-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A missing file reads as an empty string, just like an empty one; the polling loop in the address
// test relies on this.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DesktopDevice, LanguageFromLocaleNames) {
  // Only a two-letter language part counts, and it comes back in lower case: PT_br gives pt, while
  // the three-letter eng and the digit in 1x give an empty code.
  const std::pair<const char*, const char*> cases[] = {
      {"fr_FR.UTF-8", "fr"}, {"de", "de"}, {"PT_br", "pt"}, {"C", ""},  {"C.UTF-8", ""},
      {"POSIX", ""},         {"", ""},     {"1x", ""},      {"eng", ""}};
  for (auto [locale, code] : cases) EXPECT_EQ(DesktopDevice::languageOfLocale(locale), code) << locale;
}

// The system's preferred locales first, then LANGUAGE's list, then the
// first of LC_ALL, LC_MESSAGES, LANG that is set.
TEST(DesktopDevice, LanguageInPrecedenceOrder) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    std::vector<std::string> preferred;
    Env env;
    std::string code;
  };
  const Case cases[] = {
      {{"fr_CA", "en"}, {{"LANGUAGE", "de"}, {"LANG", "es_ES.UTF-8"}}, "fr"},
      {{"ast", "pt_BR"}, {{"LANG", "es"}}, "pt"},  // three-letter languages are passed over
      {{}, {{"LANGUAGE", "nl:de"}, {"LC_ALL", "it_IT"}}, "nl"},
      {{}, {{"LANGUAGE", "C:sv_SE"}}, "sv"},
      {{}, {{"LANGUAGE", ""}, {"LC_ALL", "it_IT"}, {"LC_MESSAGES", "ko"}, {"LANG", "es"}}, "it"},
      {{}, {{"LC_MESSAGES", "ko_KR"}, {"LANG", "es"}}, "ko"},
      {{}, {{"LANG", "es_ES.UTF-8"}}, "es"},
      {{}, {{"LC_ALL", "C"}, {"LANG", "es"}}, "en"},  // set but no language: English, not a fall-through
      {{}, {}, "en"},
  };
  for (const Case& c : cases) {
    // Hides the C function of the same name, so each case sees only its own map. Null means unset
    // and is distinct from an empty value, which LANGUAGE has in one of the cases.
    const auto getenv = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DesktopDevice::chooseLanguage(c.preferred, getenv), c.code) << nlohmann::json(c.env).dump();
  }
  EXPECT_EQ(DesktopDevice("ja").languageCode(), "ja");  // --lang wins

  // SDL's own list, as a system (or its override hint) gives it.
  ScopedEnv env;
  env.set("SDL_PREFERRED_LOCALES", "da_DK,en");
  // LANG names Spanish, so the answer da can only come from the preferred list.
  env.set("LANG", "es_ES.UTF-8");
  EXPECT_EQ(DesktopDevice::preferredLocales(), (std::vector<std::string>{"da_DK", "en"}));
  EXPECT_EQ(DesktopDevice().languageCode(), "da");
}

// The browser is started by SDL with the address as one argument, verbatim:
// no shell sees it. Only web addresses are opened.
TEST(DesktopDevice, AddressesOpenedThroughSdlAsOneArgument) {
  TempDir dir;
  const std::string out = dir.path() + "/args.txt";
  {
    std::ofstream script(dir.path() + "/xdg-open");
    // Takes the place of the system's opener and writes each argument on its own line, so an
    // address split into several arguments would show up as extra lines.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out << "'\n";
  }
  chmod((dir.path() + "/xdg-open").c_str(), 0755);
  ScopedEnv env;
  // The scratch folder goes first in PATH, so this script is found before an installed xdg-open.
  env.set("PATH", (dir.path() + ":" + getenv("PATH")).c_str());
  DesktopDevice device("en");
  std::vector<nlohmann::json> events;
  device.setEventSink([&](nlohmann::json e) { events.push_back(std::move(e)); });

  const std::string url = "https://example.org/?q=$(touch%20x);echo&a='b'";
  ASSERT_TRUE(device.openUrl(url));
  // The script runs in a process of its own, so its output is polled for up to about two seconds:
  // 200 tries of 10 ms each.
  for (int i = 0; i < 200 && readFile(out).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(readFile(out), url + "\n");
  EXPECT_FALSE(fs::exists(dir.path() + "/x"));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (nlohmann::json{{"type", "url"}, {"url", url}}));

  // Removed so that the last check can tell whether the headless device started the script.
  fs::remove(out);
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b"})
    EXPECT_FALSE(device.openUrl(bad)) << bad;
  // Still one event: a refused address is not reported to the sink either.
  EXPECT_EQ(events.size(), 1u);
  // Headless: the address is recorded, no browser is started.
  DesktopDevice headless("en", false);
  headless.setEventSink([&](nlohmann::json e) { events.push_back(std::move(e)); });
  EXPECT_TRUE(headless.openUrl("https://example.org"));
  EXPECT_EQ(events.size(), 2u);
  // Leaves a wrongly started script time to write its file before the absence of that file is
  // checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(out));
}

TEST(DataDir, FollowsXdgThenHome) {
  ScopedEnv env;
  env.set("XDG_DATA_HOME", "/xdg");
  env.set("HOME", "/home/kid");
  EXPECT_EQ(platform::defaultDataDir(), "/xdg/plumtoddle");
  // A path that is not absolute counts as unset, so the folder is built from HOME instead.
  env.set("XDG_DATA_HOME", "relative/ignored");
  EXPECT_EQ(platform::defaultDataDir(), "/home/kid/.local/share/plumtoddle");
  // With neither variable set there is no default folder, and the result is an empty string.
  env.set("XDG_DATA_HOME", nullptr);
  env.set("HOME", nullptr);
  EXPECT_EQ(platform::defaultDataDir(), "");
}

TEST(DataDir, CreatesNestedFoldersAndRefusesFiles) {
  TempDir dir;
  const std::string nested = dir.path() + "/a/b/c";
  std::string error;
  ASSERT_TRUE(platform::ensureDir(nested, &error)) << error;
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_TRUE(platform::ensureDir(nested + "/", &error));  // already there
  std::ofstream(dir.path() + "/file") << "x";
  // A plain file in the middle of the path cannot hold a folder, and the message has to say so.
  EXPECT_FALSE(platform::ensureDir(dir.path() + "/file/sub", &error));
  EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
  EXPECT_FALSE(platform::ensureDir("", &error));
}

// The set-up every entry point shares: the settings in the data folder (a
// second copy on it saves nothing), the events bounded without a driver,
// the settings written and the director emptied at the teardown.
TEST(GameSetup, OpensTheSettingsUnderTheLockAndTearsDown) {
  TempDir dir;
  engine::HeadlessServices services;
  const std::string data = dir.path() + "/data";
  app::GameSetupConfig config;
  config.services = services.services();
  config.dataDir = data;
  {
    app::GameSetup first(config);
    EXPECT_EQ(first.settingsPath(), data + "/settings.json");
    EXPECT_TRUE(first.alone());
    auto& director = engine::Director::get();
    EXPECT_NE(director.fonts(), nullptr);
    for (int i = 0; i < 300; ++i) director.events().record({{"type", "test"}, {"n", i}});
    EXPECT_EQ(director.events().drain().size(), app::GameSetup::kUndrivenEventLimit);
    director.store().setBool("first", true);
    first.flushStore();

    // A second copy plays with what it finds and writes nothing.
    engine::Director::get().setStore(nullptr);
    app::GameSetup second(config);
    EXPECT_FALSE(second.alone());
    EXPECT_TRUE(engine::Director::get().store().getBool("first"));
    engine::Director::get().store().setBool("second", true);
    second.flushStore();
  }
  EXPECT_EQ(engine::Director::get().fonts(), nullptr);  // no services left installed
  engine::Store reread(data + "/settings.json");
  EXPECT_TRUE(reread.getBool("first"));
  EXPECT_FALSE(reread.getBool("second"));

  // A folder that cannot be made: the settings live for this run only.
  std::ofstream(dir.path() + "/file") << "x";
  config.dataDir = dir.path() + "/file/data";
  config.driven = true;
  app::GameSetup inMemory(config);
  EXPECT_EQ(inMemory.settingsPath(), "");
  for (int i = 0; i < 300; ++i) engine::Director::get().events().record({{"type", "test"}});
  EXPECT_EQ(engine::Director::get().events().drain().size(), 300u);  // a driver reads them all
}

TEST(HostLinks, EnvironmentOverridesTheFile) {
  TempDir dir;
  ScopedEnv env;
  // Removed first, because values from the surrounding environment would override the file under
  // test.
  env.set("PLUMTODDLE_RATE_URL", nullptr);
  env.set("PLUMTODDLE_MORE_GAMES_URL", nullptr);
  env.set("PLUMTODDLE_SHARE_URL", "https://share.example");
  std::ofstream(dir.path() + "/links.json") << R"({"rateUs": "https://rate.example", "moreGames": 5})";
  platform::HostLinks links = platform::loadHostLinks(dir.path());
  EXPECT_EQ(links.rateUs, "https://rate.example");
  EXPECT_EQ(links.moreGames, "");  // not a string: ignored
  EXPECT_EQ(links.shareApp, "https://share.example");

  // Unreadable JSON counts as a file without values: loading still returns, with the address
  // empty.
  std::ofstream(dir.path() + "/links.json") << "{broken";
  EXPECT_EQ(platform::loadHostLinks(dir.path()).rateUs, "");
}

// A device that only remembers what it was asked to open.
class RecordingDevice : public engine::Device {
 public:
  std::string languageCode() const override { return "en"; }
  bool openUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

TEST(DesktopHost, AnalyticsAppendJsonLinesInTheDataFolder) {
  TempDir dir;
  RecordingDevice device;
  platform::DesktopHost host(dir.path(), {}, &device, {});
  host.SET_GAME_ANALITICS_DATA("Main_Screen", "init()", 1);
  // The quote and the line break must be escaped in the file. A raw line break would spread the
  // record over two lines, and the line-by-line parse below would fail.
  host.SET_GAME_ANALITICS_DATA("Level \"x\"\n", "init()", -3);
  std::ifstream in(host.analyticsPath());
  std::string line;
  std::vector<nlohmann::json> lines;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["screen"], "Main_Screen");
  EXPECT_EQ(lines[0]["event"], "init()");
  EXPECT_EQ(lines[0]["value"], 1);
  EXPECT_TRUE(lines[0]["time"].is_string());
  EXPECT_EQ(lines[1]["screen"], "Level \"x\"\n");
  EXPECT_EQ(lines[1]["value"], -3);
  EXPECT_TRUE(device.opened.empty());
}

// Past 1 MB the file keeps its newest whole lines; the newest is always there.
TEST(DesktopHost, AnalyticsFileIsTrimmedToItsNewestLinesPastOneMegabyte) {
  TempDir dir;
  platform::DesktopHost host(dir.path(), {}, nullptr, {});
  std::string screen(200, 's');
  size_t largest = 0;
  for (int i = 0; i < 6000; ++i) {
    host.SET_GAME_ANALITICS_DATA(screen, "init()", i);
    largest = std::max<size_t>(largest, std::filesystem::file_size(host.analyticsPath()));
  }
  EXPECT_LE(largest, platform::DesktopHost::kAnalyticsLimit);
  std::ifstream in(host.analyticsPath());
  std::string line;
  std::vector<int> values;
  while (std::getline(in, line)) values.push_back(nlohmann::json::parse(line)["value"].get<int>());
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.back(), 5999);
  // Consecutive up to the newest: nothing lost in the middle, no line cut.
  for (size_t i = 1; i < values.size(); ++i) ASSERT_EQ(values[i], values[i - 1] + 1);
  EXPECT_GT(values.size(), 2000u);  // about 3/4 MB of 250-byte lines
  EXPECT_FALSE(std::filesystem::exists(host.analyticsPath() + ".trim"));
}

TEST(DesktopHost, ExitDialogQuitsOnlyOnYes) {
  RecordingDevice device;
  int quits = 0;
  std::string asked;
  bool answer = false;
  platform::DesktopHost::Hooks hooks;
  hooks.ask = [&](const std::string& q, std::function<void(bool)> reply) {
    asked = q;
    reply(answer);
  };
  hooks.quit = [&] { ++quits; };
  platform::DesktopHost host("", {}, &device, hooks);
  host.extiDialog();
  EXPECT_EQ(asked, "Quit Plumtoddle?");
  EXPECT_EQ(quits, 0);
  answer = true;
  host.extiDialog();
  EXPECT_EQ(quits, 1);

  // Without a question to ask (headless, driven) nothing blocks and nothing quits.
  platform::DesktopHost::Hooks none;
  none.quit = [&] { ++quits; };
  platform::DesktopHost quiet("", {}, &device, none);
  quiet.extiDialog();
  EXPECT_EQ(quits, 1);
}

// A kiosk's back key asks nothing; its corner's question quits only past
// the gate, and only when the gate lets it through.
TEST(DesktopHost, KioskQuitsOnlyThroughTheGate) {
  RecordingDevice device;
  int quits = 0, asked = 0;
  std::function<void()> passed;
  platform::DesktopHost::Hooks hooks;
  hooks.ask = [&](const std::string&, std::function<void(bool)> reply) {
    ++asked;
    reply(true);
  };
  hooks.quit = [&] { ++quits; };
  hooks.kiosk = true;
  hooks.throughGate = [&](std::function<void()> pass) { passed = std::move(pass); };
  platform::DesktopHost host("", {}, &device, hooks);
  host.extiDialog();
  EXPECT_EQ(asked, 0);
  host.askToQuit();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(quits, 0);  // the gate is up, nothing quit yet
  ASSERT_TRUE(passed);
  passed();
  EXPECT_EQ(quits, 1);
}

TEST(DesktopHost, LinksOpenOnlyWhenSet) {
  RecordingDevice device;
  platform::HostLinks links;
  links.rateUs = "https://rate.example";
  links.shareApp = "https://share.example";
  platform::DesktopHost host("", links, &device, {});
  host.rateUs();
  host.moreGames();  // no address: nothing opened
  host.shareApp();
  host.showFullAd();
  EXPECT_EQ(device.opened, (std::vector<std::string>{"https://rate.example", "https://share.example"}));
}

}  // namespace
