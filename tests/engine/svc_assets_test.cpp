// Asset name confinement and the texture cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets.h"
#include "engine/headless.h"
#include "svc_test_support.h"

namespace {

// Loads pictures whose names start with "ok", counting decodes.
class CountingSource : public engine::TextureSource {
 public:
  int loads = 0;
  std::vector<std::string> paths;
  std::shared_ptr<engine::Texture> load(const std::string& path, const std::string& name, int) override {
    ++loads;
    paths.push_back(path);
    if (name.rfind("ok", 0) != 0) return nullptr;
    return std::make_shared<engine::Texture>(name, 10, 20);
  }
  std::shared_ptr<engine::Texture> loadFromMemory(const std::vector<uint8_t>&, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<engine::Texture> placeholder(const std::string& name) override {
    return std::make_shared<engine::Texture>(name, 64, 64);
  }
};

TEST(AssetPaths, OnlyPlainNamesResolve) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"Tap.mp3", true},
      {"I like it.mp3", true},
      {"Fantastic!.mp3", true},
      {"image_toy_no[3].png", true},
      {".hidden", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../settings.json", false},
      {"a/b.png", false},
      {"/etc/passwd", false},
      {"a\\b.png", false},
      {"..\\x", false},
      {"x..y", false},
      {std::string("a\0b.png", 7), false},
  };
  svc_test::LogCapture log;
  engine::AssetPaths paths;
  paths.setRoot("/assets");
  size_t refused = 0;
  for (const auto& [name, plain] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(engine::AssetPaths::isPlainName(name), plain);
    auto r = paths.resolve(name);
    EXPECT_EQ(r.has_value(), plain);
    if (r) {
      EXPECT_EQ(*r, "/assets/" + name);
    }
    refused += !plain;
  }
  EXPECT_EQ(log.count(), refused);
  // Each refused name is logged once, however often it is asked for.
  paths.resolve("../settings.json");
  EXPECT_EQ(log.count(), refused);
  // Control bytes never reach the log line raw.
  for (const auto& line : log.lines()) EXPECT_EQ(line.find('\0'), std::string::npos);
}

struct TextureCacheTest : ::testing::Test {
  CountingSource source;
  engine::AssetPaths assets;
  engine::TextureCache cache;
  svc_test::LogCapture log;
  TextureCacheTest() {
    assets.setRoot("/a");
    cache.setSource(&source);
    cache.setAssets(&assets);
  }
};

TEST_F(TextureCacheTest, DecodesOnceAndShares) {
  auto a = cache.get("ok.png");
  auto b = cache.get("ok.png");
  EXPECT_EQ(a, b);
  EXPECT_EQ(source.loads, 1);
  EXPECT_EQ(source.paths[0], "/a/ok.png");
  EXPECT_EQ(a->size(), engine::Size(10, 20));
  EXPECT_FALSE(a->isPlaceholder());
  EXPECT_EQ(cache.find("ok.png"), a);
  EXPECT_EQ(cache.find("other.png"), nullptr);
}

TEST_F(TextureCacheTest, MissingAndRefusedPicturesGiveAPlaceholderAndOneLogLine) {
  for (const std::string name : {"missing.png", "../up.png"}) {
    SCOPED_TRACE(name);
    log.clear();
    auto t = cache.get(name);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(t->size(), engine::Size(64, 64));
    EXPECT_EQ(cache.get(name), t);
    EXPECT_EQ(log.count(), 1u);
  }
  EXPECT_EQ(source.loads, 1);  // the refused name never reached the source
  // Released and asked for again: still one line in total.
  log.clear();
  cache.releaseUnused();
  cache.get("missing.png");
  EXPECT_EQ(log.count(), 0u);
}

TEST_F(TextureCacheTest, WithoutASourceEverythingIsAPlaceholder) {
  engine::TextureCache bare;
  auto t = bare.get("ok.png");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isPlaceholder());
}

TEST_F(TextureCacheTest, ReleaseUnusedDropsOnlyWhatNoOneHolds) {
  auto held = cache.get("ok1.png");
  cache.get("ok2.png");
  cache.put("embedded", std::make_shared<engine::Texture>("embedded", 4, 4));
  cache.put("null", nullptr);
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.releaseUnused(), 2u);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.get("ok1.png"), held);
  held.reset();
  EXPECT_EQ(cache.releaseUnused(), 1u);
  EXPECT_EQ(cache.size(), 0u);
  cache.get("ok1.png");
  EXPECT_EQ(source.loads, 3);  // decoded again after its release
}

// Large screens take the sharp picture from "2x/" where there is one; the
// size in units (layout, hit boxes) is the same at both densities.
TEST(TextureCacheDensity, SharpPicturesKeepTheirSizeInUnits) {
  svc_test::TempDir dir;
  std::filesystem::create_directory(dir.path() / engine::AssetPaths::kDoubleDensityDir);
  svc_test::writeFile(dir.file("both.png"), svc_test::pngHeader(30, 20));
  svc_test::writeFile(dir.file("2x/both.png"), svc_test::pngHeader(60, 40));
  svc_test::writeFile(dir.file("plain.png"), svc_test::pngHeader(7, 9));
  std::filesystem::create_directory(dir.path() / "2x" / "dir.png");  // not a file: never taken

  for (int density : {1, 2}) {
    SCOPED_TRACE(density);
    engine::HeadlessTextureSource source;
    engine::AssetPaths assets;
    assets.setRoot(dir.path().string());
    assets.setPictureDensity(density);
    engine::TextureCache cache;
    cache.setSource(&source);
    cache.setAssets(&assets);
    EXPECT_EQ(assets.resolvePicture("both.png")->path, density == 2 ? dir.file("2x/both.png") : dir.file("both.png"));
    EXPECT_EQ(assets.resolvePicture("both.png")->density, density);
    EXPECT_EQ(assets.resolvePicture("plain.png")->density, 1);
    EXPECT_EQ(assets.resolvePicture("dir.png")->path, dir.file("dir.png"));
    EXPECT_FALSE(assets.resolvePicture("../both.png").has_value());
    EXPECT_EQ(cache.get("both.png")->size(), engine::Size(30, 20));
    EXPECT_EQ(cache.get("plain.png")->size(), engine::Size(7, 9));
  }
}

}  // namespace

// Language versions: a localised name is taken from the language's folder
// when it is there, else from the root (logged once per language and name);
// other names never look in a language folder.
TEST(AssetPathsLanguage, TakesTheLanguageVersionElseTheDefaultLoggedOnce) {
  svc_test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "fr");
  std::ofstream(dir.file("fr/Count_3.mp3")) << "trois";
  std::ofstream(dir.file("fr/Tap.mp3")) << "not localised";
  svc_test::LogCapture log;
  engine::AssetPaths assets;
  assets.setRoot(dir.path().string());
  assets.setLocalizedNames({"Count_3.mp3", "Count_4.mp3"});
  const std::string root = dir.path().string() + "/";

  struct Case {
    const char* language;
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {"fr", "Count_3.mp3", root + "fr/Count_3.mp3"},
      {"fr", "Count_4.mp3", root + "Count_4.mp3"},  // no French file: English
      {"fr", "Tap.mp3", root + "Tap.mp3"},          // not a localised name
      {"de", "Count_3.mp3", root + "Count_3.mp3"},  // no German folder
      {"en", "Count_3.mp3", root + "Count_3.mp3"},  // English is the root
      {"", "Count_3.mp3", root + "Count_3.mp3"},
      {"..", "Count_3.mp3", root + "Count_3.mp3"},  // never a path outside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.name);
    assets.setLanguage(c.language);
    EXPECT_EQ(assets.resolve(c.name), c.expected);
  }
  const size_t logged = log.count();
  EXPECT_EQ(logged, 2u) << "French Count_4 and German Count_3";
  assets.setLanguage("fr");
  assets.resolve("Count_4.mp3");
  assets.resolve("Count_4.mp3");
  EXPECT_EQ(log.count(), logged) << "a fall-back is logged once";
}

// A language's files can arrive while the game runs: after
// forgetLanguageVersions the next lookup finds them, and only that
// language's answers are forgotten.
TEST(AssetPathsLanguage, ForgettingALanguageFindsFilesAddedSince) {
  svc_test::TempDir dir;
  svc_test::LogCapture log;
  engine::AssetPaths assets;
  assets.setRoot(dir.path().string());
  assets.setLocalizedNames({"Count_3.mp3"});
  const std::string root = dir.path().string() + "/";
  for (const char* code : {"fr", "de"}) {
    assets.setLanguage(code);
    EXPECT_EQ(assets.resolve("Count_3.mp3"), root + "Count_3.mp3");
  }
  for (const char* code : {"fr", "de"}) {
    std::filesystem::create_directories(dir.path() / code);
    std::ofstream(dir.file(std::string(code) + "/Count_3.mp3")) << code;
  }
  assets.setLanguage("fr");
  EXPECT_EQ(assets.resolve("Count_3.mp3"), root + "Count_3.mp3") << "the answer is cached";

  assets.forgetLanguageVersions("fr");
  EXPECT_EQ(assets.resolve("Count_3.mp3"), root + "fr/Count_3.mp3");
  assets.setLanguage("de");
  EXPECT_EQ(assets.resolve("Count_3.mp3"), root + "Count_3.mp3") << "German was not forgotten";
  EXPECT_EQ(log.count(), 2u) << "one fall-back line per language, none again from the cache";
}
