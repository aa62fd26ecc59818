#include "game/shell/settings_keys.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/store.h"
#include "game/shell/game_state.h"

namespace plumtoddle::keys {

namespace {
std::string indexed(const char* name, int n) { return std::string(name) + "[" + std::to_string(n) + "]"; }
}  // namespace

std::string imageToyNo(int n) { return indexed("image_toy_no", n); }
std::string imageToyOnBoard(int k) { return indexed("image_toy_onBoard", k); }
std::string toyOnBoardX(int k) { return indexed("toy_onBoard_X", k); }
std::string toyOnBoardY(int k) { return indexed("toy_onBoard_Y", k); }

bool isMusicOn() { return engine::Director::get().store().getBool(kIsMusicOn, true); }
bool isAnalyticsOn() { return engine::Director::get().store().getBool(kAnalyticsOn, true); }

void restoreBoardCount() {
  const int32_t stored = std::clamp(engine::Director::get().store().getInt(kNoOfToyBoard, 0), 0, kBoardToyCapacity);
  _no_of_toy_Board = std::max(_no_of_toy_Board, stored);
}

void removeTrainToys() {
  engine::Store& store = engine::Director::get().store();
  for (int n = 1; n <= 4; ++n) store.remove(imageToyNo(n));
}

void clearBoardToys() {
  engine::Store& store = engine::Director::get().store();
  const int32_t stored = std::clamp(store.getInt(kNoOfToyBoard, 0), 0, kBoardToyCapacity);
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
