// The part of zlib's inflate interface that the engine uses, for the browser
// build (emscripten has no zlib without downloading it). The whole stream is
// inflated at the first call by stb_image's inflater (zlib or gzip, detected
// from the header, as windowBits 15 + 32 asks), then handed out in the
// caller's chunks.
#pragma once

#include <cstddef>

typedef unsigned char Bytef;
typedef unsigned int uInt;

struct z_stream {
  Bytef* next_in = nullptr;
  uInt avail_in = 0;
  Bytef* next_out = nullptr;
  uInt avail_out = 0;
  void* state = nullptr;  // the inflated bytes not yet handed out
};

enum { Z_NO_FLUSH = 0 };
enum { Z_OK = 0, Z_STREAM_END = 1, Z_STREAM_ERROR = -2, Z_DATA_ERROR = -3, Z_BUF_ERROR = -5 };

int inflateInit2(z_stream* stream, int windowBits);
int inflate(z_stream* stream, int flush);
int inflateEnd(z_stream* stream);
