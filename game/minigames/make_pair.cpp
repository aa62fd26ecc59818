#include "game/minigames/make_pair.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "game/minigames/item_sprites.h"
#include "game/parts/click_sound.h"
#include "game/parts/design_units.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"

namespace plumtoddle {

namespace {

constexpr const char* kBlankPicture = "Makepair_pattern_%d_Blank_%d.png";
constexpr const char* kPiecePicture = "Makepair_pattern_%d_Color_%d.png";
constexpr double kFirstX = 150.502182;
constexpr double kBlankY = 564;
constexpr double kPieceY = 400;
constexpr double kStep = 220;  // between neighbouring places of a row

// Where pieces and blanks wait until they are placed: far off screen.
constexpr double kOffScreenX = 512000;

}  // namespace

PLUMTODDLE_REGISTER_SCENE(Make_Pair);

std::unique_ptr<engine::Scene> Make_Pair::createScene() { return createSceneWith<Make_Pair>(); }

bool Make_Pair::rewardsEveryPair(int32_t stage) { return stage == 2 || stage == 3 || stage == 6; }

bool Make_Pair::init() {
  if (!frameInit()) return false;
  addTrainLayer(&train_maikePair);

  // The picture sets are taken in turn, 1..5 and round again.
  pattern_no_makepair = pattern_no_makepair == kPictureSets ? 1 : pattern_no_makepair + 1;
  addBackground("Makepair_pattern_1_bg.jpeg");
  n_ = kPairs;
  matched_ = 0;
  addTitle("Make Pair");
  setPrompt("Make_Pair");

  for (int i = 1; i <= n_; ++i) {
    blanks_[i] = addItemSprite(*this, numberedName(kBlankPicture, pattern_no_makepair, i), i, 100);
    pieces_[i] = addItemSprite(*this, numberedName(kPiecePicture, pattern_no_makepair, i), i, 500);
    blanks_[i]->setPosition(designPoint(kOffScreenX, 384));
    pieces_[i]->setPosition(designPoint(kOffScreenX, 384));
  }

  // Blanks in shuffled order along the upper row, pieces in number order
  // below them.
  const std::vector<int> order = shuffle(n_);
  const float step = static_cast<float>(static_cast<double>(scaleX()) * kStep);
  const engine::Vec2 firstBlank = designPoint(kFirstX, kBlankY);
  blanks_[order[0]]->setPosition(firstBlank);
  for (int j = 1; j < n_; ++j)
    blanks_[order[j]]->setPosition(blanks_[order[j - 1]]->getPositionX() + step, firstBlank.y);
  const engine::Vec2 firstPiece = designPoint(kFirstX, kPieceY);
  pieces_[1]->setPosition(firstPiece);
  for (int i = 2; i <= n_; ++i) pieces_[i]->setPosition(pieces_[i - 1]->getPositionX() + step, firstPiece.y);

  addProbe();
  addLevelButton();
  finishSetup(scenes::Make_Pair);
  return true;
}

bool Make_Pair::onTouchBegan(const engine::Touch& touch) {
  // One piece at a time: other fingers touch nothing while it is held.
  if (dragging_) return true;
  for (int i = 1; i <= n_; ++i) {
    // A piece already on its blank has vanished and cannot be picked up again.
    if (paired_[i] || !pieces_[i]->getBoundingBox().containsPoint(touch.location)) continue;
    home_ = pieces_[i]->getPosition();
    playClickSound();
    pieces_[i]->setPosition(touch.location);
    probe_->setPosition(touch.location);
    selected_ = i;
    dragging_ = true;
    held_touch_ = touch.id;
  }
  return true;
}

void Make_Pair::onTouchMoved(const engine::Touch& touch) {
  if (!dragging_ || touch.id != held_touch_) return;
  noteTouch();  // a child moving a piece is not stuck
  pieces_[selected_]->setPosition(touch.location);
  probe_->setPosition(touch.location);
}

void Make_Pair::onTouchEnded(const engine::Touch& touch) {
  if (!dragging_ || touch.id != held_touch_) return;
  dragging_ = false;
  // Only the blank of the piece's own number is tested; the probe around the
  // finger sets the tolerance.
  if (!probe_->getBoundingBox().intersectsRect(blanks_[selected_]->getBoundingBox())) {
    // Brought to another piece's place: a wrong pair. Let go elsewhere: no
    // answer at all.
    if (nearOtherBlank()) wrongTouch();
    pieces_[selected_]->setPosition(home_);
    return;
  }
  pairMade();
}

// The held piece's touch will never end (input went off, the app went to
// the background): the piece goes home instead of staying where it was.
void Make_Pair::onClaimedTouchCancelled(const engine::Touch& touch) {
  MiniGameFrame::onClaimedTouchCancelled(touch);
  if (!dragging_ || touch.id != held_touch_) return;
  dragging_ = false;
  pieces_[selected_]->setPosition(home_);
}

bool Make_Pair::nearOtherBlank() const {
  for (int i = 1; i <= n_; ++i)
    if (i != selected_ && !paired_[i] && probe_->getBoundingBox().intersectsRect(blanks_[i]->getBoundingBox()))
      return true;
  return false;
}

void Make_Pair::pairMade() {
  engine::Sprite* piece = pieces_[selected_];
  engine::Sprite* blank = blanks_[selected_];
  paired_[selected_] = true;
  celebrateAt(blank->getPosition());
  switchInputOff();
  ++matched_;

  const std::string picture = numberedName(kPiecePicture, pattern_no_makepair, selected_);
  if (rewardsEveryPair(level_stack)) rewardPair(picture, piece);
  if (matched_ == n_) endGame(picture, piece);
  vanish(piece, blank);
}

// The per-pair toy: the train leaves when it is full, otherwise the game
// goes on.
void Make_Pair::rewardPair(const std::string& picture, engine::Sprite* piece) {
  if (advanceToy() == 4) departTrain();
  storeToyPicture(picture);
  showToyOnTrain(piece);
}

// The toy for the finished game; the hand-over is decided after the toy is
// shown.
void Make_Pair::endGame(const std::string& picture, engine::Sprite* piece) {
  advanceToy();
  storeToyPicture(picture);
  showToyOnTrain(piece);
  if (train_toy == 4)
    departTrain();
  else
    handOverAfterOneSecond();
}

// The piece slides onto its blank; both dance and shrink away. Input comes
// back when the piece is gone.
void Make_Pair::vanish(engine::Sprite* piece, engine::Sprite* blank) {
  piece->runAction(
      engine::Spawn::create(engine::MoveTo::create(0.5, blank->getPosition()),
                            engine::Sequence::create(solvedAnimation(false), engine::ScaleTo::create(0.8, 0.0f),
                                                     engine::CallFunc::create([this] { set_touch_enable(); }))));
  blank->runAction(engine::Sequence::create(solvedAnimation(false), engine::ScaleTo::create(0.8, 0.0f)));
}

}  // namespace plumtoddle
