// Where the game's assets are when no --assets is given: the installed copy
// next to the executable (../share/plumtoddle/assets), else the source tree
// the executable was built from.
#pragma once

#include <string>
#include <vector>

namespace app {

// The folders tried, in order, for an executable at `exePath`.
std::vector<std::string> assetDirCandidates(const std::string& exePath);
// The first candidate that is a folder; empty when none is.
std::string findAssetDir(const std::string& exePath);
// The running executable's path (/proc/self/exe), else `argv0`.
std::string executablePath(const char* argv0);
bool isDirectory(const std::string& path);

}  // namespace app
