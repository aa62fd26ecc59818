/*
 * Builds and recognises the keys of the stored settings and keeps the board's toy count in step
 * with the store. indexed() writes a numbered key and indexOf() reads it back, so the two must
 * agree on the format. The board count lives twice, in the store and in _no_of_toy_Board;
 * restoring and clearing the board have to consider both.
 */
#include "game/shell/settings_keys.h"

#include <algorithm>
#include <cstring>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/store.h"
#include "game/shell/game_state.h"

namespace plumtoddle::keys {

namespace {
std::string indexed(const char* name, int n) { return std::string(name) + "[" + std::to_string(n) + "]"; }

// The n of "<name>[n]", as indexed() writes it (no sign, no leading zero); 0 otherwise.
int indexOf(const std::string& key, const char* name) {
  const size_t length = std::strlen(name);
  // The shortest match is the name plus three characters: a bracket, one digit, a bracket. For
  // "image_toy_no[3]" the name has 12 characters and the key 15, so the digits are the 1 character
  // from position 13.
  if (key.size() < length + 3 || key.compare(0, length, name) != 0 || key[length] != '[' || key.back() != ']') return 0;
  const std::string digits = key.substr(length + 1, key.size() - length - 2);
  // At most nine digits keep std::stoi inside the range of int, so it cannot throw. Returning 0
  // works as "no match" because the callers accept numbers from 1 up.
  if (digits.empty() || digits.size() > 9 || digits[0] == '0') return 0;
  for (char c : digits)
    if (c < '0' || c > '9') return 0;
  return std::stoi(digits);
}
}  // namespace

std::string imageToyNo(int n) { return indexed("image_toy_no", n); }
std::string imageToyOnBoard(int k) { return indexed("image_toy_onBoard", k); }
std::string toyOnBoardX(int k) { return indexed("toy_onBoard_X", k); }
std::string toyOnBoardY(int k) { return indexed("toy_onBoard_Y", k); }

bool isGameKey(const std::string& key) {
  for (const char* plain : {kTemp, kIsMusicOn, kSetLanguage, kIsAppRated, kNoOfToyBoard, kAnalyticsOn})
    if (key == plain) return true;
  const int wagon = indexOf(key, "image_toy_no");
  if (wagon >= 1 && wagon <= 4) return true;
  for (const char* board : {"image_toy_onBoard", "toy_onBoard_X", "toy_onBoard_Y"}) {
    const int k = indexOf(key, board);
    if (k >= 1 && k <= kBoardToyCapacity) return true;
  }
  return false;
}

bool isMusicOn() { return engine::Director::get().store().getBool(kIsMusicOn, true); }
bool isAnalyticsOn() { return engine::Director::get().store().getBool(kAnalyticsOn, true); }

void restoreBoardCount() {
  const engine::Store& store = engine::Director::get().store();
  const int32_t stored = store.getInt(kNoOfToyBoard, 0);
  // A stored 5 with pictures 1 to 3 present steps down to 3. The search stops at the highest
  // picture found, so a gap below it does not lower the count.
  int32_t count = std::clamp(stored, 0, kBoardToyCapacity);
  // The last toy whose picture is stored: beyond it the board holds nothing.
  while (count > 0 && !store.contains(imageToyOnBoard(count))) --count;
  if (count != stored)
    engine::logLine(std::string("settings: \"") + kNoOfToyBoard + "\" is " + std::to_string(stored) + " but " +
                    std::to_string(count) + " board toys are stored; reading " + std::to_string(count));
  // The variable may already hold a higher count from earlier in this process, so it is raised but
  // not lowered. The stored number stays as it was.
  _no_of_toy_Board = std::max(_no_of_toy_Board, count);
}

void removeTrainToys() {
  engine::Store& store = engine::Director::get().store();
  for (int n = 1; n <= 4; ++n) store.remove(imageToyNo(n));
}

void clearBoardToys() {
  engine::Store& store = engine::Director::get().store();
  const int32_t stored = std::clamp(store.getInt(kNoOfToyBoard, 0), 0, kBoardToyCapacity);
  // Uses the larger of the two counts, so that keys known to just one of them go too: with 3
  // stored and 5 in memory, toys 1 to 5 are removed.
  const int32_t placed = std::max(stored, std::clamp(_no_of_toy_Board, 0, kBoardToyCapacity));
  for (int k = 1; k <= placed; ++k) {
    store.remove(imageToyOnBoard(k));
    store.remove(toyOnBoardX(k));
    store.remove(toyOnBoardY(k));
  }
  _no_of_toy_Board = 0;
  store.setInt(kNoOfToyBoard, 0);
  store.flush();
}

}  // namespace plumtoddle::keys
