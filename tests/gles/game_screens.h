// The game's own screens set up at a fixed moment on whatever picture and
// text services a renderer comes with: the same scene, clock and random
// draws every time, so two renderers (or two runs) draw the same frame.
// Used by the comparison with the desktop renderer and by bench/gles_bench.
#pragma once

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/services.h"

namespace gles_cases {

struct GameScreen {
  const char* name;
  double seconds;  // how long it runs before it is drawn (its entrance played)
  engine::TransitionType transition = engine::TransitionType::None;
  int width = 1024, height = 768;
  // The scene's name, with "_transition" and a width other than 1024 added.
  std::string label() const;
};

// The title, the character select, the hub, every learning game of the
// stage table, the board, a radial sweep half-way, and the first game on a
// 2048 x 1536 screen.
const std::vector<GameScreen>& gameScreens();

// Launches the game on these services (silent sound, a recording host) and
// runs `screen` to its moment. The services must outlive endGameScreens().
void stageGameScreen(const GameScreen& screen, engine::TextureSource& textures, engine::FontRenderer& fonts);
// Ends the game and leaves the director without services.
void endGameScreens();

}  // namespace gles_cases
