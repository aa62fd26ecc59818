// Pictures decoded off the main thread. A window asks for a screen's
// pictures when the screen is set up and draws them a moment later: each is
// decoded meanwhile by a few worker threads, in the order asked, into pixels
// ready to upload as they are. The main thread takes a picture's pixels when
// it first draws it: it waits for one a worker is decoding, and decodes one
// no worker has started itself, so a late picture never waits behind others.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/picture_scan.h"

namespace platform {

// Decoded pixels as the renderer takes them: a picture with alpha as RGBA
// with its scan (what shows, its opaque core), an opaque one as 32-bit
// pixels without alpha (the texture format SDL's OpenGL renderer makes for
// it, so that uploading copies them unchanged).
struct DecodedPicture {
  DecodedPicture() = default;
  DecodedPicture(DecodedPicture&& other) noexcept;
  DecodedPicture& operator=(DecodedPicture&& other) noexcept;
  DecodedPicture(const DecodedPicture&) = delete;
  DecodedPicture& operator=(const DecodedPicture&) = delete;
  ~DecodedPicture();
  // Gives the surface to the caller.
  SDL_Surface* release();

  SDL_Surface* surface = nullptr;  // owned; null when it does not decode
  bool hasAlpha = false;
  engine::PictureScan scan;  // when it has alpha
  std::string error;         // why there is no surface
};

// Takes `surface` (null: a failed decode, `error` says why) and makes it ready.
DecodedPicture preparePicture(SDL_Surface* surface, std::string error = {});
// Reads and decodes a PNG or JPEG: from `bytes`, or the file at `path` when
// they are empty. Safe from any thread once SDL_image is started.
DecodedPicture decodePicture(const std::string& path, const std::vector<uint8_t>& bytes);

// One picture asked for: shared by the texture that waits for it and the
// decoder's queue (which lets it go when the texture is gone first).
class PictureJob {
 public:
  PictureJob(std::string path, std::vector<uint8_t> bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {}
  // The decoded picture, once: waits while a worker decodes it, decodes it
  // on this thread when none has started.
  DecodedPicture take();
  // On a worker: decodes it unless it was taken or is being decoded.
  void run();

 private:
  enum class State { Queued, Running, Done, Taken };
  std::mutex mutex_;
  std::condition_variable done_;
  State state_ = State::Queued;
  std::string path_;
  std::vector<uint8_t> bytes_;
  DecodedPicture result_;
};

class PictureDecoder {
 public:
  explicit PictureDecoder(int threads);
  // Stops the workers after the picture each is decoding; a job still queued
  // is decoded by whoever takes it.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;
  // Queues the picture (the workers start with the first one asked for).
  std::shared_ptr<PictureJob> decode(std::string path, std::vector<uint8_t> bytes = {});

 private:
  void work();

  const int threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::weak_ptr<PictureJob>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace platform
