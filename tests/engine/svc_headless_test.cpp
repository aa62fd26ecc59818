// The headless services as tests and the headless executable use them.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/headless.h"
#include "engine/sprite.h"
#include "svc_test_support.h"

using engine::Director;

namespace {

// Runs the engine on its headless services and checks what they report for pictures, text, web
// addresses and sound. The fixture installs the services into the global director with a temporary
// folder as the asset root, and the tests then mostly go through the director as a program would.
// Calls that would reach the outside, such as opening an address or playing a sound, are checked
// through the events they leave behind.
struct HeadlessTest : ::testing::Test {
  svc_test::TempDir assets;
  engine::HeadlessServices services;
  HeadlessTest() {
    // The director is shared by the whole process, so the state of an earlier test is dropped
    // before the services are installed.
    Director::reset();
    services.install(assets.path().string());
  }
  // A destructor's body runs before the members are destroyed, so the director is reset while the
  // services and the folder still exist.
  ~HeadlessTest() override { Director::reset(); }
};

TEST_F(HeadlessTest, TexturesHaveTheRealSizesOfTheFilesInTheAssetFolder) {
  svc_test::writeFile(assets.file("Train.png"), svc_test::pngHeader(412, 230));
  svc_test::writeFile(assets.file("Bg.jpeg"), svc_test::jpegHeader(1024, 768));
  svc_test::writeFile(assets.file("Broken.png"), std::string("not a picture"));
  auto& cache = Director::get().textures();
  EXPECT_EQ(cache.get("Train.png")->size(), engine::Size(412, 230));
  EXPECT_EQ(cache.get("Bg.jpeg")->size(), engine::Size(1024, 768));
  svc_test::LogCapture log;
  for (const char* name : {"Broken.png", "Missing.png"}) {
    auto t = cache.get(name);
    EXPECT_TRUE(t->isPlaceholder()) << name;
    EXPECT_EQ(t->size(), engine::Size(64, 64)) << name;
  }
  // The broken and the missing picture each log one line.
  EXPECT_EQ(log.count(), 2u);
  // A sprite takes its content size from the texture.
  auto sprite = engine::Sprite::create("Train.png");
  EXPECT_EQ(sprite->getContentSize(), engine::Size(412, 230));
}

TEST_F(HeadlessTest, GivenSizesWinOverFilesAndNeedNoFile) {
  svc_test::writeFile(assets.file("Toy.png"), svc_test::pngHeader(10, 10));
  services.textures.setSize("Toy.png", 300, 150);
  services.textures.setSize("Virtual.png", 7, 8);
  EXPECT_EQ(Director::get().textures().get("Toy.png")->size(), engine::Size(300, 150));
  EXPECT_EQ(Director::get().textures().get("Virtual.png")->size(), engine::Size(7, 8));
  int w = 0, h = 0;
  // Reading the file directly still gives 10, so the given size overrides the cache's answer and
  // leaves the file alone.
  ASSERT_TRUE(engine::readImageFileSize(assets.file("Toy.png"), w, h));
  EXPECT_EQ(w, 10);
}

TEST_F(HeadlessTest, LoadFromMemoryReadsTheHeaderOfTheBytes) {
  EXPECT_EQ(services.textures.loadFromMemory(svc_test::jpegHeader(33, 44), "mem")->size(), engine::Size(33, 44));
  // Bytes without a readable picture header give null here; the placeholder comes only from the
  // cache.
  EXPECT_EQ(services.textures.loadFromMemory({1, 2, 3}, "junk"), nullptr);
}

TEST_F(HeadlessTest, ViewFactoryAndFontSizes) {
  services.frameSize = {1136, 640};
  auto view = Director::get().services().makeView("Plumtoddle");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->name(), "Plumtoddle");
  EXPECT_EQ(view->frameSize(), engine::Size(1136, 640));

  struct Case {
    std::string text;
    float size;
    int w, h;
  };
  // The width is 0.5 * size for each character of the longest line, the height 1.2 * size per
  // line. The accented word is 5 bytes but 3 characters, hence 15; "ab\nabcd" gives 4 * 5 = 20 by
  // 2 * 12 = 24; and 12.5 becomes 13. Empty text still returns a texture, of size 0 x 0.
  for (const Case& c : {Case{"Touch", 40, 100, 48}, Case{"", 40, 0, 0}, Case{"\xc3\xa9t\xc3\xa9", 10, 15, 12},
                        Case{"ab\nabcd", 10, 20, 24}, Case{"x", 25, 13, 30}}) {
    SCOPED_TRACE(c.text);
    auto t = services.fonts.render("Marker Felt.ttf", c.size, c.text, {255, 255, 255}, 1);
    EXPECT_EQ(t->width(), c.w);
    EXPECT_EQ(t->height(), c.h);
  }
}

// The scheme may be in capitals, but a host must follow it and a leading space is refused. Refused
// addresses leave no event.
TEST_F(HeadlessTest, DeviceOpensOnlyWebAddressesAndRecordsThem) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://example.org/privacy", true}, {"HTTP://example.org", true},   {"http://", false},
      {"file:///etc/passwd", false},         {"javascript:alert(1)", false}, {"", false},
      {"ftp://example.org", false},          {" https://example.org", false}};
  std::vector<std::string> accepted;
  for (const auto& [url, ok] : cases) {
    EXPECT_EQ(Director::get().device().openUrl(url), ok) << url;
    if (ok) accepted.push_back(url);
  }
  EXPECT_EQ(services.device.opened(), accepted);
  auto events = Director::get().events().ofType("url");
  ASSERT_EQ(events.size(), accepted.size());
  EXPECT_EQ(events[0]["url"], accepted[0]);
  EXPECT_EQ(Director::get().device().languageCode(), "en");
}

TEST_F(HeadlessTest, AudioIsSilentButRecorded) {
  auto& audio = Director::get().audio();
  EXPECT_GT(audio.playEffect("Tap.mp3"), 0);  // ids come from the silent backend
  audio.playBackgroundMusic("Humdrift.mp3", true);
  EXPECT_EQ(Director::get().events().ofType("effect").size(), 1u);
  EXPECT_EQ(Director::get().events().ofType("music").size(), 1u);
}

TEST(HeadlessRenderer, CountsQuadsAndFrames) {
  engine::HeadlessRenderer r;
  engine::DrawList list;
  list.add({});
  list.add({});
  r.draw(list);
  // Quads are counted when drawn, frames when presented.
  r.present();
  EXPECT_EQ(r.quadsDrawn(), 2u);
  EXPECT_EQ(r.framesPresented(), 1u);
  auto target = r.createTarget(320, 200);
  EXPECT_EQ(target->width(), 320);
  EXPECT_EQ(target->height(), 200);
}

}  // namespace
