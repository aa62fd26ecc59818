/*
 * Defines the shared variables with their start values, which resetGameState writes a second time
 * by hand. A variable added here, or a start value changed, needs the same edit there, or a reset
 * would leave something of the earlier run behind.
 */
#include "game/shell/game_state.h"

#include <algorithm>
#include <iterator>

namespace plumtoddle {

int32_t level_stack = 1;
int32_t level_no = 1;
int32_t train_toy = 0;
bool is_trainview_complete = false;
int32_t wagon_set_no[500] = {};
int32_t Character_no = 0;
bool isiphone5 = false;

Train_view* train_biggerSmaller = nullptr;
Train_view* train_correct_color = nullptr;
Train_view* train_correct_shape = nullptr;
Train_view* train_count_toys = nullptr;
Train_view* train_maikePair = nullptr;
Train_view* train_startwith_latter = nullptr;

int32_t pattern_no_makepair = 0;
int32_t _no_of_toy_Board = 0;
int32_t parental_gate_wrong = 0;
double parental_gate_locked_until = -1.0;

void resetGameState() {
  level_stack = 1;
  level_no = 1;
  train_toy = 0;
  is_trainview_complete = false;
  std::fill(std::begin(wagon_set_no), std::end(wagon_set_no), 0);
  Character_no = 0;
  isiphone5 = false;
  train_biggerSmaller = nullptr;
  train_correct_color = nullptr;
  train_correct_shape = nullptr;
  train_count_toys = nullptr;
  train_maikePair = nullptr;
  train_startwith_latter = nullptr;
  pattern_no_makepair = 0;
  _no_of_toy_Board = 0;
  parental_gate_wrong = 0;
  parental_gate_locked_until = -1.0;
}

// Computes the next count and leaves storing it to the caller. From 3 comes 4, but from 4 comes 1,
// not 0: the train that follows a full one already counts the toy just won.
int32_t advanceTrainToy(int32_t oldValue) {
  const int32_t next = oldValue + 1;
  return next == 5 ? 1 : next;
}

}  // namespace plumtoddle
