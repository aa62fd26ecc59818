/*
 * Builds a modal layer over the running scene that asks sums and runs a stored callback once they
 * are answered. The file-level pointer g_open marks the gate now up, while the wrong-answer count
 * and the lock time are globals that outlast a single gate. A key tap goes to the GateChallenge,
 * and its outcome decides between redrawing the text, passing, or closing with one more wrong
 * answer counted.
 */
#include "game/parts/parental_gate.h"

#include "engine/director.h"
#include "engine/log.h"
#include "game/parts/click_sound.h"
#include "game/parts/design_units.h"
#include "game/parts/grownup_notice.h"
#include "game/parts/grownup_overlay.h"
#include "game/parts/translations.h"
#include "game/shell/game_state.h"

namespace plumtoddle {

namespace {

// At most one gate at a time: a second button pressed through the first
// gate's opening frame must not stack another.
ParentalGate* g_open = nullptr;

std::string numberWord(int n) { return gameLabel("gate_number_" + std::to_string(n)); }

}  // namespace

// The end time itself is already unlocked: a lock set at time 100 holds while the clock reads
// below 160.
bool ParentalGate::isLocked() { return engine::Director::get().getTime() < parental_gate_locked_until; }

// When nullptr comes back, `onPass` is dropped without being called. The gate is built completely
// before the scene takes it, and g_open is set only then.
ParentalGate* ParentalGate::open(std::function<void()> onPass) {
  auto& director = engine::Director::get();
  engine::Scene* scene = director.getRunningScene();
  if (!scene || g_open) return nullptr;
  if (isLocked()) {
    GrownupNotice::show(kLockedPicture, gameLabel("gate_locked"));
    return nullptr;
  }
  auto gate = std::make_unique<ParentalGate>();
  gate->onPass_ = std::move(onPass);
  gate->build();
  g_open = scene->addChild(std::move(gate), kGrownupOverlayZ);
  return g_open;
}

ParentalGate::~ParentalGate() {
  if (g_open == this) g_open = nullptr;
}

void ParentalGate::build() {
  init();
  // Must come before showSum() and any tap, which dereference the optional unchecked.
  challenge_.emplace([] { return engine::Director::get().random().next(); });
  addVeilAndPanel(*this, 0.9f);
  addGrownupText(*this, gameLabel("gate_title"), 40, 512, 640);
  question_ = addGrownupText(*this, "", 36, 512, 562);
  addGrownupText(*this, gameLabel("gate_hint"), 26, 512, 488);
  entered_ = addGrownupText(*this, "", 64, 512, 400);
  progress_ = addGrownupText(*this, "", 24, 512, 140);

  auto menu = engine::Menu::create();
  menu->setPosition({0, 0});
  for (int i = 0; i < GateChallenge::kKeys; ++i) {
    auto* item = menu->addItem(
        engine::MenuItemImage::create(kKeyPicture, kKeyPicture, [this, i](engine::Node*) { keyTapped(i); }));
    // Four keys stand at x = 302, 442, 582 and 722, centred on 512 like the text lines.
    item->setPosition(designPoint(302 + 140 * i, 260));
    item->setScale(averageScale());
    const engine::Size size = item->getContentSize();
    auto digit =
        engine::Label::create("", kGrownupFont, 60, engine::Label::HAlign::Center, engine::Label::VAlign::Center);
    digit->setTextColor({0x3A, 0x2B, 0x4F});
    // The digit is a child of the key, so its place is in the key's own unscaled coordinates and
    // it scales along with it.
    digit->setPosition({size.width / 2, size.height / 2});
    keyDigits_[i] = item->addChild(std::move(digit));
    keys_[i] = item;
  }
  close_ = menu->addItem(engine::MenuItemImage::create(kGrownupClose, kGrownupClose, [this](engine::Node*) {
    playClickSound();
    close();
  }));
  close_->setPosition(designPoint(790, 660));
  close_->setScale(averageScale());
  addChild(std::move(menu));
  showSum();
  // Modal: every touch that reaches it ends here.
  setTouchEnabled(true, /*swallow=*/true);
}

bool ParentalGate::onTouchBegan(const engine::Touch&) { return true; }

void ParentalGate::showSum() {
  const GateChallenge& c = *challenge_;
  question_->setString(fillIn(fillIn(gameLabel("gate_question"), "a", numberWord(c.a())), "b", numberWord(c.b())));
  std::string shown;
  // One place per digit of the answer, blanks as underscores: answer 12 with 1 entered shows "1
  // _".
  const size_t digits = std::to_string(c.answer()).size();
  for (size_t i = 0; i < digits; ++i) {
    if (i) shown += ' ';
    shown += i < c.entered().size() ? c.entered()[i] : '_';
  }
  entered_->setString(shown);
  for (int i = 0; i < GateChallenge::kKeys; ++i) keyDigits_[i]->setString(std::to_string(c.keys()[i]));
  progress_->setString(std::to_string(c.sumNumber()) + " / " + std::to_string(GateChallenge::kSums));
}

void ParentalGate::keyTapped(int key) {
  playClickSound();
  switch (challenge_->tap(key)) {
    case GateChallenge::Outcome::Digit:
    case GateChallenge::Outcome::NextSum:
      showSum();
      break;
    case GateChallenge::Outcome::Passed: {
      parental_gate_wrong = 0;
      // The callback is moved out first because close() takes the gate off the scene that owns it,
      // and `this` may not outlive that. It runs last, when g_open is already clear, so it can
      // open another gate.
      auto pass = std::move(onPass_);
      close();
      if (pass) pass();
      break;
    }
    case GateChallenge::Outcome::Wrong:
      close();
      // The count carries over from gate to gate; only a pass or the lock itself resets it, so
      // after a lock it again takes three wrong answers. Only globals and statics are used here,
      // as the gate is already closed.
      if (++parental_gate_wrong >= kWrongAnswersToLock) {
        parental_gate_wrong = 0;
        parental_gate_locked_until = engine::Director::get().getTime() + kLockSeconds;
        engine::logAt(engine::LogLevel::Info, "parental gate: three wrong answers; locked for a minute");
        GrownupNotice::show(kLockedPicture, gameLabel("gate_locked"));
      }
      break;
  }
}

void ParentalGate::close() {
  // Cleared here rather than left to the destructor, whose same check then keeps a late
  // destruction from clearing a newer gate's entry.
  if (g_open == this) g_open = nullptr;
  setTouchEnabled(false);
  removeFromParent();
}

}  // namespace plumtoddle
