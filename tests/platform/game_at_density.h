// The game with its shipped assets on a screen of 1024 x 768 times
// `density` pixels: at 2 it takes the sharp (2x) pictures and draws its
// text as sharp, with the layout of 1024 x 768.
#pragma once

#include "tests/support/in_process_game.h"

namespace plumtoddle_test {

inline plumtoddle::testing::InProcessOptions gameAtDensity(int density) {
  plumtoddle::testing::InProcessOptions o;
  o.assetDir = PLUMTODDLE_ASSET_DIR;
  o.width = 1024 * density;
  o.height = 768 * density;
  return o;
}

}  // namespace plumtoddle_test
