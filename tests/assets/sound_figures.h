// Reads tools/assets/sound-figures.tsv: what the generator measured (with
// ffmpeg's EBU R128 meter) on every sound it wrote, by path in the asset
// folder ("Count_3.mp3", "fr/Count_3.mp3").
#pragma once

#include <map>
#include <string>

namespace plumtoddle::asset_test {

struct SoundFigures {
  double lufs = 0;
  double true_peak_db = 0;
  double length_s = 0;
  bool voice = false;       // the speech figures below are known
  double speech_s = 0;      // gated speech span of the clip
  double raw_speech_s = 0;  // the same of the unprocessed synthesis
  double pitch_range_st = 0;
  double ending_st = 0;  // pitch movement at the end, positive rises
};

// Throws std::runtime_error naming the line when the file is unreadable or a
// line is malformed.
std::map<std::string, SoundFigures> readSoundFigures(const std::string& path);

}  // namespace plumtoddle::asset_test
