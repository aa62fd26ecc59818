// Structural readers for the asset file formats: enough to tell that a file
// is what its name says, decodes, and has the size the game expects.
// Each returns std::nullopt (or false) for anything malformed or truncated.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plumtoddle::asset_test {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::string& path);

struct PictureInfo {
  int width = 0;
  int height = 0;
  bool alpha = false;
};

// Signature, IHDR, chunk structure to IEND, and the inflated image data of
// exactly the size the header announces.
std::optional<PictureInfo> pngInfo(const Bytes& data);

// The alpha channel of an 8-bit RGBA PNG, row by row from the top.
struct AlphaMask {
  int width = 0;
  int height = 0;
  Bytes alpha;
  int at(int x, int y) const {
    return (x < 0 || y < 0 || x >= width || y >= height) ? 0 : alpha[std::size_t(y) * width + x];
  }
};
std::optional<AlphaMask> pngAlpha(const Bytes& data);
// SOI, the frame header's size, a well-formed marker sequence, EOI at the end.
std::optional<PictureInfo> jpegInfo(const Bytes& data);

struct SoundInfo {
  int sample_rate = 0;
  int channels = 0;
  int min_kbps = 0;    // MP3: lowest frame bit rate
  double seconds = 0;  // length of the audio
};

// Walks every MPEG-1 Layer III frame from the first to the end of the file.
std::optional<SoundInfo> mp3Info(const Bytes& data);
// RIFF/WAVE with a 16-bit PCM fmt chunk and a data chunk.
std::optional<SoundInfo> wavInfo(const Bytes& data);

// An sfnt font (TrueType or CFF OpenType) whose table directory holds the
// tables a renderer needs.
bool fontOk(const Bytes& data);

// A particle property list: the top-level dict as key -> value text.
std::optional<std::map<std::string, std::string>> plistDict(const std::string& path);

// base64 text of gzip-compressed data, decoded and inflated.
std::optional<Bytes> gunzipBase64(const std::string& text);

}  // namespace plumtoddle::asset_test
