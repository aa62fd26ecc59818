// Reads tools/assets/manifest.tsv, the list of every asset the game can
// request with its kind and intended size.
#pragma once

#include <string>
#include <vector>

namespace plumtoddle::asset_test {

struct ManifestEntry {
  std::string name;
  std::string kind;  // jpeg, png, mp3, wav, plist, font, text
  int width = 0;     // pictures only
  int height = 0;
  int channels = 0;  // sounds only: 1 mono, 2 stereo
};

// Throws std::runtime_error naming the line when the file is unreadable or a
// line is malformed.
std::vector<ManifestEntry> readManifest(const std::string& path);

}  // namespace plumtoddle::asset_test
