// Shared helpers of the service tests: a temporary folder removed at the end
// of each test, captured log lines, and small file helpers.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"

namespace svc_test {

// Collects log lines instead of writing them to standard error.
class LogCapture {
 public:
  LogCapture() {
    // The line store is static, so it outlives each capture; emptying it before the sink is set
    // keeps lines of an earlier test out of this one.
    clear();
    engine::setLogSink(&LogCapture::sink);
  }
  // Detaching the sink leaves the collected lines in the static store until the next capture is
  // built. Captures share one sink and one store, so they must not overlap in time.
  ~LogCapture() { engine::setLogSink(nullptr); }
  std::vector<std::string> lines() const {
    // The lines are copied while the lock is held, so a test can walk through the result while
    // another thread is still logging.
    std::lock_guard lock(mutex());
    return store();
  }
  size_t count() const { return lines().size(); }
  void clear() {
    std::lock_guard lock(mutex());
    store().clear();
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<std::string>& store() {
    static std::vector<std::string> s;
    return s;
  }
  static void sink(const std::string& line) {
    std::lock_guard lock(mutex());
    store().push_back(line);
  }
};

class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X characters in the string itself, so it needs a writable buffer,
    // and afterwards tmpl holds the real folder name.
    std::string tmpl = (std::filesystem::temp_directory_path() / "plumtoddle-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    // The overload with an error code reports failure instead of throwing; an exception leaving a
    // destructor would end the test program.
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(path_)) out.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to let tests compare
    // against a fixed list.
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::filesystem::path path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  writeFile(path, std::string(bytes.begin(), bytes.end()));
}

inline std::string readFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string, just like an empty file.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// gzip (windowBits 31) or zlib (15) compression of `in`, by zlib itself.
inline std::vector<uint8_t> compress(const std::vector<uint8_t>& in, bool gzip) {
  z_stream zs{};
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound depends on the settings made by deflateInit2, so it comes after it. A buffer of
  // at least that size lets the single Z_FINISH call below write the whole stream.
  std::vector<uint8_t> out(deflateBound(&zs, uLong(in.size())) + 32);
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = uInt(in.size());
  zs.next_out = out.data();
  zs.avail_out = uInt(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// The smallest headers that carry a picture size.
inline std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG numbers are big-endian: a width of 300 becomes 00 00 01 2C.
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
  b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // depth, colour type, ..., CRC (unchecked)
  return b;
}

// SOI, an APP0 segment of `appBytes` payload, then SOF0 (or SOF2 when progressive).
inline std::vector<uint8_t> jpegHeader(uint16_t w, uint16_t h, size_t appBytes = 14, bool progressive = false) {
  // The segment length counts its own two bytes but not the marker, so 14 payload bytes give 00
  // 10.
  std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0xE0, uint8_t((appBytes + 2) >> 8), uint8_t(appBytes + 2)};
  b.insert(b.end(), appBytes, 0x4A);
  // The frame length 0x11 is 17: eight fixed bytes plus three for each of three components. Height
  // stands before width.
  b.insert(b.end(), {0xFF, uint8_t(progressive ? 0xC2 : 0xC0), 0x00, 0x11, 0x08, uint8_t(h >> 8), uint8_t(h),
                     uint8_t(w >> 8), uint8_t(w), 0x03, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

}  // namespace svc_test
