#include "engine/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::atomic<void (*)(const std::string&)> g_sink{nullptr};
// Lines may come from the host's thread too; keep them whole.
std::mutex g_logMutex;
}  // namespace

void logLine(const std::string& message) {
  std::lock_guard lock(g_logMutex);
  if (auto sink = g_sink.load()) {
    sink(message);
    return;
  }
  // Standard output belongs to the automation driver.
  std::fprintf(stderr, "plumtoddle: %s\n", message.c_str());
  std::fflush(stderr);
}

void setLogSink(void (*sink)(const std::string&)) { g_sink.store(sink); }

}  // namespace engine
