/*
 * Keeps the commands sent in memory and writes them as lines the driver can replay, either on
 * request or while the process is dying. Both ways meet in one routine that formats entry by entry
 * into a stack buffer and uses write(), because after a crash the heap and stdio may be unusable.
 * A crash handler gets no object, so it finds the log through one global pointer, set on request
 * and cleared when that log is destroyed.
 */
#include "tools/monkey/monkey_log.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "tools/monkey/monkey_events.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define PLUMTODDLE_MONKEY_SANITIZED 1
#endif

namespace app {

namespace {

// The log a crash prints: the one that asked last, while it lives.
const MonkeyLog* crashLog = nullptr;

// write() may accept only part of the text, so the rest is sent again from where it stopped. An
// error ends the loop and drops what is left.
void writeText(int fd, const char* text, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, text, n);
    if (w <= 0) return;
    text += w;
    n -= size_t(w);
  }
}

}  // namespace

MonkeyLog::~MonkeyLog() {
  // Another log may have asked since, and its claim must stay.
  if (crashLog == this) crashLog = nullptr;
}

void MonkeyLog::add(uint64_t event, double time, const DriverCommand& c) {
  // Steps of 10, 10 and 5 frames in one event become "step 25", with the time of the first.
  if (c.kind == DriverCommand::Kind::Step && !lines_.empty() && lines_.back().event == event &&
      lines_.back().kind == DriverCommand::Kind::Step) {
    lines_.back().frames += c.frames;
    return;
  }
  // The text and the values of a command are not kept, so kinds that need them cannot be replayed
  // from here.
  Entry e;
  e.event = event;
  e.time = time;
  e.kind = c.kind;
  e.frames = c.frames;
  e.x1 = c.x1;
  e.y1 = c.y1;
  e.x2 = c.x2;
  e.y2 = c.y2;
  e.seconds = c.seconds;
  lines_.push_back(e);
}

DriverCommand MonkeyLog::commandOf(const Entry& e) {
  DriverCommand c;
  c.kind = e.kind;
  c.frames = e.frames;
  c.x1 = e.x1;
  c.y1 = e.y1;
  c.x2 = e.x2;
  c.y2 = e.y2;
  c.seconds = e.seconds;
  return c;
}

int MonkeyLog::formatEntry(const Entry& e, char* buf, size_t size) {
  // The two spaces after the time are what the sed command in the header looks for; change both
  // together.
  const int n = std::snprintf(buf, size, "%7llu %10.3f  ", static_cast<unsigned long long>(e.event), e.time);
  if (n < 0 || size_t(n) + 1 >= size) return n;
  // One byte is held back for the newline.
  const int m = formatDriverLine(commandOf(e), buf + n, size - size_t(n) - 1);
  if (m < 0) return m;
  // snprintf returns the length it wanted, not what it wrote. With 512 bytes the newline lands at
  // 510 at the latest and the terminator at 511.
  const size_t end = std::min(size_t(n) + size_t(m), size - 2);
  buf[end] = '\n';
  buf[end + 1] = '\0';
  return int(end + 1);
}

int MonkeyLog::formatHeader(char* buf, size_t size) const {
  return std::snprintf(buf, size,
                       "monkey: the events sent (seed %llu): event number, game time, driver command.\n"
                       "monkey: replay them with: sed 's/^ *[0-9]* *[0-9.]*  //' LOG | plumtoddle --headless "
                       "--automation --seed %llu --data-dir NEW_EMPTY_FOLDER\n",
                       static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(seed_));
}

void MonkeyLog::writeAll(int fd) const {
  char buf[512];
  int n = formatHeader(buf, sizeof buf);
  if (n > 0) writeText(fd, buf, std::min(size_t(n), sizeof buf - 1));
  for (const Entry& e : lines_) {
    n = formatEntry(e, buf, sizeof buf);
    if (n > 0) writeText(fd, buf, std::min(size_t(n), sizeof buf - 1));
  }
}

void MonkeyLog::print(std::FILE* out) const {
  // writeAll() goes past stdio, so text still buffered would otherwise come out after the log.
  std::fflush(out);
  writeAll(fileno(out));
}

void MonkeyLog::crashed() {
  const MonkeyLog* log = crashLog;
  crashLog = nullptr;  // once, even if printing crashes too
  if (!log) return;
  static const char banner[] = "\nmonkey: the game crashed\n";
  writeText(STDERR_FILENO, banner, sizeof banner - 1);
  log->writeAll(STDERR_FILENO);
}

void MonkeyLog::printOnCrash() {
  crashLog = this;
  // Handlers are set once for each log; a later call only makes this log the one to print.
  if (crashHook_) return;
  crashHook_ = true;
#ifdef PLUMTODDLE_MONKEY_SANITIZED
  // The sanitizers handle the faults themselves and call this as they die.
  __sanitizer_set_death_callback(&MonkeyLog::crashed);
  const int signals[] = {SIGABRT};
#else
  const int signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
#endif
  for (int s : signals) {
    struct sigaction a;
    std::memset(&a, 0, sizeof a);
    a.sa_handler = [](int sig) {
      crashed();
      // Die of the same signal, as without the monkey.
      signal(sig, SIG_DFL);
      // The signal is blocked while its handler runs, so it strikes when the handler returns.
      raise(sig);
    };
    // The default action is back as soon as the handler starts, so the same fault while printing
    // ends the process.
    a.sa_flags = SA_RESETHAND;
    sigemptyset(&a.sa_mask);
    sigaction(s, &a, nullptr);
  }
}

}  // namespace app
