/*
 * Carries a mini-game from set-up to hand-over: a game's init() calls the set-up steps, its touch
 * handling calls the celebration and reward steps, and GoTo_PlayArea() opens the next scene.
 * Set-up order matters where one step reads what another left: addTitle() makes the label that
 * setPrompt() fills, and finishSetup() looks at both the title box and the voice file. After a
 * right answer train_toy links the reward steps, as the key of the stored picture and the number
 * of the wagon toy. A scene may lack a train or a title, so those pointers are tested before use.
 */
#include "game/minigames/frame.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/store.h"
#include "game/flow/train_view.h"
#include "game/parts/click_sound.h"
#include "game/parts/design_units.h"
#include "game/parts/menu_button.h"
#include "game/parts/probe.h"
#include "game/parts/translations.h"
#include "game/parts/wobble.h"
#include "game/shell/admob_helper.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

namespace {

// Hears touches on the title box for the frame and never claims them, so
// the game under it sees every touch as if this were not there.
class TitleTouchArea : public engine::Layer {
 public:
  explicit TitleTouchArea(MiniGameFrame& frame) : frame_(frame) {
    init();
    setTouchEnabled(true);
  }
  bool onTouchBegan(const engine::Touch& touch) override {
    frame_.noteTouch();
    if (frame_.titleBoxContains(touch.location)) frame_.speakPrompt();
    return false;
  }

 private:
  MiniGameFrame& frame_;
};

}  // namespace

// ---- operations every mini-game offers

void MiniGameFrame::level_clicked(engine::Node*) { leaveByLevelButton(); }

void MiniGameFrame::set_touch_enable() { engine::Director::get().setInputEnabled(true); }

void MiniGameFrame::GoTo_PlayArea() { openScene(scenes::Level); }

bool MiniGameFrame::checkInList(const std::vector<int>& list, int value) {
  for (int entry : list)
    if (entry == value) return true;
  return false;
}

// Celebrates at the point held in celebration_, so a caller sets that first, as celebrateAt()
// does.
void MiniGameFrame::partice(float) {
  celebration_.run(*this);
  if (train_) train_->cheerRider();
}

bool MiniGameFrame::onTouchBegan(const engine::Touch&) { return true; }
void MiniGameFrame::onKeyReleased(int keyCode) { leaveByBackKey(keyCode); }
void MiniGameFrame::onTouchMoved(const engine::Touch&) {}
void MiniGameFrame::onTouchEnded(const engine::Touch&) {}

// ---- set-up steps

bool MiniGameFrame::frameInit() { return engine::Layer::init(); }

MiniGameFrame::~MiniGameFrame() {
  // The name is cleared only while it still points at this scene's train. If the next scene was
  // built before this one is destroyed, the name already points at the newer train and has to
  // stay.
  if (trainName_ && *trainName_ == train_) *trainName_ = nullptr;
}

void MiniGameFrame::addTrainLayer(Train_view** gameWideName) {
  trainName_ = gameWideName;
  if (auto train = createLayerWith<Train_view>()) {
    train->setPosition(0, 0);
    train_ = addChild(std::move(train), 50000);
  }
  if (trainName_) *trainName_ = train_;
}

engine::Sprite* MiniGameFrame::addBackground(const std::string& file) {
  background_ = addChild(windowScaledSprite(file, 512, 384), 0);
  return background_;
}

void MiniGameFrame::addTitle(const std::string& text) {
  applyGameLanguage();
  titleBox_ = addChild(windowScaledSprite("Correct_shape_Name_box.png", 512, 700), 0);

  auto label =
      engine::Label::create(text, "Marker Felt.ttf", 30, engine::Label::HAlign::Center, engine::Label::VAlign::Top);
  label->setTextColor({255, 0, 0});
  windowScale(*label);
  label->setPosition(designPoint(512, 700));
  titleLabel_ = addChild(std::move(label), 0);
  // The speaker on the box's right end shows that the box speaks.
  titleSpeaker_ = addChild(windowScaledSprite(kSpeakerPicture, 748, 700), 0);
  addChild(std::make_unique<TitleTouchArea>(*this), 0);
}

// An id without text keeps the title set by addTitle(), and an id without an entry keeps the
// earlier voice file. Fitting comes after the new string because it measures the label. A game
// calls this before finishSetup(), which schedules the first speaking only when a file is set.
void MiniGameFrame::setPrompt(const std::string& id) {
  const Translations& table = Translations::current();
  const std::string text = table.shown(id, languageCode(gameLanguageNumber()));
  if (titleLabel_ && !text.empty()) titleLabel_->setString(text);
  fitTitleInBox();
  if (const TranslationEntry* entry = table.find(id)) prompt_.setFile(entry->file);
}

bool MiniGameFrame::titleBoxContains(engine::Vec2 point) const {
  return (titleBox_ && titleBox_->getBoundingBox().containsPoint(point)) ||
         (titleSpeaker_ && titleSpeaker_->getBoundingBox().containsPoint(point));
}

// A long text in a wide script is shrunk, keeping its proportions, until it
// stands inside the box's white field with a margin at either end, clear of
// the rim.
void MiniGameFrame::fitTitleInBox() {
  if (!titleLabel_ || !titleBox_) return;
  // Measuring starts from window scale, so a short title that follows a long one doesn't inherit
  // its shrinking.
  windowScale(*titleLabel_);
  const float room = (kTitleFieldWidth - 2.0f * kTitleMargin) * scaleX();
  const float width = titleLabel_->getBoundingBox().size.width;
  if (width > room && width > 0.0f && room > 0.0f) {
    // With scaleX() at 1 the room is 424 - 2 * 22 = 380, so a title 475 wide gets f = 0.8 on both
    // axes.
    const float f = room / width;
    titleLabel_->setScale(titleLabel_->getScaleX() * f, titleLabel_->getScaleY() * f);
  }
}

// Said once, when the scene has run for a moment with no transition going
// on, unless the game was answered first.
void MiniGameFrame::speakWhenSettled() {
  auto settled = std::make_shared<float>(0.0f);
  scheduleUpdate(
      [this, settled](float dt) {
        if (engine::Director::get().isInTransition()) {
          *settled = 0.0f;
          return;
        }
        *settled += dt;
        // The small allowance absorbs float rounding in the summed steps, so a total a hair under
        // 0.5 doesn't wait for another frame.
        if (*settled + 1e-4f < kPromptSettleSeconds) return;
        unschedule("prompt");
        if (!celebration_.lastParticles) prompt_.speak();
      },
      "prompt");
}

void MiniGameFrame::addProbe(int zOrder) { probe_ = addChild(hiddenProbe(512, 384), zOrder); }

void MiniGameFrame::addLevelButton() {
  const MenuButton button = placeLevelButton(*this, [this](engine::Node* sender) { level_clicked(sender); });
  levelItem_ = button.item;
  levelMenu_ = button.menu;
}

// Comes last, because the two tests read what setPrompt() and addTitle() left. A game without a
// title gets no help, since the help pulses the title.
void MiniGameFrame::finishSetup(const char* analyticsName) {
  AdmobHelper::SET_GAME_ANALITICS_DATA(analyticsName, "init()", 1);
  enablePlayInput(*this);
  if (!prompt_.file().empty()) speakWhenSettled();
  if (titleBox_) startHelp();
}

void MiniGameFrame::startHelp() {
  StuckHelp::Hooks hooks;
  hooks.speakQuestion = [this] { return prompt_.speak(); };
  hooks.pulseTitle = [this] { pulseTitle(); };
  hooks.later = [this](float delay, std::function<void()> fn) {
    scheduleOnce([fn = std::move(fn)](float) { fn(); }, delay, "help question");
  };
  help_.setHooks(std::move(hooks));
  scheduleUpdate([this](float dt) { help_.update(dt); }, "help");
}

// The box, its speaker and its text swell a little and settle back, together.
void MiniGameFrame::pulseTitle() {
  for (engine::Node* node : {static_cast<engine::Node*>(titleBox_), static_cast<engine::Node*>(titleLabel_),
                             static_cast<engine::Node*>(titleSpeaker_)}) {
    if (!node) continue;
    const float sx = node->getScaleX(), sy = node->getScaleY();
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.25, sx * 1.08f, sy * 1.08f),
                                             engine::ScaleTo::create(0.35, sx, sy)));
  }
}

// ---- helpers

uint32_t MiniGameFrame::randomValue() { return engine::Director::get().random().next(); }

// Draws are reduced to 1..count and repeats are thrown away. With count 4 and {3, 1} so far, a
// draw of 6 gives 6 % 4 + 1 = 3 and is dropped, while 9 gives 2 and is kept. The number of draws
// therefore varies, and each one moves the shared random source on. A count of zero or less gives
// an empty list.
std::vector<int> MiniGameFrame::shuffle(int count) {
  std::vector<int> list;
  if (count <= 0) return list;
  while (static_cast<int>(list.size()) < count) {
    const int r = static_cast<int>(randomValue() % static_cast<uint32_t>(count)) + 1;
    if (!checkInList(list, r)) list.push_back(r);
  }
  return list;
}

void MiniGameFrame::celebrateAt(engine::Vec2 point) {
  help_.rightTouch();
  celebration_.point = point;
  partice(0.0f);
}

// The switch belongs to the director, not to this scene, so it stays off until something turns it
// on again. solvedAnimation() does so by default; a caller that passes false has to do it itself,
// as Make_Pair::vanish() does.
void MiniGameFrame::switchInputOff() { engine::Director::get().setInputEnabled(false); }

// ---- the toy reward

void MiniGameFrame::toyReward(const std::string& picture, engine::Sprite* item) {
  // Advancing comes first because storeToyPicture() and showToyOnTrain() both read train_toy. The
  // ending can be started before those two, as it waits a second before anything moves or changes.
  if (advanceToy() == 4)
    departTrain();
  else
    handOverAfterOneSecond();
  storeToyPicture(picture);
  showToyOnTrain(item);
}

int32_t MiniGameFrame::advanceToy() {
  train_toy = advanceTrainToy(train_toy);
  return train_toy;
}

void MiniGameFrame::departTrain() {
  help_.answered();
  engine::ColorLayer* container = train_ ? train_->trainContainer() : nullptr;
  if (!container) {  // no train to drive off: hand over all the same
    handOverAfterOneSecond();
    return;
  }
  // One second of waiting and five of driving put the scene change six seconds after the answer.
  // GoTo_PlayArea() is virtual, so a game's own override decides where this leads.
  container->runAction(engine::Sequence::create(engine::DelayTime::create(1.0),
                                                engine::MoveTo::create(5.0, {-1100.0f, 0.0f}),
                                                engine::CallFunc::create([this] { GoTo_PlayArea(); })));
}

void MiniGameFrame::handOverAfterOneSecond() {
  help_.answered();
  runAction(
      engine::Sequence::create(engine::DelayTime::create(1.0), engine::CallFunc::create([this] { GoTo_PlayArea(); })));
}

void MiniGameFrame::storeToyPicture(const std::string& picture) {
  engine::Store& store = engine::Director::get().store();
  store.setString(keys::imageToyNo(train_toy), picture);
  store.flush();
}

// Does nothing without a train or an item, or when train_toy is outside 1..4.
void MiniGameFrame::showToyOnTrain(engine::Sprite* item) {
  if (!train_ || !item || train_toy < 1 || train_toy > 4) return;
  engine::Sprite* toy = train_->wagonToy(train_toy);
  if (!toy) return;
  toy->setVisible(true);
  toy->setTexture(item->getTexture());
}

// The first hop ends 10 design units up and the second step comes 10 down, so the item finishes at
// the height where it began, at 0.8 of the average scale. The steps are gathered in a vector
// because the last one is optional.
std::unique_ptr<engine::Action> MiniGameFrame::solvedAnimation(bool endWithTouchEnable) {
  std::vector<engine::ActionPtr> steps;
  steps.push_back(engine::Spawn::create(engine::RotateBy::create(0.5, 360.0f),
                                        engine::ScaleTo::create(0.5, averageScaleTimes(0.8)),
                                        designJump(0.5, 0, 10, 10, 1)));
  steps.push_back(designJump(0.5, 0, -10, -10, 3));
  if (endWithTouchEnable) steps.push_back(engine::CallFunc::create([this] { set_touch_enable(); }));
  return engine::Sequence::create(std::move(steps));
}

// ---- the pick-the-item game

}  // namespace plumtoddle
