/*
 * Hands each message to one receiver: the sink if set, otherwise the output, otherwise standard
 * error. The settings are atomics, so they can be changed without taking the mutex.
 */
#include "engine/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::atomic<void (*)(const std::string&)> g_sink{nullptr};
std::atomic<LogOutput> g_output{nullptr};
std::atomic<LogLevel> g_minimum{LogLevel::Info};
// Lines may come from the host's thread too; keep them whole.
std::mutex g_logMutex;
}  // namespace

void logAt(LogLevel level, const std::string& message) {
  // Held while the sink or output runs, so neither may log: the mutex is not recursive.
  std::lock_guard lock(g_logMutex);
  if (auto sink = g_sink.load()) {
    sink(message);
    return;
  }
  // Levels compare in enum order.
  if (level < g_minimum.load()) return;
  if (auto output = g_output.load()) {
    output(level, message);
    return;
  }
  std::fprintf(stderr, "plumtoddle: %s\n", message.c_str());
  std::fflush(stderr);
}

void logLine(const std::string& message) { logAt(LogLevel::Warning, message); }

void setLogLevel(LogLevel minimum) { g_minimum.store(minimum); }
LogLevel logLevel() { return g_minimum.load(); }
void setLogOutput(LogOutput output) { g_output.store(output); }
void setLogSink(void (*sink)(const std::string&)) { g_sink.store(sink); }

}  // namespace engine
