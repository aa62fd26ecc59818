/*
 * Loads one row per sound into a map keyed by the path in the first cell. Each row is split at
 * tabs, checked for its cell count and then converted, and the first bad row ends the read with an
 * exception. Cells 6, 8 and 10, counted from 0, are required but not stored.
 */
#include "sound_figures.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace plumtoddle::asset_test {

std::map<std::string, SoundFigures> readSoundFigures(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::map<std::string, SoundFigures> out;
  std::string line;
  // The count rises in the loop header, so rows skipped by continue are counted too.
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream split(line);
    for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
    // path, lufs, true peak, length, speech, raw speech, range raw, range, ending raw, ending, text
    if (cells.size() != 11) throw std::runtime_error(path + ":" + std::to_string(number) + ": expected 11 columns");
    auto numberAt = [&](size_t i) {
      try {
        return std::stod(cells[i]);
      } catch (const std::exception&) {
        throw std::runtime_error(path + ":" + std::to_string(number) + ": not a number: " + cells[i]);
      }
    };
    SoundFigures f;
    f.lufs = numberAt(1);
    f.true_peak_db = numberAt(2);
    f.length_s = numberAt(3);
    // A dash here marks a sound without speech. Its other speech cells are then not parsed, and
    // those figures stay 0.
    f.voice = cells[4] != "-";
    if (f.voice) {
      f.speech_s = numberAt(4);
      f.raw_speech_s = numberAt(5);
      f.pitch_range_st = numberAt(7);
      f.ending_st = numberAt(9);
    }
    // emplace leaves an existing key untouched and reports false, so a repeated path is an error
    // instead of a silent overwrite.
    if (!out.emplace(cells[0], f).second) throw std::runtime_error(path + ": listed twice: " + cells[0]);
  }
  return out;
}

}  // namespace plumtoddle::asset_test
