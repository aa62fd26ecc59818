/*
 * Serves the engine's chunked inflate calls from a single decompression. inflateInit2 hangs an
 * Inflated on the stream's state, the first inflate call fills it, and that call and the later
 * ones copy out of it until inflateEnd frees it. The whole compressed input must be in place at
 * that first call, because input supplied later is not looked at.
 */
#include "zlib.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <stb/stb_image.h>

namespace {

struct Inflated {
  bool done = false;  // inflated (or failed) at the first call
  bool failed = false;
  std::vector<unsigned char> bytes;
  size_t handedOut = 0;
};

// Where the deflate data of a gzip member starts (RFC 1952), or 0 when the
// header is not complete.
size_t gzipPayload(const unsigned char* p, size_t n) {
  if (n < 10 || p[2] != 8) return 0;
  const unsigned flags = p[3];
  size_t at = 10;
  if (flags & 4) {  // FEXTRA
    if (at + 2 > n) return 0;
    // The length is little-endian and does not count its own two bytes: 05 00 at offset 10 moves
    // on to 10 + 2 + 5 = 17.
    at += 2 + size_t(p[at] | (p[at + 1] << 8));
  }
  for (unsigned bit : {8u, 16u}) {  // FNAME, FCOMMENT: zero-terminated
    if (!(flags & bit)) continue;
    while (at < n && p[at] != 0) ++at;
    ++at;
  }
  if (flags & 2) at += 2;  // FHCRC
  return at < n ? at : 0;
}

void inflateAll(z_stream* s, Inflated& st) {
  st.done = true;
  const unsigned char* in = s->next_in;
  const size_t n = s->avail_in;
  int outLen = 0;
  char* out = nullptr;
  if (n >= 2 && in[0] == 0x1f && in[1] == 0x8b) {
    const size_t at = gzipPayload(in, n);
    if (at) {
      out = stbi_zlib_decode_malloc_guesssize_headerflag(reinterpret_cast<const char*>(in + at), int(n - at), 64 * 1024,
                                                         &outLen, 0);
    }
  } else {
    out =
        stbi_zlib_decode_malloc_guesssize_headerflag(reinterpret_cast<const char*>(in), int(n), 64 * 1024, &outLen, 1);
  }
  if (!out) {
    st.failed = true;
    return;
  }
  st.bytes.assign(out, out + outLen);
  std::free(out);
  s->next_in += n;
  s->avail_in = 0;
}

}  // namespace

int inflateInit2(z_stream* s, int) {
  if (!s) return Z_STREAM_ERROR;
  s->state = new Inflated;
  return Z_OK;
}

int inflate(z_stream* s, int) {
  if (!s || !s->state) return Z_STREAM_ERROR;
  Inflated& st = *static_cast<Inflated*>(s->state);
  if (!st.done) inflateAll(s, st);
  if (st.failed) return Z_DATA_ERROR;
  const size_t left = st.bytes.size() - st.handedOut;
  const size_t n = left < s->avail_out ? left : s->avail_out;
  if (n) std::memcpy(s->next_out, st.bytes.data() + st.handedOut, n);
  st.handedOut += n;
  s->next_out += n;
  s->avail_out -= uInt(n);
  // The end is reported together with the last bytes. With 100 bytes inflated and room for 60 at
  // each call, the first gives 60 and Z_OK, the second 40 and Z_STREAM_END.
  return st.handedOut == st.bytes.size() ? Z_STREAM_END : Z_OK;
}

int inflateEnd(z_stream* s) {
  if (!s) return Z_STREAM_ERROR;
  delete static_cast<Inflated*>(s->state);
  s->state = nullptr;
  return Z_OK;
}
