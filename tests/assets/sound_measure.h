// Decoding and measuring a sound file the way the game will play it: samples
// (MP3 through libmpg123, the decoder SDL_mixer uses here; WAV parsed), an
// estimate of integrated loudness (ITU-R BS.1770: K-weighting, 400 ms blocks,
// absolute and relative gates) and of the true peak (4x oversampled).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plumtoddle::asset_test {

struct Decoded {
  int sample_rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
  double seconds() const { return channels && sample_rate ? double(samples.size()) / channels / sample_rate : 0.0; }
};

// Empty when the file cannot be read or decoded.
std::optional<Decoded> decodeSound(const std::string& path);

// Integrated loudness in LUFS; a clip under 3 s is measured repeated to 3 s,
// as the generator measures it. -70 or less for silence.
double integratedLoudness(const Decoded& sound);

// The highest absolute value of the signal between samples, in dBTP.
double truePeakDb(const Decoded& sound);

// Mono levels in dB of consecutive 5 ms windows.
std::vector<double> windowLevelsDb(const Decoded& sound);

}  // namespace plumtoddle::asset_test
