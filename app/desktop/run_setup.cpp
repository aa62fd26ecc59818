/*
 * Readies the process and the runtime's configuration before the game starts. main calls
 * prepareProcess first, runtimeConfigFor once the flags are parsed, and reserveStdoutForAnswers,
 * for automation, before the runtime is made. The functions share no variables, but two of them
 * change the descriptors and signal handling of the whole process.
 */
#include "app/desktop/run_setup.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "app/desktop/asset_locator.h"
#include "app/desktop/stop_signals.h"
#include "app/setup/data_dir.h"
#include "engine/log.h"

namespace app {

// On false, config is already partly filled and is not meant to be used.
bool runtimeConfigFor(const Options& o, const char* argv0, RuntimeConfig* config, std::string* error) {
  config->headless = o.headless;
  config->automation = o.automation;
  config->fullscreen = o.fullscreen;
  config->kiosk = o.kiosk;
  config->width = o.width;
  config->height = o.height;
  config->language = o.language;
  config->seed = o.seed;
  config->dataDir = o.dataDir.empty() ? platform::defaultDataDir() : o.dataDir;
  if (!o.dataDir.empty()) {
    std::string why;
    if (!platform::ensureDir(o.dataDir, &why)) {
      *error = "--data-dir: " + why;
      return false;
    }
  }
  if (!o.assetDir.empty()) {
    if (!isDirectory(o.assetDir)) {
      *error = "--assets: " + o.assetDir + " is not a folder";
      return false;
    }
    config->assetDir = o.assetDir;
  } else {
    config->assetDir = findAssetDir(executableDir(argv0));
    if (config->assetDir.empty())
      engine::logLine("assets: none found; pictures show as placeholders (use --assets DIR)");
  }
  engine::logAt(engine::LogLevel::Debug, "assets: " + config->assetDir);
  return true;
}

void prepareProcess() {
  // Runs upwards so that the lower numbers are already open when fd is tried. If an earlier open
  // failed, the new descriptor can land lower, and dup2 then moves it to fd.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    // open() takes the lowest free number, which is `fd` itself.
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
  signal(SIGXFSZ, SIG_IGN);
  watchStopSignals();
}

std::FILE* reserveStdoutForAnswers() {
  std::FILE* answers = nullptr;
  // Copied first, because dup2 then makes descriptor 1 refer to standard error.
  const int fd = dup(STDOUT_FILENO);
  if (fd >= 0 && dup2(STDERR_FILENO, STDOUT_FILENO) >= 0) answers = fdopen(fd, "w");
  if (!answers) answers = stdout;
  signal(SIGPIPE, SIG_IGN);  // a reader that goes away ends the run, not the process
  return answers;
}

int usageError(const char* program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program, message.c_str());
  return 2;
}

}  // namespace app
