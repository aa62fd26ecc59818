// The exit question drawn by the game itself, over whatever screen is
// running: a panel in the game's style with the question, a green play
// button (keep playing) and a red cross (quit), each with a word under it
// for the grown-up. The game goes on moving beneath it; it takes every
// touch while it is up, and the back key answers "no". No window system
// dialog is needed, so it shows wherever the game shows (even headless).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace app {

class ExitQuestion {
 public:
  static constexpr const char* kLayerClass = "Exit_question";
  static constexpr const char* kPanel = "popup.png";
  static constexpr const char* kPlayOn = "Setting_Play-Button.png";
  static constexpr const char* kQuit = "PopUp_Close.png";
  static constexpr const char* kFont = "Marker Felt.ttf";

  ExitQuestion();
  ~ExitQuestion();
  ExitQuestion(const ExitQuestion&) = delete;
  ExitQuestion& operator=(const ExitQuestion&) = delete;

  // Shows `question` over the running scene; `answer` is called once, with
  // true for quit. Ignored while a question is up, when no scene runs, and
  // in the frame in which the back key closed one (the screen beneath may
  // ask again on that same back key).
  void ask(const std::string& question, std::function<void(bool quit)> answer);
  bool isOpen() const;

 private:
  struct State;
  std::shared_ptr<State> state_;  // shared with the layer, which may outlive or predecease this
};

}  // namespace app
