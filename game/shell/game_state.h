// The game-wide variables shared by the screens during one run of the app.
// They live from library load to unload (a second start-up keeps them); a
// new process, or resetGameState in tests, starts from the initial values.
#pragma once

#include <cstdint>

namespace engine {
class Layer;
}

namespace plumtoddle {

class Train_view;

extern int32_t level_stack;         // current stage 1..8
extern int32_t level_no;            // next step of the stage 1..5
extern int32_t train_toy;           // toys in the current train 0..4
extern bool is_trainview_complete;  // all four wagons coloured
extern int32_t wagon_set_no[500];   // entries 1..4: colours in colouring order
extern int32_t Character_no;        // character 1..3 riding on the engine
extern bool isiphone5;              // launched on a 568x320 or 1136x640 screen

// The embedded train layer of the current scene of each mini-game; not owned.
extern Train_view* train_biggerSmaller;
extern Train_view* train_correct_color;
extern Train_view* train_correct_shape;
extern Train_view* train_count_toys;
extern Train_view* train_maikePair;
extern Train_view* train_startwith_latter;

// Variables of single screens, kept here so that one reset covers them all.
extern int32_t pattern_no_makepair;  // Make_Pair's picture set 1..5, 0 at launch
extern int32_t _no_of_toy_Board;     // toys on the board (stored, so kept over restarts)
// The parental gate's wrong answers since its last pass or lock-out, and
// the clock time (Director::getTime) until which it stays locked.
extern int32_t parental_gate_wrong;
extern double parental_gate_locked_until;
// How many toys the board keeps; later placements are not stored.
inline constexpr int32_t kBoardToyCapacity = 1000;

// Back to the initial values (a fresh run of the app).
void resetGameState();

// The advance of train_toy when a toy is won: old + 1, except that 5 becomes 1.
int32_t advanceTrainToy(int32_t oldValue);

}  // namespace plumtoddle
