// The frame every mini-game scene is built on: set-up steps, the embedded
// train, the level button, the back key, input gating, the celebration, the
// shuffle and the toy reward. A game calls the set-up steps in its own order
// and adds only what is its own.
//
// A game's set-up, in the frame's order (a game inserts its own steps, mostly
// between addTitle and addProbe, random draws also between the steps):
//
//   if (!frameInit()) return false;
//   addTrainLayer(&train_count_toys);         // not Board_view
//   addBackground("TrainView_Train_view_Bg.jpeg");
//   addTitle("Count The Toys");               // not Board_view
//   setPrompt("Count_toys");                  // the title's text and voice by
//                                             // the translation table's id
//   ... the game's own items ...
//   addProbe();
//   addLevelButton();
//   finishSetup(scenes::Count_toys);
//   return true;
//
// The scene factory is the shell's createSceneWith<Game>(); every game's .cpp
// registers it with PLUMTODDLE_REGISTER_SCENE(Game).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"  // Sprite and Label
#include "game/minigames/stuck_help.h"
#include "game/parts/celebration.h"
#include "game/parts/prompt_voice.h"
#include "game/shell/scene_names.h"

namespace plumtoddle {

class Train_view;

class MiniGameFrame : public engine::Layer {
 public:
  ~MiniGameFrame() override;
  // ---- operations every mini-game offers
  void level_clicked(engine::Node* sender);
  void set_touch_enable();
  // Opens a new progression dispatcher scene (Board_view: the train hub).
  virtual void GoTo_PlayArea();
  static bool checkInList(const std::vector<int>& list, int value);
  // The celebration at the celebration point (celebration_.point).
  void partice(float unused);
  // Frame version: claims every touch and does nothing else.
  bool onTouchBegan(const engine::Touch& touch) override;
  void onKeyReleased(int keyCode) override;                // back key -> character select
  void onTouchMoved(const engine::Touch& touch) override;  // frame: nothing
  void onTouchEnded(const engine::Touch& touch) override;  // frame: nothing

  // The scene has settled this long before the question is first said.
  static constexpr float kPromptSettleSeconds = 0.5f;
  // Speaks the question now unless it cannot be said (see PromptVoice).
  bool speakPrompt() { return prompt_.speak(); }
  const PromptVoice& prompt() const { return prompt_; }
  // The title box or its speaker picture: touching either says the question.
  bool titleBoxContains(engine::Vec2 point) const;
  // Any touch the scene sees (the title's listener hears them all).
  void noteTouch() { help_.touched(); }
  const StuckHelp& help() const { return help_; }

  // The title box's white inner field, where the title stands, in the box
  // picture's units (the rim around it is 18 units wide at the ends), and
  // what the title keeps clear of its ends.
  static constexpr float kTitleFieldWidth = 424.0f, kTitleFieldHeight = 52.0f;
  static constexpr float kTitleFieldCentreDy = -2.0f;  // below the box's centre
  static constexpr float kTitleMargin = 22.0f;
  static constexpr const char* kSpeakerPicture = "Title_speaker.png";

 protected:
  // ---- set-up steps, in the frame's order
  // The engine's layer set-up.
  bool frameInit();
  // The embedded train layer at (0, 0), z-order 50000. A game whose
  // callers know its train by a game-wide name passes that name: it points at
  // this scene's train while the scene lives and is null once it is gone.
  void addTrainLayer(Train_view** gameWideName = nullptr);
  // The background at (512, 384), window-scaled, z-order 0.
  engine::Sprite* addBackground(const std::string& file);
  // The title box and red 30-point label at (512, 700), z-order 0, in the
  // game's language's font. A game whose title depends on its target
  // changes the text later, by setPrompt.
  void addTitle(const std::string& text);
  // The title's text and spoken question: the translation table's entry `id`
  // in the game's language (the title keeps its text when the table has no
  // such entry), shrunk when needed to fit inside the title box. The
  // question is said once when the scene has settled, and again whenever the
  // title box is touched (that touch is never claimed, so it answers nothing
  // and blocks nothing).
  void setPrompt(const std::string& id);
  // The hidden probe "Setting_Rate-Us.png" at half window scale.
  void addProbe(int zOrder = 500);
  // The level button at (80.303284, 687.69812), z-order 500.
  void addLevelButton();
  // The end of set-up: analytics, touch listener, key input, input dispatch on.
  void finishSetup(const char* analyticsName);

  // One 32-bit draw of the game's random source (reduce it by AND or by the
  // unsigned remainder, as the game's rule says).
  static uint32_t randomValue();
  // The rejection shuffle: a random order of the numbers 1..count, each draw
  // (random mod count) + 1 kept unless checkInList already finds it.
  std::vector<int> shuffle(int count);
  // Celebrates at `point`.
  void celebrateAt(engine::Vec2 point);
  // Switches the engine's input dispatch off (the answer is being animated).
  static void switchInputOff();
  // A touch on something that is not the answer: the help for a stuck child.
  void wrongTouch() { help_.wrongTouch(); }

  // ---- the toy reward and its steps (Make_Pair uses the steps in its own order)
  // The whole reward: advance, departure or hand-over, store, show.
  void toyReward(const std::string& picture, engine::Sprite* item);
  int32_t advanceToy();                              // train_toy advanced; returns it
  void departTrain();                                // wait 1, drive off in 5, GoTo_PlayArea
  void handOverAfterOneSecond();                     // wait 1, GoTo_PlayArea
  void storeToyPicture(const std::string& picture);  // "image_toy_no[train_toy]" := picture, flush
  void showToyOnTrain(engine::Sprite* item);         // wagon toy train_toy shows item's texture

  // The standard right-answer animation (for 0.5 s together: spin by 360,
  // scale to avg * 0.8 and a hop of 10 units; then three small hops down in
  // 0.5 s), ending with set_touch_enable when asked: 1.0 s.
  std::unique_ptr<engine::Action> solvedAnimation(bool endWithTouchEnable = true);

  Train_view* trainLayer() const { return train_; }

  // Item state in the sprite's opacity: touchable, solved, closed.
  static constexpr uint8_t kOpen = 255, kSolved = 254, kClosed = 150;

  engine::Sprite* background_ = nullptr;
  engine::Sprite* probe_ = nullptr;
  engine::Sprite* titleBox_ = nullptr;
  engine::Label* titleLabel_ = nullptr;
  engine::Sprite* titleSpeaker_ = nullptr;
  engine::MenuItemImage* levelItem_ = nullptr;
  engine::Menu* levelMenu_ = nullptr;
  Celebration celebration_;

 private:
  void fitTitleInBox();
  void speakWhenSettled();
  void startHelp();
  void pulseTitle();
  Train_view* train_ = nullptr;
  Train_view** trainName_ = nullptr;
  PromptVoice prompt_;
  StuckHelp help_;
};

}  // namespace plumtoddle
