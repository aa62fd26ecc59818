// Every game screen as the sleeping desktop loop sees it: within the frames
// Director::quietFor promises to be quiet, no frame needs presenting and
// nothing is recorded; and a screen waiting for the child (the wheels and
// the character animate, the question comes again) is quiet most of the time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/headless.h"
#include "engine/random.h"
#include "tests/support/in_process_game.h"
#include "tests/support/screen_builds.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(QuietScreens, NothingChangesWithinTheFramesPromisedQuiet) {
  plumtoddle::testing::InProcessOptions options;
  options.assetDir = PLUMTODDLE_ASSET_DIR;
  plumtoddle::testing::InProcessGame game(options);
  auto& d = engine::Director::get();
  engine::HeadlessRenderer renderer;
  for (const std::string& name : plumtoddle::testing::screenNames()) {
    SCOPED_TRACE(name);
    d.random().setSource(std::make_unique<engine::SeededRandom>(3));
    d.replaceScene(plumtoddle::testing::buildScreen(name));
    // Past its intro (things flying in, the first prompt).
    for (int i = 0; i < 360; ++i) d.tick(kFrame);
    d.drawFrameIfNeeded(renderer);
    int quietFrames = 0, frames = 0;
    while (frames < 600) {
      const double quiet = d.quietFor();
      const int sleep = std::isinf(quiet) ? 30 : std::max(1, int(std::ceil(quiet / kFrame - 1e-6)));
      const size_t events = d.events().all().size();
      for (int i = 1; i < sleep; ++i, ++frames, ++quietFrames) {
        d.tick(kFrame);
        ASSERT_FALSE(d.drawFrameIfNeeded(renderer)) << "a change " << i << " frames into a quiet of " << quiet << " s";
      }
      ASSERT_EQ(d.events().all().size(), events) << "something recorded within a quiet of " << quiet << " s";
      d.tick(kFrame);
      d.drawFrameIfNeeded(renderer);
      ++frames;
    }
    if (name == "Count_toys" || name == "Board_view") {
      // A learning game asks its question again after 8 s without a touch,
      // its title pulsing: still quiet most of the time.
      EXPECT_GT(quietFrames, 400) << "of 600 frames waiting for the child";
    }
  }
}

}  // namespace
