/*
 * Parses a tab-separated text file into entries kept in file order. The third field decides which
 * numbers of an entry are set: a channel count, a width and height, or none, with the rest staying
 * 0. Fields four and five must be present but are not stored. A malformed line ends the read with
 * an exception, so a caller never receives a partial list.
 */
#include "manifest_reader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace plumtoddle::asset_test {

namespace {

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

}  // namespace

std::vector<ManifestEntry> readManifest(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<ManifestEntry> entries;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before comments and blank lines are skipped, so the number in an error is the real
    // line in the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const auto fields = splitTabs(line);
    if (fields.size() != 5) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": expected 5 tab-separated fields");
    }
    ManifestEntry e;
    e.name = fields[0];
    e.kind = fields[1];
    const std::string& size = fields[2];
    if (size == "mono" || size == "stereo") {
      e.channels = size == "mono" ? 1 : 2;
    } else if (size != "-") {
      const auto x = size.find('x');
      if (x == std::string::npos) {
        throw std::runtime_error(path + ":" + std::to_string(number) + ": bad size '" + size + "'");
      }
      // For "640x480", x is 3, which gives width 640 and height 480.
      e.width = std::stoi(size.substr(0, x));
      e.height = std::stoi(size.substr(x + 1));
    }
    entries.push_back(e);
  }
  return entries;
}

}  // namespace plumtoddle::asset_test
