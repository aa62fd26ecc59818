// The class name of every screen and overlay layer, once: the registry
// files each screen under it, screens open each other by it, the stage
// table lists the mini-games by it, and the bot and the monkey read the
// running scene's class against it. The constant is named as the class.
#pragma once

namespace plumtoddle::scenes {

// Menus
inline constexpr const char* Main_Screen = "Main_Screen";
inline constexpr const char* Level_Screen = "Level_Screen";
inline constexpr const char* LanguageSelection = "LanguageSelection";    // layer over the title
inline constexpr const char* Baby_setting_panel = "Baby_setting_panel";  // layer over the title

// The stage flow
inline constexpr const char* Level = "Level";
inline constexpr const char* Train_view = "Train_view";
inline constexpr const char* PlayArea_Enter_Loading = "PlayArea_Enter_Loading";  // layer over Level

// Mini-games and the board
inline constexpr const char* Count_toys = "Count_toys";
inline constexpr const char* Bigger_smaller = "Bigger_smaller";
inline constexpr const char* Make_Pair = "Make_Pair";
inline constexpr const char* Correct_Color = "Correct_Color";
inline constexpr const char* Correct_shape = "Correct_shape";
inline constexpr const char* StartWith_Latter = "StartWith_Latter";
inline constexpr const char* Board_view = "Board_view";

// The first scene: the title screen; a program built without it (a test
// that replaces screens) starts on the earliest screen of the play it has.
inline constexpr const char* kFirstScenes[] = {Main_Screen, Level_Screen, Train_view};

}  // namespace plumtoddle::scenes
