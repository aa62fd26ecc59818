// What the project's testers know of the game's screens, once: the bot that
// plays the game through and the monkey that touches it at random both read
// the running scene against this table.
#pragma once

#include <string_view>

#include "game/shell/scene_names.h"

namespace plumtoddle::screen_map {

// The picture of the button that leaves a screen, and where the back key
// leads from it.
struct WayOut {
  const char* scene;
  const char* button;  // nullptr: none (the title screen's back key asks to quit)
  const char* backLeadsTo;
};
inline constexpr const char* kLevelButton = "Setting_Menu.png";
inline constexpr const char* kHomeButton = "Setting_Home.png";
inline constexpr WayOut kWaysOut[] = {
    {scenes::Main_Screen, nullptr, nullptr},
    {scenes::Level_Screen, kHomeButton, scenes::Main_Screen},
    {scenes::Train_view, kLevelButton, scenes::Level_Screen},
    {scenes::Level, nullptr, scenes::Level_Screen},
    {scenes::Count_toys, kLevelButton, scenes::Level_Screen},
    {scenes::Bigger_smaller, kLevelButton, scenes::Level_Screen},
    {scenes::Make_Pair, kLevelButton, scenes::Level_Screen},
    {scenes::Correct_Color, kLevelButton, scenes::Level_Screen},
    {scenes::Correct_shape, kLevelButton, scenes::Level_Screen},
    {scenes::StartWith_Latter, kLevelButton, scenes::Level_Screen},
    {scenes::Board_view, kLevelButton, scenes::Level_Screen},
};

// True for the picture of a button that leaves its screen.
constexpr bool isWayOutButton(std::string_view picture) {
  for (const WayOut& w : kWaysOut)
    if (w.button && picture == w.button) return true;
  return false;
}

// What the game takes as a drag, by the pictures' name prefixes: colours
// onto the hub's white wagons, pieces onto their blanks (told apart by
// "_Color_" and "_Blank_"), the offered toys onto the board.
struct DragRule {
  const char* scene;
  std::string_view source, goal;
};
inline constexpr DragRule kHubColours{scenes::Train_view, "TrainView_Color_Wagon_Small_", "TrainView_White_wagon.png"};
inline constexpr DragRule kPairPieces{scenes::Make_Pair, "Makepair_pattern_", "Makepair_pattern_"};
inline constexpr DragRule kBoardToys{scenes::Board_view, "Board_view_Toy_", "Board_View_Board.png"};
inline constexpr DragRule kDragRules[] = {kHubColours, kPairPieces, kBoardToys};

// Layers laid over a scene that a tester treats as a screen of their own.
inline constexpr const char* kOverlays[] = {scenes::PlayArea_Enter_Loading, scenes::LanguageSelection};

}  // namespace plumtoddle::screen_map
