/*
 * Turns a sound file into interleaved float samples and derives levels from them. decodeSound
 * picks a decoder by file extension, and both decoders fill the same structure, so the three
 * measuring functions need not know the source format. Those functions only read the samples and
 * share no state, so they can be called in any order. Filter memory lives inside a single loudness
 * call.
 */
#include "sound_measure.h"

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

namespace plumtoddle::asset_test {
namespace {

std::optional<Decoded> decodeMp3(const std::string& path) {
  mpg123_handle* h = mpg123_new(nullptr, nullptr);
  if (!h) return std::nullopt;
  Decoded out;
  long rate = 0;
  int channels = 0, encoding = 0;
  // float output, and the encoder's delay and padding removed (gapless), as players do
  bool ok = mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_GAPLESS | MPG123_QUIET, 0) == MPG123_OK &&
            mpg123_open(h, path.c_str()) == MPG123_OK && mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK;
  if (ok) {
    // Clears the accepted output formats and then allows just the file's own rate and channel
    // count as floats, so the layout cannot change partway through the samples.
    mpg123_format_none(h);
    mpg123_format(h, rate, channels, MPG123_ENC_FLOAT_32);
    out.sample_rate = int(rate);
    out.channels = channels;
    std::vector<unsigned char> buffer(64 * 1024);
    for (;;) {
      size_t done = 0;
      const int err = mpg123_read(h, buffer.data(), buffer.size(), &done);
      // The read reports bytes, not samples. They are stored before the status is examined because
      // the final read may deliver data along with its end marker.
      const size_t n = done / sizeof(float);
      const size_t at = out.samples.size();
      out.samples.resize(at + n);
      std::memcpy(out.samples.data() + at, buffer.data(), n * sizeof(float));
      if (err == MPG123_DONE) break;
      if (err != MPG123_OK && err != MPG123_NEW_FORMAT) {
        ok = false;
        break;
      }
    }
  }
  mpg123_close(h);
  mpg123_delete(h);
  // An error midway discards what was decoded so far, so a damaged file never passes as a shorter
  // sound.
  if (!ok || out.samples.empty()) return std::nullopt;
  return out;
}

uint32_t le(const std::vector<unsigned char>& d, size_t at, int bytes) {
  uint32_t v = 0;
  // Starts at the highest byte, as the lowest comes first in the file: 44 AC 00 00 becomes 0xAC44,
  // or 44100. The caller must make sure the bytes exist.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + i];
  return v;
}

// 16-bit PCM WAV: walks the chunks to "fmt " and "data".
std::optional<Decoded> decodeWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  Decoded out;
  int bits = 0;
  for (size_t at = 12; at + 8 <= d.size();) {
    const uint32_t size = le(d, at + 4, 4);
    if (at + 8 + size > d.size()) return std::nullopt;
    // The format fields end 24 bytes after the chunk start, 8 of header and 16 of body, so a
    // smaller chunk is not read as a format.
    if (std::memcmp(d.data() + at, "fmt ", 4) == 0 && size >= 16) {
      if (le(d, at + 8, 2) != 1) return std::nullopt;  // PCM only
      out.channels = int(le(d, at + 10, 2));
      out.sample_rate = int(le(d, at + 12, 4));
      bits = int(le(d, at + 22, 2));
    } else if (std::memcmp(d.data() + at, "data", 4) == 0) {
      // bits is still 0 if no format chunk came first, so data ahead of its format is refused.
      if (bits != 16 || out.channels == 0) return std::nullopt;
      for (size_t i = 0; i + 1 < size; i += 2) out.samples.push_back(float(int16_t(le(d, at + 8 + i, 2))) / 32768.0f);
      return out;
    }
    // Chunks are padded to an even length: a body of 5 bytes moves the position by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// One biquad section, direct form I.
struct Biquad {
  double b0, b1, b2, a1, a2;
  // The last two inputs and outputs. They carry over between calls, so each channel needs its own
  // copy and samples must arrive in order.
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// BS.1770's two K-weighting stages (high shelf at 1.68 kHz, +4 dB; high pass
// at 38 Hz), designed for the file's sample rate.
std::pair<Biquad, Biquad> kWeighting(double rate) {
  const double pi = std::numbers::pi;
  double f0 = 1681.974450955533, g = 3.999843853973347, q = 0.7071752369554196;
  // The tangent makes up for the frequency warping of the bilinear transform, so the corner stays
  // in place at any sample rate. vh is the shelf gain as a factor, about 1.585.
  double k = std::tan(pi * f0 / rate), vh = std::pow(10.0, g / 20.0), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1.0 + k / q + k * k;
  Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
               2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  f0 = 38.13547087602444, q = 0.5003270373238773;
  k = std::tan(pi * f0 / rate);
  a0 = 1.0 + k / q + k * k;
  // The numerator terms add up to zero, so a constant offset in the signal is removed.
  Biquad high{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  return {shelf, high};
}

}  // namespace

std::optional<Decoded> decodeSound(const std::string& path) {
  // The match is case-sensitive, and every other name goes to the MP3 decoder.
  const bool wav = path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
  return wav ? decodeWav(path) : decodeMp3(path);
}

double integratedLoudness(const Decoded& sound) {
  const int ch = sound.channels;
  const size_t frames = ch ? sound.samples.size() / ch : 0;
  if (frames == 0) return -120.0;
  // whole copies of the clip, as the generator repeats it
  const size_t copies = (size_t(3 * sound.sample_rate) + frames - 1) / frames;
  // At 44100 Hz a clip of 22050 frames gives (132300 + 22049) / 22050 = 6 copies, exactly 3 s. A 4
  // s clip gives 1.
  const size_t wanted = frames * std::max<size_t>(1, copies);
  // mean square of the K-weighted signal per 100 ms, summed over channels
  const size_t quarter = size_t(sound.sample_rate / 10);
  std::vector<double> power;
  // One pair of filters per channel, not reset where the clip repeats, so the seam is filtered
  // like continuous sound.
  std::vector<std::pair<Biquad, Biquad>> filters(ch, kWeighting(sound.sample_rate));
  double sum = 0;
  for (size_t i = 0; i < wanted; ++i) {
    const size_t f = i % frames;
    for (int c = 0; c < ch; ++c) {
      const double y = filters[c].second.step(filters[c].first.step(sound.samples[f * ch + c]));
      sum += y * y;
    }
    // Leftover frames short of a full 100 ms are dropped.
    if ((i + 1) % quarter == 0) {
      power.push_back(sum / double(quarter));
      sum = 0;
    }
  }
  // 400 ms blocks with 75% overlap
  std::vector<double> blocks;
  // Each block advances by one 100 ms step, so 7 steps give 4 blocks.
  for (size_t i = 0; i + 4 <= power.size(); ++i)
    blocks.push_back((power[i] + power[i + 1] + power[i + 2] + power[i + 3]) / 4);
  auto lufs = [](double p) { return -0.691 + 10.0 * std::log10(std::max(p, 1e-20)); };
  auto gatedMean = [&](double gate) {
    double total = 0;
    int n = 0;
    for (double b : blocks)
      if (lufs(b) > gate) total += b, ++n;
    // Zero power means that no block passed the gate, which the caller reads as silence.
    return n ? total / n : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  if (absolute <= 0) return -120.0;
  // The second gate follows the sound's own level: a first mean of -16 LUFS drops blocks at or
  // below -26, so pauses do not pull the result down.
  return lufs(gatedMean(lufs(absolute) - 10.0));
}

double truePeakDb(const Decoded& sound) {
  // 4x oversampling by a 48-tap-per-phase windowed sinc
  constexpr int kFactor = 4, kHalf = 24;
  const double pi = std::numbers::pi;
  std::vector<std::vector<double>> phases(kFactor);
  for (int p = 0; p < kFactor; ++p) {
    for (int t = -kHalf; t < kHalf; ++t) {
      const double x = t - double(p) / kFactor;
      const double sinc = x == 0 ? 1.0 : std::sin(pi * x) / (pi * x);
      // The window would reach zero at 25 samples from the centre, just beyond the taps, which
      // fades the sinc out instead of cutting it off.
      const double window = 0.5 + 0.5 * std::cos(pi * x / (kHalf + 1));
      phases[p].push_back(sinc * window);
    }
  }
  const int ch = sound.channels;
  const long frames = ch ? long(sound.samples.size() / ch) : 0;
  double peak = 0;
  for (float s : sound.samples) peak = std::max(peak, double(std::abs(s)));
  // an overshoot between samples comes beside the loud ones: only where a
  // sample or its neighbour is within 6 dB of the highest is it looked for
  const double near = peak * 0.5;
  for (int c = 0; c < ch; ++c) {
    for (long i = 0; i < frames; ++i) {
      const double here = std::abs(sound.samples[i * ch + c]);
      // The phases cover the gap from this frame to the next, so a loud sample on either side is
      // reason to search it.
      const double next = i + 1 < frames ? std::abs(sound.samples[(i + 1) * ch + c]) : 0.0;
      if (std::max(here, next) < near) continue;
      for (int p = 0; p < kFactor; ++p) {
        double v = 0;
        for (int t = -kHalf; t < kHalf; ++t) {
          const long j = i + t;
          // Positions outside the clip count as silence. Adding kHalf maps t from -24..23 to table
          // index 0..47.
          if (j >= 0 && j < frames) v += sound.samples[j * ch + c] * phases[p][t + kHalf];
        }
        peak = std::max(peak, std::abs(v));
      }
    }
  }
  return peak > 0 ? 20.0 * std::log10(peak) : -120.0;
}

std::vector<double> windowLevelsDb(const Decoded& sound) {
  const int ch = sound.channels;
  // 220 frames at 44100 Hz, as the division drops the half. Frames at the end that do not fill a
  // window are left out.
  const size_t window = size_t(sound.sample_rate / 200);
  std::vector<double> out;
  if (ch == 0 || window == 0) return out;
  const size_t frames = sound.samples.size() / ch;
  for (size_t start = 0; start + window <= frames; start += window) {
    double sum = 0;
    for (size_t f = start; f < start + window; ++f) {
      double m = 0;
      for (int c = 0; c < ch; ++c) m += sound.samples[f * ch + c];
      // Channels are averaged before squaring, so opposite signals cancel as they would in a mono
      // mix.
      m /= ch;
      sum += m * m;
    }
    // The tiny addend keeps the logarithm finite: full silence reads -240 dB.
    out.push_back(10.0 * std::log10(sum / double(window) + 1e-24));
  }
  return out;
}

}  // namespace plumtoddle::asset_test
