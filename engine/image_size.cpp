// Picture sizes from PNG and JPEG headers, without decoding. The bytes may be
// truncated or hostile: every read is bounds-checked.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/headless.h"
#include "engine/log.h"
#include "engine/regular_file.h"

namespace engine {

namespace {

enum class Scan { Found, NeedMore, Invalid };

uint32_t be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

bool validSize(uint32_t w, uint32_t h) { return w > 0 && h > 0 && w <= 0x7fffffffu && h <= 0x7fffffffu; }

// The first chunk of a PNG must be IHDR: length 13, then width and height.
Scan scanPng(const uint8_t* p, size_t n, int& width, int& height) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (size_t i = 0; i < 8; ++i) {
    if (i >= n) return Scan::NeedMore;
    if (p[i] != kSignature[i]) return Scan::Invalid;
  }
  if (n < 24) return Scan::NeedMore;
  if (be32(p + 8) != 13 || p[12] != 'I' || p[13] != 'H' || p[14] != 'D' || p[15] != 'R') return Scan::Invalid;
  uint32_t w = be32(p + 16), h = be32(p + 20);
  if (!validSize(w, h)) return Scan::Invalid;
  width = int(w);
  height = int(h);
  return Scan::Found;
}

// Start-of-frame markers carry the size: C0..CF except DHT (C4), JPG (C8)
// and DAC (CC).
bool isStartOfFrame(uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

// Walks the marker segments (APPn, DQT, DHT, ...) up to the first SOFn.
Scan scanJpeg(const uint8_t* p, size_t n, int& width, int& height) {
  if (n < 2) return n == 1 && p[0] != 0xFF ? Scan::Invalid : Scan::NeedMore;
  if (p[0] != 0xFF || p[1] != 0xD8) return Scan::Invalid;
  size_t i = 2;
  for (;;) {
    if (i >= n) return Scan::NeedMore;
    if (p[i] != 0xFF) return Scan::Invalid;
    while (i < n && p[i] == 0xFF) ++i;  // fill bytes
    if (i >= n) return Scan::NeedMore;
    const uint8_t marker = p[i++];
    if (marker == 0x00) return Scan::Invalid;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return Scan::Invalid;          // image data before any frame
    if (n - i < 2) return Scan::NeedMore;
    const size_t length = be16(p + i);
    if (length < 2) return Scan::Invalid;
    if (isStartOfFrame(marker)) {
      if (length < 7) return Scan::Invalid;
      if (n - i < 7) return Scan::NeedMore;
      uint32_t h = be16(p + i + 3), w = be16(p + i + 5);
      if (!validSize(w, h)) return Scan::Invalid;
      width = int(w);
      height = int(h);
      return Scan::Found;
    }
    if (n - i < length) return Scan::NeedMore;
    i += length;
  }
}

Scan scanImage(const std::vector<uint8_t>& bytes, int& width, int& height) {
  if (bytes.empty()) return Scan::NeedMore;
  if (bytes[0] == 0x89) return scanPng(bytes.data(), bytes.size(), width, height);
  if (bytes[0] == 0xFF) return scanJpeg(bytes.data(), bytes.size(), width, height);
  return Scan::Invalid;
}

}  // namespace

bool isPictureSizeAllowed(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

void logPictureTooLarge(const std::string& name, int width, int height) {
  logLine("pictures: " + name + " is " + std::to_string(width) + " x " + std::to_string(height) +
          ", over the bound of " + std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide) +
          "; showing a placeholder");
}

bool readImageSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
  return scanImage(bytes, width, height) == Scan::Found;
}

bool readImageFileSize(const std::string& path, int& width, int& height) {
  // Most headers fit in the first block; JPEGs with large metadata segments
  // are read further, from the start again with four times the bound, up to
  // a limit. Only a regular file is read, so a pipe never stalls the game.
  constexpr size_t kFirstBlock = 64 * 1024, kMaxRead = 64 * 1024 * 1024;
  for (size_t want = kFirstBlock; want <= kMaxRead; want *= 4) {
    std::string text, why;
    if (readRegularFileStart(path, text, why, want) != FileRead::Read) return false;
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    Scan s = scanImage(bytes, width, height);
    if (s != Scan::NeedMore) return s == Scan::Found;
    if (text.size() < want) return false;  // end of file: truncated
  }
  return false;
}

}  // namespace engine
