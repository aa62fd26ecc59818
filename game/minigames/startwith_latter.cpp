/*
 * Runs one round of matching a toy to a randomly drawn letter. The letter is drawn first in init,
 * and the title, the spoken prompt and the big letter all follow from it; the toys are then
 * shuffled over the slots. A touch compares a toy's tag with letter_: a match goes to answer,
 * which celebrates and switches input off, and a mismatch only wobbles the toy. A toy's opacity
 * doubles as its state, so a touch counts only on toys at kOpen.
 */
#include "game/minigames/startwith_latter.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "game/minigames/item_sprites.h"
#include "game/parts/design_units.h"
#include "game/parts/outlined_text.h"
#include "game/parts/translations.h"
#include "game/parts/wobble.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"

namespace plumtoddle {

namespace {

constexpr DesignSlot kSlots[StartWith_Latter::kToys] = {{300, 400}, {500, 400}, {700, 400}};
constexpr const char* kToyPicture = "Start_with_latter_Toy_%d.png";

}  // namespace

PLUMTODDLE_REGISTER_SCENE(StartWith_Latter);

std::unique_ptr<engine::Scene> StartWith_Latter::createScene() { return createSceneWith<StartWith_Latter>(); }

// A number outside 1..3 gives the bare stem with its trailing space; addBigLetter relies on this
// to cut the letter out.
std::string StartWith_Latter::prompt(int32_t letter) {
  static constexpr char kLetters[] = {'B', 'C', 'D'};
  std::string text = "Start With Letter ";
  if (letter >= 1 && letter <= kToys) text += kLetters[letter - 1];
  return text;
}

bool StartWith_Latter::init() {
  if (!frameInit()) return false;
  addTrainLayer(&train_startwith_latter);
  addBackground("Start_With_Letter_view_bg.jpeg");

  // The remainder is 0..2, so adding 1 keeps the letter in the 1..3 that prompt accepts.
  letter_ = static_cast<int32_t>(randomValue() % 3u) + 1;
  n_ = kToys;
  addTitle(prompt(0));
  titleLabel_->setString(prompt(letter_));
  setPrompt(numberedName("StartWith_Latter_%d", letter_));
  addBigLetter();

  addBoxedToys(*this, n_, kToyPicture, kSlots[0], boxes_, toys_);
  placeBoxedInSlots(boxes_, toys_, shuffle(n_), kSlots);

  addProbe();
  addLevelButton();
  finishSetup(scenes::StartWith_Latter);
  return true;
}

// The letter as the translation table writes it in the game's language
// (the English letter when the table has none).
void StartWith_Latter::addBigLetter() {
  const std::string id = numberedName("Letter_%d", letter_);
  std::string text = Translations::current().shown(id, languageCode(gameLanguageNumber()));
  // For letter 2, dropping the 18 characters of the stem from "Start With Letter C" leaves "C".
  if (text.empty()) text = prompt(letter_).substr(prompt(0).size());
  const OutlinedText letter = addOutlinedText(*this, text, kLetterSize, kLetterX, kLetterY, 500);
  bigLetterNode_ = letter.node;
  bigLetter_ = letter.fill;
  if (const TranslationEntry* entry = Translations::current().find(id)) letterVoice_.setFile(entry->file);
}

bool StartWith_Latter::onTouchBegan(const engine::Touch& touch) {
  // Touching the letter is neither right nor wrong; the toys are still tested afterwards.
  if (bigLetterNode_ && bigLetterNode_->getBoundingBox().containsPoint(touch.location)) letterVoice_.speak();
  bool right = false, wrong = false;
  for (int i = 1; i <= n_; ++i) {
    engine::Sprite* toy = toys_[i];
    if (toy->getOpacity() != kOpen || !toy->getBoundingBox().containsPoint(touch.location)) continue;
    if (toy->getTag() == letter_) {
      right = true;
      answer(i);
    } else {
      wrong = true;
      wobbleSideways(toy);
    }
  }
  // Counted once after the loop, so a touch where a right and a wrong toy overlap is not a wrong
  // touch.
  if (wrong && !right) wrongTouch();
  return true;
}

void StartWith_Latter::answer(int toy) {
  engine::Sprite* sprite = toys_[toy];
  celebrateAt(sprite->getPosition());
  switchInputOff();
  sprite->setOpacity(kSolved);
  toyReward(numberedName(kToyPicture, toy), sprite);
  sprite->runAction(solvedAnimation());
}

// A wrong toy shakes its head (a tilt left and right, never the full turn
// of a right answer) with a hop to the side, then three small hops back; it
// keeps the scale it shrank to and stays touchable.
void StartWith_Latter::wobbleSideways(engine::Sprite* toy) {
  // The tilts add up to -12 + 24 - 12 = 0 within 0.5 s, so the toy ends at the angle it had, in
  // step with the scaling and first hop.
  auto shake = engine::Sequence::create(engine::RotateBy::create(0.125, -12.0f), engine::RotateBy::create(0.25, 24.0f),
                                        engine::RotateBy::create(0.125, -12.0f));
  // ScaleTo sets an absolute scale, so repeated wrong touches do not shrink the toy further.
  toy->runAction(engine::Sequence::create(
      engine::Spawn::create(std::move(shake), engine::ScaleTo::create(0.5, averageScaleTimes(0.8)),
                            designJump(0.5, 10, 0, 10.0f, 1)),
      designJump(0.5, -10, 0, -10.0f, 3)));
}

}  // namespace plumtoddle
