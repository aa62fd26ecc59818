// Inflation on stb_image's inflater, private to this file (STB_IMAGE_STATIC)
// so that its allocator can carry the bound: the output buffer doubles as
// the data arrives, and a growth beyond kMaxInflatedBytes is refused, which
// ends the inflation with an error. The desktop and the browser build
// compile this same file.
#include "engine/inflate.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

thread_local bool refusedOverBound = false;  // set when the bound ended an inflation

void* boundedMalloc(size_t bytes) {
  if (bytes > engine::kMaxInflatedBytes) {
    refusedOverBound = true;
    return nullptr;
  }
  return std::malloc(bytes);
}
void* boundedRealloc(void* p, size_t bytes) {
  if (bytes > engine::kMaxInflatedBytes) {
    refusedOverBound = true;
    return nullptr;
  }
  return std::realloc(p, bytes);
}

}  // namespace

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG  // keeps the inflater, drops the other decoders
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_FAILURE_STRINGS  // no shared error text to write
#define STBI_MALLOC(bytes) boundedMalloc(bytes)
#define STBI_REALLOC(p, bytes) boundedRealloc(p, bytes)
#define STBI_FREE(p) std::free(p)
// The allocator macros expand inside stb's C-style code: its casts are its own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

constexpr int kFirstOutputGuess = 64 * 1024;

uint32_t crc32(const uint8_t* data, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

uint32_t adler32(const uint8_t* data, size_t size) {
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

uint32_t readLittle32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint32_t readBig32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Where the deflate data of a gzip member starts (RFC 1952), or 0 when the
// header is not complete or not deflate.
size_t gzipPayload(const uint8_t* p, size_t n) {
  if (n < 18 || p[2] != 8) return 0;  // header and trailer at the least
  const unsigned flags = p[3];
  size_t at = 10;
  if (flags & 4) {  // FEXTRA
    if (at + 2 > n) return 0;
    at += 2 + size_t(p[at] | (p[at + 1] << 8));
  }
  for (unsigned bit : {8u, 16u}) {  // FNAME, FCOMMENT: zero-terminated
    if (!(flags & bit)) continue;
    while (at < n && p[at] != 0) ++at;
    ++at;
  }
  if (flags & 2) at += 2;  // FHCRC
  return at + 8 <= n ? at : 0;
}

// Raw deflate (or a zlib stream, header checked by stb) into a buffer
// that never grows beyond the bound. The data is passed with its trailer:
// stb's inflater refuses to decode a last code when fewer than two bytes
// follow it.
std::optional<std::vector<uint8_t>> inflateDeflate(const uint8_t* data, size_t size, bool zlibHeader) {
  if (size > size_t(INT_MAX)) return std::nullopt;
  int length = 0;
  char* out = stbi_zlib_decode_malloc_guesssize_headerflag(reinterpret_cast<const char*>(data), int(size),
                                                           kFirstOutputGuess, &length, zlibHeader ? 1 : 0);
  if (!out) return std::nullopt;
  std::vector<uint8_t> bytes(out, out + length);
  std::free(out);
  return bytes;
}

}  // namespace

std::optional<std::vector<uint8_t>> inflateGzipOrZlib(const std::vector<uint8_t>& in, bool* overBound) {
  refusedOverBound = false;
  struct Report {
    bool* to;
    ~Report() {
      if (to) *to = refusedOverBound;
    }
  } report{overBound};
  const uint8_t* p = in.data();
  const size_t n = in.size();
  if (n >= 2 && p[0] == 0x1f && p[1] == 0x8b) {
    const size_t at = gzipPayload(p, n);
    if (!at) return std::nullopt;
    auto bytes = inflateDeflate(p + at, n - at, false);
    // The trailer: CRC-32 and length (modulo 2^32) of the inflated bytes.
    if (!bytes || crc32(bytes->data(), bytes->size()) != readLittle32(p + n - 8) ||
        uint32_t(bytes->size()) != readLittle32(p + n - 4))
      return std::nullopt;
    return bytes;
  }
  if (n < 6) return std::nullopt;  // header and Adler-32 at the least
  auto bytes = inflateDeflate(p, n, true);
  if (!bytes || adler32(bytes->data(), bytes->size()) != readBig32(p + n - 4)) return std::nullopt;
  return bytes;
}

}  // namespace engine
