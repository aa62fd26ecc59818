// What must hold however the game is touched, checked by the monkey after
// every frame and every event: input is never off for long, live nodes and
// textures stay bounded. The back rule is checked by the monkey's back
// probes, which report here too. Also keeps the figures of the summary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace app {

struct MonkeyLimits {
  double maxInputOffSeconds = 8.0;  // of game time while animating
  double backWithinSeconds = 2.0;
  // Measured over 200,000 events: at most 486 live nodes (the board, which
  // shows every toy placed since launch, up to 1000 of them, so up to about
  // 1050 nodes) and 55 cached textures (the pictures of one screen and of
  // the train).
  size_t maxNodes = 2000;
  size_t maxTextures = 200;
};

class MonkeyInvariants {
 public:
  explicit MonkeyInvariants(MonkeyLimits limits) : limits_(limits) {}

  // From now on input counts as off whatever the game does: the self-test
  // that shows a stuck switch is caught.
  void pretendInputStuck() { fakeStuckInput_ = true; }

  // After every frame the game ran: the input stretch and the counts.
  void afterFrame();
  // The live nodes and cached textures against their bounds.
  void checkCounts();
  // After every event: the screens opened since the last one.
  void afterEvent();

  // Touches and keys are delivered (as the monkey sees it).
  bool inputOn() const;
  double inputOffStretch() const { return offStretch_; }
  const MonkeyLimits& limits() const { return limits_; }

  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  // The first failure is kept: later ones follow from it.
  void fail(const std::string& what);

  // A back probe from the screen `from`, or one skipped on the title.
  void countBackProbe(const std::string& from) { ++probes_[from]; }
  void countSkippedBackProbe() { ++probesSkipped_; }
  // "max input off 3.2 s, max nodes 812, ..." and the screens with counts.
  std::string figures() const;

 private:
  MonkeyLimits limits_;
  bool fakeStuckInput_ = false;
  std::string failure_;
  double lastTime_ = 0;
  double offStretch_ = 0, maxOffStretch_ = 0;
  size_t maxNodes_ = 0, maxTextures_ = 0;
  std::map<std::string, uint64_t> probes_;
  uint64_t probesSkipped_ = 0;
  uint64_t recorded_ = 0;  // by the director's event recorder
  std::map<std::string, uint64_t> screens_;
};

}  // namespace app
