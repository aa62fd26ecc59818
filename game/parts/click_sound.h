// The click sound every button plays: "Tap.mp3" once when sound is on.
#pragma once

#include <string>

namespace plumtoddle {

// Plays `file` once with the game's effect parameters (no loop, pitch 1.0,
// pan 0.0, gain 1.0), without reading the sound setting.
void playEffectOnce(const std::string& file);
// The same for a voice: the music ducks while it speaks.
void playVoiceOnce(const std::string& file);
// The click-sound rule: plays "Tap.mp3" once if "is_music_on" (default true).
void playClickSound();

}  // namespace plumtoddle
