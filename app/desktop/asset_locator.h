// Where the game's assets are when no --assets is given, relative to the
// executable only (no build or source path is compiled in, so an installed
// copy can be moved as a whole): the installed layout
// (<bin>/<bin-to-data>/plumtoddle/assets, e.g. bin/../share/plumtoddle/assets),
// else an `assets` folder beside the executable (a portable copy, and the
// link the build puts beside the build tree's programs).
#pragma once

#include <string>
#include <vector>

namespace app {

// The folders tried, in order, for an executable in `exeDir`.
std::vector<std::string> assetDirCandidates(const std::string& exeDir);
// The first candidate that is a folder; empty when none is.
std::string findAssetDir(const std::string& exeDir);
// The running executable's folder (SDL_GetBasePath), else the folder of
// `argv0`; without a trailing slash.
std::string executableDir(const char* argv0);
bool isDirectory(const std::string& path);

}  // namespace app
