// A mini-game's spoken question: said in the game's language (the asset
// lookup picks the language's version of the file), only when sound is on,
// never during a scene transition, and not over itself while it still speaks.
#pragma once

#include <string>

namespace plumtoddle {

class PromptVoice {
 public:
  void setFile(std::string file) { file_ = std::move(file); }
  const std::string& file() const { return file_; }
  // Says the prompt; false when it was not said (no file, sound off, a
  // transition running, or the prompt still being said).
  bool speak();
  bool isSpeaking() const;

 private:
  std::string file_;
  int voice_ = 0;
};

}  // namespace plumtoddle
