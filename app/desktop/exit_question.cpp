#include "app/desktop/exit_question.h"

#include <algorithm>
#include <climits>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/parts/translations.h"

namespace app {

struct ExitQuestion::State {
  engine::Node* layer = nullptr;  // owned by the scene it is shown over
  std::function<void(bool)> answer;
  // The starting value matches no real frame number, so the first question is not taken for a
  // repeat.
  uint64_t closedByBackAt = UINT64_MAX;  // the frame in which back closed it
};

namespace {

// Above anything a screen puts in its scene.
constexpr int kOverlayZ = INT_MAX / 2;

// The text of `id` in the child's language, else `fallback`.
std::string inGameLanguage(const char* id, const std::string& fallback) {
  const std::string code = plumtoddle::languageCode(plumtoddle::gameLanguageNumber());
  const std::string text = plumtoddle::Translations::current().shown(id, code);
  return text.empty() ? fallback : text;
}

// A label no wider than `room` units: shrunk, keeping its proportions.
void fitWidth(engine::Label& label, float room) {
  const float width = label.getContentSize().width * label.getScaleX();
  if (width > room && width > 0.0f) label.setScale(label.getScaleX() * room / width);
}

}  // namespace

namespace {

class QuestionLayer : public engine::Layer {
 public:
  // The panel's face (700 x 680 at 0.62: 434 x 422 units) with a margin
  // inside its rim; a word under each button stays within its half.
  static constexpr float kQuestionRoom = 360.0f, kWordRoom = 170.0f;

  std::function<void(bool quit, bool byBack)> onAnswer;
  std::function<void()> onGone;

  std::string_view className() const override { return ExitQuestion::kLayerClass; }
  // Runs also when the scene goes with the question still up: the State's pointer is cleared, but
  // no answer is given.
  ~QuestionLayer() override {
    if (onGone) onGone();
  }

  void build(const std::string& question) {
    init();
    // The words in the child's language, each script in its own font.
    plumtoddle::applyGameLanguage();
    const engine::Size design = engine::Director::get().getWinSize();
    // Laid out at 1024 x 768 and scaled to the design size's shorter side.
    const float k = std::min(design.width / 1024.0f, design.height / 768.0f);
    const engine::Vec2 centre{design.width / 2, design.height / 2};

    addChild(engine::ColorLayer::create({20, 12, 30, 150}, design.width, design.height));
    auto* panel = addChild(engine::Sprite::create(ExitQuestion::kPanel));
    panel->setPosition(centre);
    panel->setScale(0.62f * k);

    auto* text = addChild(engine::Label::create(inGameLanguage("Exit_question", question), ExitQuestion::kFont, 48 * k,
                                                engine::Label::HAlign::Center, engine::Label::VAlign::Center));
    text->setTextColor({0x3A, 0x2B, 0x4F});
    text->setPosition(centre.x, centre.y + 110 * k);
    fitWidth(*text, kQuestionRoom * k);

    auto* menu = addChild(engine::Menu::create());
    auto button = [&](const char* picture, const std::string& word, float dx, float scale, bool quit) {
      auto* item = menu->addItem(engine::MenuItemImage::create(picture, picture, [this, quit](engine::Node*) {
        if (onAnswer) onAnswer(quit, false);
      }));
      item->setPosition(centre.x + dx * k, centre.y - 20 * k);
      item->setScale(scale * k);
      auto* label = addChild(engine::Label::create(word, ExitQuestion::kFont, 34 * k, engine::Label::HAlign::Center,
                                                   engine::Label::VAlign::Center));
      label->setTextColor({0x3A, 0x2B, 0x4F});
      label->setPosition(centre.x + dx * k, centre.y - 125 * k);
      fitWidth(*label, kWordRoom * k);
    };
    // Keep playing is the big, friendly one a child would pick.
    button(ExitQuestion::kPlayOn, inGameLanguage("Exit_play_on", "Play on"), -95, 0.75f, false);
    button(ExitQuestion::kQuit, inGameLanguage("Exit_quit", "Quit"), 110, 1.25f, true);

    // Modal: every touch that reaches it ends here.
    setTouchEnabled(true, true);
    setKeyboardEnabled(true);
  }

  bool onTouchBegan(const engine::Touch&) override { return true; }
  void onKeyReleased(int keyCode) override {
    if (keyCode == engine::KEY_BACK && onAnswer) onAnswer(false, true);
  }
};

}  // namespace

ExitQuestion::ExitQuestion() : state_(std::make_shared<State>()) {}

ExitQuestion::~ExitQuestion() {
  // The layer is removed while state_ is still held, so its onGone can reach the State. A question
  // still open is dropped without its callback being run.
  if (state_->layer) state_->layer->removeFromParent();
  state_->answer = nullptr;
}

bool ExitQuestion::isOpen() const { return state_->layer != nullptr; }

void ExitQuestion::ask(const std::string& question, std::function<void(bool quit)> answer) {
  auto& director = engine::Director::get();
  engine::Scene* scene = director.getRunningScene();
  // With back pressed in frame 500, an ask() in frame 500 is refused and one in frame 501 is
  // shown. A refused call drops its callback unrun.
  if (state_->layer || state_->closedByBackAt == director.getFrames()) return;
  if (!scene) {
    engine::logLine("host: the exit question cannot be shown before a screen runs; playing on");
    return;
  }
  auto layer = std::make_unique<QuestionLayer>();
  layer->build(question);
  std::weak_ptr<State> weak = state_;
  layer->onGone = [weak] {
    if (auto s = weak.lock()) s->layer = nullptr;
  };
  QuestionLayer* raw = layer.get();
  layer->onAnswer = [weak, raw](bool quit, bool byBack) {
    auto s = weak.lock();
    if (!s || !s->layer) return;
    if (byBack) s->closedByBackAt = engine::Director::get().getFrames();
    // The reply is moved out and the State cleared first, so that the reply already sees the
    // question closed. Removing the layer may free this closure too, so only locals are used after
    // it.
    auto reply = std::move(s->answer);
    s->layer = nullptr;
    // Disarmed so that a layer destroyed later cannot clear the pointer to a newer question.
    raw->onGone = nullptr;
    raw->removeFromParent();
    if (reply) reply(quit);
  };
  state_->answer = std::move(answer);
  state_->layer = scene->addChild(std::move(layer), kOverlayZ);
}

}  // namespace app
