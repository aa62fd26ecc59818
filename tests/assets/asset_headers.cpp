/*
 * Checks the structure of picture, sound, font and property-list files and reads out their sizes
 * and formats, without decoding sound or JPEG pixels. Apart from plistDict, which opens a path,
 * and gunzipBase64, which takes text, the parsers work on the bytes readFile returns. They step
 * from one chunk, segment or frame to the next and answer nullopt (fontOk: false) when the
 * structure breaks. pngInfo and pngAlpha share readPng, which inflates the pixel data with the
 * same inflateAll that gunzipBase64 uses.
 */
#include "asset_headers.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/plist_xml.h"

namespace plumtoddle::asset_test {

namespace {

// The four number readers do no bounds check; the caller must have made sure that the bytes exist.
// The bytes 00 00 01 00 read as 256 here and as 65536 in le32.
std::uint32_t be32(const Bytes& d, std::size_t at) {
  return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) |
         std::uint32_t{d[at + 3]};
}
std::uint32_t be16(const Bytes& d, std::size_t at) { return (std::uint32_t{d[at]} << 8) | d[at + 1]; }
std::uint32_t le32(const Bytes& d, std::size_t at) {
  return std::uint32_t{d[at]} | (std::uint32_t{d[at + 1]} << 8) | (std::uint32_t{d[at + 2]} << 16) |
         (std::uint32_t{d[at + 3]} << 24);
}
std::uint32_t le16(const Bytes& d, std::size_t at) { return std::uint32_t{d[at]} | (std::uint32_t{d[at + 1]} << 8); }

bool tagIs(const Bytes& d, std::size_t at, const char* tag) {
  return at + 4 <= d.size() && std::memcmp(d.data() + at, tag, 4) == 0;
}

// Inflates zlib (windowBits 15) or gzip (31) data; nullopt on any error.
std::optional<Bytes> inflateAll(const Bytes& in, int windowBits) {
  z_stream z{};
  if (inflateInit2(&z, windowBits) != Z_OK) return std::nullopt;
  Bytes out;
  std::array<std::uint8_t, 65536> buf{};
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = buf.data();
    z.avail_out = buf.size();
    rc = inflate(&z, Z_NO_FLUSH);
    out.insert(out.end(), buf.data(), buf.data() + (buf.size() - z.avail_out));
    if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
  }
  inflateEnd(&z);
  // Z_STREAM_END alone means a complete stream with a matching checksum; data that stops early
  // ends the loop with Z_BUF_ERROR and is refused here. inflateEnd has already freed the state for
  // either outcome.
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace

// A file that cannot be opened gives empty bytes, not an error; the parsers below refuse those, so
// a missing file shows up as one that does not decode.
Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

// A PNG's header fields and its inflated (still filtered) rows.
struct PngData {
  PictureInfo info;
  int channels = 0, depth = 0, colour = 0;
  std::size_t row = 0;  // bytes per row, without the filter byte
  Bytes filtered;
};

std::optional<PngData> readPng(const Bytes& d) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (d.size() < 8 + 25 || std::memcmp(d.data(), kSignature, 8) != 0) return std::nullopt;
  PngData png;
  PictureInfo& info = png.info;
  Bytes idat;
  std::size_t at = 8;
  bool first = true;
  for (;;) {
    if (at + 12 > d.size()) return std::nullopt;
    const std::uint32_t len = be32(d, at);
    if (len > d.size() - at - 12) return std::nullopt;
    const std::size_t body = at + 8;
    const auto crc = static_cast<std::uint32_t>(crc32(0L, d.data() + at + 4, len + 4));
    if (crc != be32(d, body + len)) return std::nullopt;
    if (first) {
      if (!tagIs(d, at + 4, "IHDR") || len != 13) return std::nullopt;
      info.width = static_cast<int>(be32(d, body));
      info.height = static_cast<int>(be32(d, body + 4));
      png.depth = d[body + 8];
      png.colour = d[body + 9];
      // Samples per pixel by colour type: grey 1, RGB 3, palette 1, grey with alpha 2, RGBA 4. A 0
      // marks a type PNG does not define, and the test against 6 must come first to keep the index
      // in range.
      static const std::array<int, 7> kChannels = {1, 0, 3, 1, 2, 0, 4};
      if (png.colour > 6 || kChannels[png.colour] == 0 || d[body + 12] != 0) return std::nullopt;  // no interlace
      png.channels = kChannels[png.colour];
      info.alpha = png.colour == 4 || png.colour == 6;
      first = false;
    } else if (tagIs(d, at + 4, "IDAT")) {
      // The IDAT chunks are pieces of one zlib stream, which may be split anywhere, so they are
      // joined before inflating.
      idat.insert(idat.end(), d.begin() + body, d.begin() + body + len);
    } else if (tagIs(d, at + 4, "tRNS")) {
      info.alpha = true;
    } else if (tagIs(d, at + 4, "IEND")) {
      if (body + len + 4 != d.size()) return std::nullopt;
      break;
    }
    at = body + len + 4;
  }
  if (info.width <= 0 || info.height <= 0) return std::nullopt;
  auto pixels = inflateAll(idat, 15);
  // Each row is one filter byte and its samples, rounded up to whole bytes. A picture of 100 by 40
  // in 8-bit RGBA has a row of 400 and must inflate to 40 * 401 = 16040 bytes.
  png.row = (static_cast<std::size_t>(info.width) * png.channels * png.depth + 7) / 8;
  if (!pixels || pixels->size() != static_cast<std::size_t>(info.height) * (png.row + 1)) return std::nullopt;
  png.filtered = std::move(*pixels);
  return png;
}

// PNG's predictor: whichever of left (a), above (b) and above left (c) is nearest to a + b - c,
// ties going to a, then b. For 10, 20 and 15 the estimate is 15, so c is taken.
std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

}  // namespace

std::optional<PictureInfo> pngInfo(const Bytes& d) {
  const auto png = readPng(d);
  if (!png) return std::nullopt;
  return png->info;
}

// Undoes the row filters to reach the real alpha values, for 8-bit RGBA only; a PNG of another
// format gives nullopt even when it is valid.
std::optional<AlphaMask> pngAlpha(const Bytes& d) {
  const auto png = readPng(d);
  if (!png || png->colour != 6 || png->depth != 8) return std::nullopt;
  const std::size_t row = png->row, bpp = 4;
  Bytes prev(row, 0), cur(row);
  AlphaMask mask{png->info.width, png->info.height, {}};
  mask.alpha.reserve(static_cast<std::size_t>(mask.width) * mask.height);
  for (int y = 0; y < mask.height; ++y) {
    const std::uint8_t* in = png->filtered.data() + static_cast<std::size_t>(y) * (row + 1);
    const int filter = in[0];
    for (std::size_t x = 0; x < row; ++x) {
      // Predictions come from rebuilt bytes, not filtered ones, so rows must go top to bottom and
      // bytes left to right.
      const int a = x >= bpp ? cur[x - bpp] : 0, b = prev[x], c = x >= bpp ? prev[x - bpp] : 0;
      int v = in[x + 1];
      switch (filter) {
        case 0:
          break;
        case 1:
          v += a;
          break;
        case 2:
          v += b;
          break;
        case 3:
          v += (a + b) / 2;
          break;
        case 4:
          v += paeth(a, b, c);
          break;
        default:
          return std::nullopt;
      }
      // The sum is kept modulo 256: 200 + 100 gives 44.
      cur[x] = static_cast<std::uint8_t>(v);
    }
    for (int x = 0; x < mask.width; ++x) mask.alpha.push_back(cur[static_cast<std::size_t>(x) * 4 + 3]);
    std::swap(prev, cur);
  }
  return mask;
}

std::optional<PictureInfo> jpegInfo(const Bytes& d) {
  if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
  std::optional<PictureInfo> info;
  std::size_t at = 2;
  while (at + 1 < d.size()) {
    if (d[at] != 0xFF) return std::nullopt;
    while (at < d.size() && d[at] == 0xFF) ++at;  // fill bytes
    if (at >= d.size()) return std::nullopt;
    const std::uint8_t marker = d[at++];
    if (marker == 0xD9) return at == d.size() && info ? info : std::nullopt;  // EOI ends the file
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (at + 2 > d.size()) return std::nullopt;
    const std::uint32_t len = be16(d, at);
    if (len < 2 || at + len > d.size()) return std::nullopt;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (len < 8) return std::nullopt;
      info = PictureInfo{static_cast<int>(be16(d, at + 5)), static_cast<int>(be16(d, at + 3)), false};
    }
    at += len;
    if (marker == 0xDA) {  // entropy-coded data runs to the next marker
      // FF 00 is a stuffed data byte and FF D0 to FF D7 are restart markers inside the data, so
      // neither ends the scan. A progressive file has several scans, and the outer loop takes up
      // the next marker from here.
      while (at + 1 < d.size() && !(d[at] == 0xFF && d[at + 1] != 0x00 && (d[at + 1] < 0xD0 || d[at + 1] > 0xD7))) {
        ++at;
      }
    }
  }
  return std::nullopt;
}

std::optional<SoundInfo> mp3Info(const Bytes& d) {
  std::size_t at = 0;
  if (d.size() >= 10 && std::memcmp(d.data(), "ID3", 3) == 0) {
    // ID3v2 stores its size with 7 bits in each byte: 00 00 02 01 means 2 * 128 + 1 = 257. The
    // size leaves out the 10-byte header and the optional footer.
    const std::size_t size = (std::size_t{d[6]} << 21) | (std::size_t{d[7]} << 14) | (std::size_t{d[8]} << 7) | d[9];
    at = 10 + size + ((d[5] & 0x10) ? 10 : 0);
  }
  static const std::array<int, 15> kKbps = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static const std::array<int, 3> kRates = {44100, 48000, 32000};
  SoundInfo info;
  int frames = 0;
  while (at < d.size()) {
    if (d.size() - at == 128 && std::memcmp(d.data() + at, "TAG", 3) == 0) break;  // ID3v1 trailer
    if (at + 4 > d.size()) return std::nullopt;
    const std::uint32_t h = be32(d, at);
    const bool sync = (h >> 21) == 0x7FF;
    const int version = (h >> 19) & 3, layer = (h >> 17) & 3;
    const int bitrate = (h >> 12) & 15, rate = (h >> 10) & 3, padding = (h >> 9) & 1, mode = (h >> 6) & 3;
    // Only MPEG-1 (version 3) Layer III (layer 1) passes, the one kind the two tables above
    // describe.
    if (!sync || version != 3 || layer != 1 || bitrate == 0 || bitrate == 15 || rate == 3) return std::nullopt;
    const int channels = mode == 3 ? 1 : 2;
    if (frames == 0) {
      info.sample_rate = kRates[rate];
      info.channels = channels;
      info.min_kbps = kKbps[bitrate];
    } else if (info.sample_rate != kRates[rate] || info.channels != channels) {
      return std::nullopt;
    }
    info.min_kbps = std::min(info.min_kbps, kKbps[bitrate]);
    // A frame holds 1152 samples, so its bytes are 1152 / 8 * 1000 * kbps / rate. At 128 kbps and
    // 44100 Hz that is 417, or 418 with padding.
    const std::size_t len = 144000u * kKbps[bitrate] / kRates[rate] + padding;
    if (at + len > d.size()) return std::nullopt;
    at += len;
    ++frames;
  }
  if (frames < 2) return std::nullopt;
  info.seconds = frames * 1152.0 / info.sample_rate;
  return info;
}

std::optional<SoundInfo> wavInfo(const Bytes& d) {
  if (d.size() < 12 || !tagIs(d, 0, "RIFF") || !tagIs(d, 8, "WAVE")) return std::nullopt;
  if (le32(d, 4) + 8 != d.size()) return std::nullopt;
  std::optional<SoundInfo> info;
  std::size_t block = 0;
  std::size_t at = 12;
  while (at + 8 <= d.size()) {
    const std::size_t len = le32(d, at + 4);
    const std::size_t body = at + 8;
    if (len > d.size() - body) return std::nullopt;
    if (tagIs(d, at, "fmt ")) {
      if (len < 16 || le16(d, body) != 1 || le16(d, body + 14) != 16) return std::nullopt;  // 16-bit PCM
      info = SoundInfo{static_cast<int>(le32(d, body + 4)), static_cast<int>(le16(d, body + 2)), 0, 0};
      block = le16(d, body + 12);
      if (info->channels < 1 || block != 2u * info->channels) return std::nullopt;
    } else if (tagIs(d, at, "data")) {
      // The fmt chunk must come first, as the length needs its block size: 88200 bytes of 16-bit
      // mono are 44100 samples, one second at 44100 Hz.
      if (!info || len == 0) return std::nullopt;
      info->seconds = static_cast<double>(len / block) / info->sample_rate;
      return info;
    }
    // Chunks start at even offsets, so an odd length is followed by one pad byte that it does not
    // count.
    at = body + len + (len & 1);
  }
  return std::nullopt;
}

bool fontOk(const Bytes& d) {
  if (d.size() < 12) return false;
  const std::uint32_t version = be32(d, 0);
  if (version != 0x00010000 && !tagIs(d, 0, "OTTO") && !tagIs(d, 0, "true")) return false;
  const std::size_t tables = be16(d, 4);
  if (tables == 0 || 12 + tables * 16 > d.size()) return false;
  std::set<std::string> tags;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t rec = 12 + i * 16;
    const std::size_t offset = be32(d, rec + 8), len = be32(d, rec + 12);
    if (offset > d.size() || len > d.size() - offset) return false;
    tags.insert(std::string(reinterpret_cast<const char*>(d.data() + rec), 4));
  }
  for (const char* need : {"cmap", "head", "hhea", "hmtx", "maxp", "name"}) {
    if (!tags.count(need)) return false;
  }
  // Outlines are needed in one form or the other: glyf with its index loca, or CFF. Tags have four
  // characters, hence the space after CFF.
  return (tags.count("glyf") && tags.count("loca")) || tags.count("CFF ") || tags.count("CFF2");
}

std::optional<std::map<std::string, std::string>> plistDict(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  const auto dict = engine::readPlistDict(text, error);
  if (!dict) return std::nullopt;
  std::map<std::string, std::string> out;
  for (const auto& [key, value] : *dict)
    out[key] = (value.kind == "true" || value.kind == "false") ? value.kind : value.text;
  return out;
}

std::optional<Bytes> gunzipBase64(const std::string& text) {
  Bytes raw;
  std::uint32_t acc = 0;
  int bits = 0;
  for (const char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '+')
      v = 62;
    else if (c == '/')
      v = 63;
    else if (c == '=' || c == '\n' || c == '\r' || c == ' ' || c == '\t')
      continue;
    else
      return std::nullopt;
    // Six bits come in per character and a byte goes out whenever eight are there; used bits shift
    // out of the top unharmed. H4sI, with values 7, 56, 44 and 8, gives 1F 8B 08, the start of
    // gzip data.
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      raw.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return inflateAll(raw, 15 + 16);
}

}  // namespace plumtoddle::asset_test
