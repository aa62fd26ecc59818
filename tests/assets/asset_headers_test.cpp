// The format readers must refuse damaged files, or the asset checks could
// pass on a broken folder. Each case damages a real asset in one way.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "asset_headers.h"

namespace plumtoddle::asset_test {
namespace {

const std::string kAssets = PLUMTODDLE_ASSET_DIR;

using Reader = std::function<bool(const Bytes&)>;
using Damage = std::function<void(Bytes&)>;

struct Case {
  // Label put into the failure trace, since the one test body serves all of the rows.
  const char* what;
  const char* file;
  Reader reads;
  // Alters the loaded bytes in place. The test reads the file again for each row, so damage never
  // adds up from one case to the next.
  Damage damage;
};

const Reader kPng = [](const Bytes& d) { return pngInfo(d).has_value(); };
const Reader kJpeg = [](const Bytes& d) { return jpegInfo(d).has_value(); };
const Reader kMp3 = [](const Bytes& d) { return mp3Info(d).has_value(); };
const Reader kWav = [](const Bytes& d) { return wavInfo(d).has_value(); };
const Reader kFont = [](const Bytes& d) { return fontOk(d); };

Damage cutTo(double fraction) {
  // The new size is truncated to a whole byte count: 1001 bytes at 0.9 keep 900. With a fraction
  // below 1 this only drops bytes from the end, leaving the start of the file intact.
  return [fraction](Bytes& d) { d.resize(static_cast<std::size_t>(static_cast<double>(d.size()) * fraction)); };
}
Damage flipMiddleByte() {
  // XOR with a nonzero value changes the byte whatever it held, and the length stays the same. The
  // data must not be empty, or the index would lie outside it.
  return [](Bytes& d) { d[d.size() / 2] ^= 0x5A; };
}
Damage zeroFirst(std::size_t n) {
  // Needs at least n bytes. The size is kept, so a refusal comes from the overwritten start and
  // not from a missing end.
  return [n](Bytes& d) { std::fill(d.begin(), d.begin() + n, 0); };
}

TEST(AssetHeaders, ReadUndamagedFilesAndRefuseDamagedOnes) {
  const Case cases[] = {
      {"png cut short", "TrainView_Joint.png", kPng, cutTo(0.9)},
      {"png with a changed byte (CRC)", "Setting_Menu.png", kPng, flipMiddleByte()},
      {"png without signature", "TrainView_Joint.png", kPng, zeroFirst(4)},
      {"jpeg cut short (no EOI)", "black_bg.jpeg", kJpeg, cutTo(0.7)},
      {"jpeg without SOI", "black_bg.jpeg", kJpeg, zeroFirst(2)},
      {"mp3 cut inside a frame", "Tap.mp3", kMp3, [](Bytes& d) { d.resize(d.size() - 7); }},
      {"mp3 with a broken frame header", "Tap.mp3", kMp3, zeroFirst(4)},
      {"wav cut short", "PLay_button.wav", kWav, cutTo(0.5)},
      {"wav without RIFF", "PLay_button.wav", kWav, zeroFirst(4)},
      {"font without sfnt version", "Marker Felt.ttf", kFont, zeroFirst(4)},
      {"font cut before its tables", "Marker Felt.ttf", kFont, cutTo(0.2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes data = readFile(kAssets + "/" + c.file);
    ASSERT_FALSE(data.empty());
    // This has to come before the damage: a reader that refused everything would otherwise pass
    // the second check.
    EXPECT_TRUE(c.reads(data)) << "the undamaged file must read";
    c.damage(data);
    EXPECT_FALSE(c.reads(data));
  }
}

// The two inputs fail at different stages. The first has characters outside the base64 alphabet,
// while the second decodes properly and can only be refused for what it decodes to.
TEST(AssetHeaders, EmbeddedTextureTextMustBeBase64OfGzip) {
  EXPECT_FALSE(gunzipBase64("not base64 at all!"));
  EXPECT_FALSE(gunzipBase64("aGVsbG8="));  // base64 of plain "hello", not gzip
}

}  // namespace
}  // namespace plumtoddle::asset_test
