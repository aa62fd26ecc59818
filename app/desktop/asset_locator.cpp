/*
 * Finds the asset folder by working out the executable's own folder, deriving candidate paths from
 * it and taking the first that exists as a directory.
 */
#include "app/desktop/asset_locator.h"

#include <sys/stat.h>

#include <SDL.h>

namespace app {

bool isDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> assetDirCandidates(const std::string& exeDir) {
  // PLUMTODDLE_BIN_TO_DATA: the installed data folder seen from the
  // installed executable's (CMake's CMAKE_INSTALL_BINDIR to DATADIR).
  return {exeDir + "/" PLUMTODDLE_BIN_TO_DATA "/plumtoddle/assets", exeDir + "/assets"};
}

std::string findAssetDir(const std::string& exeDir) {
  for (const std::string& c : assetDirCandidates(exeDir))
    if (isDirectory(c)) return c;
  return {};
}

std::string executableDir(const char* argv0) {
  std::string dir;
  if (char* base = SDL_GetBasePath()) {
    dir = base;
    // SDL hands over ownership of the base path string, so it is freed once copied.
    SDL_free(base);
  } else if (argv0) {
    dir = argv0;
    const size_t slash = dir.rfind('/');
    // Keeps the slash so that "/game" gives "/" rather than an empty string; the loop below trims
    // longer paths. A bare "game" gives ".".
    dir = slash == std::string::npos ? "." : dir.substr(0, slash + 1);
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir.empty() ? "." : dir;
}

}  // namespace app
