#include "app/desktop/desktop_host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/regular_file.h"

namespace platform {

namespace {

// The result, such as "2000-01-02T03:04:05Z", takes 20 characters and fits the buffer. gmtime_r
// fills a local struct instead of the shared one gmtime uses.
std::string utcTimestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// Appends to a regular file only: a pipe or a device in its place is
// refused at once instead of blocking the game.
// Appends `text`; `size` is the file's size after it.
bool appendLine(const std::string& path, const std::string& text, std::string& why, off_t& size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) why = "not a regular file";
  if (ok && !engine::writeAll(fd, text)) {
    why = std::strerror(errno);
    ok = false;
  }
  if (ok) size = ::fstat(fd, &st) == 0 ? st.st_size : 0;
  if (::close(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  return ok;
}

// Keeps the newest whole lines that fit in `keep` bytes: written beside the
// file and renamed over it, so the file is never left half-trimmed.
bool trimToNewest(const std::string& path, size_t keep, std::string& why) {
  std::string text;
  // Only the newest part is read (and one byte before it, to see whether a
  // line ends there), however large the file has grown.
  if (engine::readRegularFileEnd(path, text, why, keep + 1) != engine::FileRead::Read) return false;
  if (text.size() <= keep) return true;
  size_t from = text.size() - keep;
  // Start after a line's end, so no line is cut.
  if (text[from - 1] != '\n') {
    const size_t next = text.find('\n', from);
    from = next == std::string::npos ? text.size() : next + 1;
  }
  const std::string temp = path + ".trim";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = engine::writeAll(fd, text.substr(from));
  if (!ok) why = std::strerror(errno);
  if (::close(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    why = std::strerror(errno);
    ok = false;
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

DesktopHost::DesktopHost(std::string dataDir, HostLinks links, engine::Device* device, Hooks hooks)
    : LinkOpeningHost(std::move(links), device), dataDir_(std::move(dataDir)), hooks_(std::move(hooks)) {}

std::string DesktopHost::analyticsPath() const {
  return dataDir_.empty() ? std::string() : dataDir_ + "/" + kAnalyticsFile;
}

void DesktopHost::SET_GAME_ANALITICS_DATA(const std::string& screen, const std::string& event, int value) {
  const std::string path = analyticsPath();
  if (path.empty()) return;
  const nlohmann::json line = {{"time", utcTimestamp()}, {"screen", screen}, {"event", event}, {"value", value}};
  std::string why;
  off_t size = 0;
  bool ok = appendLine(path, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", why, size);
  // Past its limit the file keeps only its newest lines, well under the
  // limit, so that it is rewritten once in a long while, not at every line.
  if (ok && size > static_cast<off_t>(kAnalyticsLimit)) ok = trimToNewest(path, kAnalyticsKept, why);
  if (!ok && !analyticsFailureLogged_) {
    analyticsFailureLogged_ = true;
    engine::logLine("host: cannot write " + path + ": " + why);
  }
}

void DesktopHost::showFullAd() { engine::logLine("host: full-screen ad asked for (the desktop shows none)"); }

void DesktopHost::extiDialog() {
  if (hooks_.kiosk) {
    // The back key of the title leaves nothing in a kiosk, as elsewhere.
    engine::logAt(engine::LogLevel::Info, "kiosk: the back key does not quit; hold a corner for 3 s");
    return;
  }
  if (!hooks_.ask) {
    engine::logLine("host: exit dialog asked for (not shown in this run)");
    return;
  }
  hooks_.ask(kQuitQuestion, [quit = hooks_.quit](bool yes) {
    if (yes && quit) quit();
  });
}

void DesktopHost::askToQuit() {
  if (!hooks_.ask) return;
  hooks_.ask(kQuitQuestion, [quit = hooks_.quit, gate = hooks_.throughGate](bool yes) {
    if (!yes || !quit) return;
    if (gate)
      gate(quit);
    else
      quit();
  });
}

}  // namespace platform
