// Every key of the stored settings, in one place.
#pragma once

#include <string>

namespace plumtoddle::keys {

inline constexpr const char* kTemp = "temp";                     // int, first-run marker
inline constexpr const char* kIsMusicOn = "is_music_on";         // bool, default true
inline constexpr const char* kSetLanguage = "set_language";      // int 1..11, 0 none
inline constexpr const char* kIsAppRated = "Is_App_Rated";       // bool
inline constexpr const char* kNoOfToyBoard = "no_of_toy_Board";  // int, toys placed on the board
inline constexpr const char* kAnalyticsOn = "analytics_on";      // bool, default true (the parents' corner)

// "image_toy_no[n]": picture of the toy riding in wagon n (1..4).
std::string imageToyNo(int n);
// "image_toy_onBoard[k]", "toy_onBoard_X[k]", "toy_onBoard_Y[k]": the k-th placed board toy.
std::string imageToyOnBoard(int k);
std::string toyOnBoardX(int k);
std::string toyOnBoardY(int k);

// True for every key the game itself stores (the indexed ones only with a
// number the game writes: 1..4 for the train, 1..kBoardToyCapacity for the
// board); the store keeps these first when a settings file is too full.
bool isGameKey(const std::string& key);

// Reads "is_music_on" (default true).
bool isMusicOn();
// Reads "analytics_on" (default true): off, no analytics event reaches the host.
bool isAnalyticsOn();
// Raises _no_of_toy_Board to the stored count of board toys, so that a
// relaunched game shows every toy again. A stored count over the toys
// actually stored (or the capacity), or below 0, is read as the nearest
// sound one and logged: never as a full board that keeps no more toys.
void restoreBoardCount();
// Removes "image_toy_no[1]".."image_toy_no[4]": the next train starts empty.
void removeTrainToys();
// Takes every toy off the board: the placed toys' keys removed, the count 0
// (stored and flushed).
void clearBoardToys();

}  // namespace plumtoddle::keys
