// The game launched in this process on the executable's own headless
// runtime (offscreen OpenGL display, pictures decoded as on a device, silent
// audio, a store in a fresh temporary folder), for benchmarks and tests that
// want the real thing without a child process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/desktop/runtime.h"
#include "tests/support/director_connection.h"

namespace plumtoddle::testing {

struct InProcessOptions {
  std::string assetDir;  // the game's asset folder
  uint64_t seed = 7;
  int width = 1024, height = 768;
  std::string language = "en";
};

class InProcessGame {
 public:
  // Makes the runtime and launches the game (its first scene set up, no
  // frame run yet). Throws std::runtime_error when the runtime cannot be made.
  explicit InProcessGame(const InProcessOptions& options);
  ~InProcessGame();
  InProcessGame(const InProcessGame&) = delete;
  InProcessGame& operator=(const InProcessGame&) = delete;

  app::Runtime& runtime() { return *runtime_; }
  DirectorConnection& connection() { return connection_; }
  const std::string& dataDir() const { return dataDir_; }

 private:
  std::string dataDir_;
  std::unique_ptr<app::Runtime> runtime_;
  DirectorConnection connection_;
};

// Resident memory of this process from /proc/self/status, in kB: "VmRSS"
// (now) or "VmHWM" (peak). 0 when it cannot be read.
long residentKb(const char* field = "VmRSS");

}  // namespace plumtoddle::testing
