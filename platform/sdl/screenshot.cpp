#include "platform/sdl/screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL_image.h>

#include <cerrno>
#include <cstring>

#include "engine/regular_file.h"

namespace platform {

namespace {

// An SDL stream that collects what is written into a string, so that the
// PNG is complete before the file is touched.
SDL_RWops* collectInto(std::string* bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = bytes;
  rw->size = [](SDL_RWops* c) -> Sint64 { return Sint64(static_cast<std::string*>(c->hidden.unknown.data1)->size()); };
  // Writes only append, so the position is always the end and the offset is ignored; seeking from
  // the start is refused with -1.
  rw->seek = [](SDL_RWops* c, Sint64, int whence) -> Sint64 {
    // Only "where am I" is needed by the encoder.
    auto* b = static_cast<std::string*>(c->hidden.unknown.data1);
    return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? Sint64(b->size()) : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
    static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
    // SDL expects the number of objects written, not bytes.
    return n;
  };
  // Frees the stream only; the string belongs to the caller and must outlive the stream.
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}

// Writes the whole file or says why not: only into a regular file or a new
// one (a pipe, a device or a socket in its place is refused at once, never
// waited on), which is emptied only once it is known to be one; a file left
// cut short is removed, so no broken picture stays behind.
std::string writeWhole(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return errno == ENXIO ? "not a regular file" : std::strerror(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return "not a regular file";
  }
  std::string error;
  if (::ftruncate(fd, 0) != 0 || !engine::writeAll(fd, bytes) || ::fsync(fd) != 0) error = std::strerror(errno);
  if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
  if (!error.empty()) ::unlink(path.c_str());
  return error;
}

}  // namespace

ScreenshotResult writeScreenshot(SdlRenderer& renderer, int width, int height,
                                 const std::function<void(engine::Renderer&)>& drawFrame, const std::string& path) {
  ScreenshotResult result;
  if (path.empty()) {
    result.error = "screenshot needs a file path";
    return result;
  }
  auto target = renderer.createTarget(width, height);
  if (!target) {
    result.error = std::string("cannot create an offscreen frame: ") + SDL_GetError();
    return result;
  }
  engine::RenderTarget* previous = renderer.frameTarget();
  renderer.setFrameTarget(target.get());
  drawFrame(renderer);
  const SurfacePtr pixels = renderer.readPixels(target.get());
  // Put back before any return below, since target is destroyed on leaving and the renderer must
  // not keep pointing at it.
  renderer.setFrameTarget(previous);
  if (!pixels) {
    result.error = std::string("cannot read the frame: ") + SDL_GetError();
    return result;
  }
  std::string png;
  SDL_RWops* out = collectInto(&png);
  // The 1 hands the stream over to SDL_image, which closes it, so it is not freed here.
  if (!out || IMG_SavePNG_RW(pixels.get(), out, 1) != 0 || png.empty()) {
    result.error = std::string("cannot encode the frame as PNG: ") + IMG_GetError();
  } else if (const std::string why = writeWhole(path, png); !why.empty()) {
    result.error = "cannot write " + path + ": " + why;
  } else {
    result.ok = true;
    result.width = pixels->w;
    result.height = pixels->h;
  }
  return result;
}

}  // namespace platform
