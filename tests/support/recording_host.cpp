/*
 * Appends an entry to calls_ for each host call, in order of arrival, and carries nothing out, so
 * a test can check afterwards what was asked for.
 */
#include "tests/support/recording_host.h"

#include <algorithm>

namespace plumtoddle {

void RecordingHost::SET_GAME_ANALITICS_DATA(const std::string& screen, const std::string& event, int value) {
  calls_.push_back({"SET_GAME_ANALITICS_DATA", screen, event, value});
}
void RecordingHost::showFullAd() { calls_.push_back({"showFullAd", {}, {}, 0}); }
void RecordingHost::extiDialog() { calls_.push_back({"extiDialog", {}, {}, 0}); }
void RecordingHost::moreGames() { calls_.push_back({"moreGames", {}, {}, 0}); }
void RecordingHost::rateUs() { calls_.push_back({"rateUs", {}, {}, 0}); }
void RecordingHost::shareApp() { calls_.push_back({"shareApp", {}, {}, 0}); }

// Compares whole names; an op not called since the last clear() gives 0.
int RecordingHost::count(const std::string& op) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.op == op; }));
}

}  // namespace plumtoddle
