#include "app/desktop/asset_locator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace app {

bool isDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> assetDirCandidates(const std::string& exePath) {
  std::vector<std::string> out;
  const size_t slash = exePath.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : exePath.substr(0, slash);
  out.push_back(dir + "/../share/plumtoddle/assets");
#ifdef PLUMTODDLE_SOURCE_ASSETS
  out.push_back(PLUMTODDLE_SOURCE_ASSETS);
#endif
  return out;
}

std::string findAssetDir(const std::string& exePath) {
  for (const std::string& c : assetDirCandidates(exePath))
    if (isDirectory(c)) return c;
  return {};
}

std::string executablePath(const char* argv0) {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, size_t(n));
  return argv0 ? argv0 : "";
}

}  // namespace app
