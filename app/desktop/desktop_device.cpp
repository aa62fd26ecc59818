#include "app/desktop/desktop_device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/headless.h"
#include "engine/log.h"
#include "engine/web_address.h"

extern char** environ;

namespace platform {

DesktopDevice::DesktopDevice(std::string language, std::string opener)
    : language_(language.empty() ? languageFromEnvironment() : std::move(language)), opener_(std::move(opener)) {}

std::string DesktopDevice::languageOfLocale(const std::string& locale) {
  if (locale.size() < 2) return {};
  const auto a = static_cast<unsigned char>(locale[0]), b = static_cast<unsigned char>(locale[1]);
  if (!std::isalpha(a) || !std::isalpha(b)) return {};
  if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2])))
    return {};  // "C.UTF-8" is not, "POSIX" neither
  return {char(std::tolower(a)), char(std::tolower(b))};
}

std::string DesktopDevice::languageFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    // The first variable that is set decides, as for every program.
    std::string code = languageOfLocale(v);
    return code.empty() ? "en" : code;
  }
  return "en";
}

bool DesktopDevice::openUrl(const std::string& url) {
  if (!engine::isWebAddress(url)) {
    engine::logLine("device: refused to open a non-web address");
    return false;
  }
  if (sink_) sink_({{"type", "url"}, {"url", url}});
  if (opener_.empty()) {
    engine::logLine("device: web address not opened in a run without a desktop: " + url);
    return true;
  }
  std::vector<char> program(opener_.begin(), opener_.end()), address(url.begin(), url.end());
  program.push_back('\0');
  address.push_back('\0');
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.data(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    engine::logLine("device: cannot start " + opener_ + ": " + std::strerror(rc));
    return false;
  }
  // Reaped in the background so that no zombie is left and the game never waits.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace platform
