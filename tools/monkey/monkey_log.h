// The events the monkey sent, as automation driver commands with the event
// number and the game time they were sent at. Printed when an invariant
// fails, and on a crash, so that the run can be replayed through the driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/driver/driver_command.h"

namespace app {

class MonkeyLog {
 public:
  explicit MonkeyLog(uint64_t seed) : seed_(seed) {}
  ~MonkeyLog();

  // Consecutive `step`s of one event are kept as one.
  void add(uint64_t event, double time, const DriverCommand& command);
  size_t size() const { return lines_.size(); }
  // "     12     3.517  tap 512.0 384.0" lines, after a header that says how
  // to replay them.
  void print(std::FILE* out) const;
  // While this log lives, a fatal signal or a sanitizer report prints it to
  // standard error before the process dies.
  void printOnCrash();

 private:
  // Only what the monkey's commands use, kept small: a long run sends
  // hundreds of thousands.
  struct Entry {
    uint64_t event = 0;
    double time = 0;
    DriverCommand::Kind kind = DriverCommand::Kind::Step;
    uint64_t frames = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double seconds = 0;
  };
  static DriverCommand commandOf(const Entry& e);
  // Formats without allocating, so that a crash can still print.
  static int formatEntry(const Entry& e, char* buf, size_t size);
  int formatHeader(char* buf, size_t size) const;
  static void crashed();
  void writeAll(int fd) const;

  uint64_t seed_;
  std::vector<Entry> lines_;
  bool crashHook_ = false;
};

}  // namespace app
