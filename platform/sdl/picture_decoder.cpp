/*
 * Turns picture files or bytes into surfaces made ready for upload, on worker threads or on the
 * thread that needs them. decode() makes a job and queues a weak reference to it; a worker's run()
 * and the owner's take() then compete for it under the job's mutex, and whoever moves it out of
 * Queued does the decoding. The decoding itself runs with no lock held, and a worker's result
 * reaches the owner through the job's state.
 */
#include "platform/sdl/picture_decoder.h"

#include <SDL_image.h>

#include <system_error>
#include <utility>

#include "platform/sdl/file_stream.h"

namespace platform {

DecodedPicture::DecodedPicture(DecodedPicture&& other) noexcept { *this = std::move(other); }

DecodedPicture& DecodedPicture::operator=(DecodedPicture&& other) noexcept {
  if (this != &other) {
    if (surface) SDL_FreeSurface(surface);
    surface = std::exchange(other.surface, nullptr);
    hasAlpha = other.hasAlpha;
    scan = other.scan;
    error = std::move(other.error);
  }
  return *this;
}

DecodedPicture::~DecodedPicture() {
  if (surface) SDL_FreeSurface(surface);
}

SDL_Surface* DecodedPicture::release() { return std::exchange(surface, nullptr); }

DecodedPicture preparePicture(SDL_Surface* surface, std::string error) {
  DecodedPicture p;
  p.error = std::move(error);
  if (!surface) return p;
  // A palette or colour key can carry transparency without an alpha channel, so such pictures also
  // go to RGBA32, where it becomes alpha the scan can read.
  p.hasAlpha = SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || surface->format->palette || SDL_HasColorKey(surface);
  const Uint32 wanted = p.hasAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888;
  if (surface->format->format != wanted) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, wanted, 0);
    if (converted) {
      SDL_FreeSurface(surface);
      surface = converted;
    } else if (p.hasAlpha) {
      // Its pixels cannot be scanned.
      SDL_FreeSurface(surface);
      p.error = SDL_GetError();
      return p;
    }
    // An opaque picture left as it is is converted by SDL when uploaded.
  }
  p.surface = surface;
  if (p.hasAlpha)
    p.scan = engine::scanPicture(static_cast<const uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch);
  return p;
}

DecodedPicture decodePicture(const std::string& path, const std::vector<uint8_t>& bytes) {
  SDL_Surface* surface = nullptr;
  std::string why;
  if (!bytes.empty()) {
    if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()))) surface = IMG_Load_RW(rw, 1);
    if (!surface) why = IMG_GetError();
  } else if (const auto file = readMediaFile(path, why)) {
    if (SDL_RWops* rw = streamOver(*file)) surface = IMG_Load_RW(rw, 1);
    if (!surface) why = IMG_GetError();
  }
  return preparePicture(surface, std::move(why));
}

DecodedPicture PictureJob::take() {
  std::unique_lock lock(mutex_);
  if (state_ == State::Queued) {
    // Claiming the job before unlocking makes a later run() return at once, so the path and bytes
    // belong to this thread alone while it decodes.
    state_ = State::Taken;
    lock.unlock();
    DecodedPicture p = decodePicture(path_, bytes_);
    std::vector<uint8_t>().swap(bytes_);
    return p;
  }
  // Running is left only for Done, so the wait ends with a result; a job found Taken passes
  // straight through to the error below.
  done_.wait(lock, [this] { return state_ != State::Running; });
  if (state_ != State::Done) {
    DecodedPicture none;
    none.error = "already taken";
    return none;
  }
  state_ = State::Taken;
  return std::move(result_);
}

void PictureJob::run() {
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Queued) return;
    state_ = State::Running;
  }
  DecodedPicture p = decodePicture(path_, bytes_);
  std::vector<uint8_t>().swap(bytes_);
  {
    std::lock_guard lock(mutex_);
    result_ = std::move(p);
    state_ = State::Done;
  }
  done_.notify_all();
}

PictureDecoder::PictureDecoder(int threads) : threads_(threads < 1 ? 1 : threads) {}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

std::shared_ptr<PictureJob> PictureDecoder::decode(std::string path, std::vector<uint8_t> bytes) {
  auto job = std::make_shared<PictureJob>(std::move(path), std::move(bytes));
  {
    std::lock_guard lock(mutex_);
    if (workers_.empty()) {
      // If a later thread fails to start, those already running stay and serve the queue; with
      // none, the job is not queued and the next call tries again.
      try {
        for (int i = 0; i < threads_; ++i) workers_.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        // No thread to be had: whoever takes a picture decodes it.
      }
    }
    if (!workers_.empty()) queue_.push_back(job);
  }
  wake_.notify_one();
  return job;
}

void PictureDecoder::work() {
  for (;;) {
    std::shared_ptr<PictureJob> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      // Null when every owner has dropped the job, so its decoding is skipped; otherwise this
      // reference keeps it alive through run().
      job = queue_.front().lock();
      queue_.pop_front();
    }
    if (job) job->run();
  }
}

}  // namespace platform
