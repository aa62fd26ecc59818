/*
 * Runs an endless chain of demo pages. launchShowcase() fixes the design size and starts page 0;
 * each page is a new scene whose layer builds its sprites and widgets in init() and schedules its
 * own replacement. Layout is computed once, from the window size at that moment, so the design
 * size has to be set before a page is created. Pages hand on only their number, which picks the
 * background and the transition; the host pointer is shared by them all.
 */
#include "app/showcase.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "game/shell/host.h"

namespace app {

namespace {

using namespace engine;

// Kept outside the layer because each page is a new object. While it is null the back key does
// nothing.
plumtoddle::Host* g_host = nullptr;

constexpr const char* kFont = "Marker Felt.ttf";
const char* const kToys[] = {"Bigger_Toy_1.png", "Bigger_Toy_2.png", "Bigger_Toy_3.png", "Bigger_Toy_4.png"};

const Color4B kBackgrounds[] = {{40, 60, 110, 255}, {110, 50, 70, 255}, {40, 100, 70, 255}};

}  // namespace

void Showcase::setHost(plumtoddle::Host* host) { g_host = host; }

// page_ is set before init(), which picks the background by it. If init() fails, the layer is
// destroyed here and the caller gets an empty scene.
std::unique_ptr<Scene> Showcase::createScene(int page) {
  auto scene = Scene::create();
  auto layer = std::make_unique<Showcase>();
  layer->page_ = page;
  if (layer->init()) scene->addChild(std::move(layer), 0);
  return scene;
}

// Scales each axis on its own: at 568 x 320, (512, 384) becomes (284, 160). With no offset added,
// it serves for distances as well as positions, as the moves in addSprites() need.
Vec2 Showcase::point(float x, float y) const {
  const Size s = Director::get().getWinSize();
  return {float(double(x) * s.width / 1024.0), float(double(y) * s.height / 768.0)};
}

bool Showcase::init() {
  if (!Layer::init()) return false;
  addChild(ColorLayer::create(kBackgrounds[page_ % 3]), -1);
  addSprites();
  addWidgets();
  // Input is enabled after addSprites() has set marker_, which the touch handlers use without a
  // null check.
  setTouchEnabled(true);
  setKeyboardEnabled(true);
  scheduleOnce([this](float) { nextPage(); }, float(kPageSeconds), "next_page");
  return true;
}

void Showcase::addSprites() {
  // Taken from the width alone so that pictures keep their proportions: at 568 x 320 it is about
  // 0.55, although heights on the grid shrink to about 0.42.
  const float scale = Director::get().getWinSize().width / 1024.0f;

  // Rotate by, forever.
  Sprite* spinner = addChild(Sprite::create(kToys[0]));
  spinner->setPosition(point(160, 520));
  spinner->setScale(scale);
  spinner->runAction(RepeatForever::create(RotateBy::create(3.0, 360)));

  // A rotated parent with a non-uniformly scaled child: the child is sheared.
  Node* parent = addChild(Node::create());
  parent->setPosition(point(400, 520));
  parent->setRotation(30);
  Sprite* sheared = parent->addChild(Sprite::create(kToys[1]));
  sheared->setScale(1.4f * scale, 0.6f * scale);
  sheared->setRotation(45);
  parent->runAction(RepeatForever::create(RotateBy::create(6.0, -360)));

  // Move by, jump by, move to and back-out easing in a sequence, repeated.
  Sprite* mover = addChild(Sprite::create(kToys[2]));
  mover->setPosition(point(120, 260));
  mover->setScale(0.7f * scale);
  // On the grid x goes 120, 420, 620 and back to 120. The last move is absolute, so the relative
  // steps do not add up from round to round; a round takes 3.3 seconds.
  mover->runAction(RepeatForever::create(Sequence::create(
      MoveBy::create(1.0, point(300, 0)), JumpBy::create(1.0, point(200, 0), 80 * scale, 2),
      EaseBackOut::create(MoveTo::create(1.0, point(120, 260))), DelayTime::create(0.3))));

  // Scale to and rotate to together (spawn), repeated twice.
  Sprite* pulser = addChild(Sprite::create(kToys[3]));
  pulser->setPosition(point(700, 520));
  pulser->setScale(0.8f * scale);
  // Two rounds of 1.6 seconds end after 3.2, within the page's six, and leave the sprite upright
  // at the uneven 0.8 x 0.6 scale.
  pulser->runAction(Repeat::create(
      Sequence::create(Spawn::create(ScaleTo::create(0.8, 1.2f * scale), RotateTo::create(0.8, 90)),
                       Spawn::create(ScaleTo::create(0.8, 0.8f * scale, 0.6f * scale), RotateTo::create(0.8, 0))),
      2));

  // Frame animation, and hide / show blinking with a half-transparent copy.
  Sprite* animated = addChild(Sprite::create(kToys[0]));
  animated->setPosition(point(880, 520));
  animated->setScale(0.6f * scale);
  animated->runAction(RepeatForever::create(Animate::create({kToys[0], kToys[1], kToys[2], kToys[3]}, 0.25)));
  Sprite* blinker = addChild(Sprite::create(kToys[1]));
  blinker->setPosition(point(880, 300));
  blinker->setScale(0.6f * scale);
  blinker->setOpacity(128);
  // Show comes last so that the next round starts visible; without it the sprite would stay hidden
  // after the first half second.
  blinker->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.5), Hide::create(), DelayTime::create(0.5), Show::create())));

  // The marker follows the touch.
  Sprite* marker = addChild(Sprite::create("particle_star.png"), 10);
  marker->setTag(kMarkerTag);
  marker->setPosition(point(512, 100));
  marker_ = marker;
}

void Showcase::addWidgets() {
  Label* title = addChild(Label::create("Plumtoddle engine showcase", kFont, 48 * Director::get().getWinSize().width / 1024));
  title->setPosition(point(512, 710));

  // A loading bar that fills every page, counted by a call-func sequence.
  LoadingBar* bar = addChild(LoadingBar::create("Level_Change_Loadnig_line_inside.png", 0));
  bar->setPosition(point(512, 40));
  // Two percent every 0.1 seconds fills the bar in about 5 seconds, before the page changes at 6;
  // min() then holds it at 100.
  schedule([bar](float) { bar->setPercent(std::min(100.0f, bar->getPercent() + 2.0f)); }, 0.1f, "bar");
  Label* counter = addChild(Label::create("0", kFont, 28 * Director::get().getWinSize().width / 1024));
  counter->setPosition(point(960, 40));
  // Shared ownership keeps the number alive in the callback after this method returns. It is
  // raised before it is shown, so the first tick shows 1.
  auto count = std::make_shared<int>(0);
  counter->runAction(RepeatForever::create(Sequence::create(
      DelayTime::create(1.0), CallFunc::create([counter, count] { counter->setString(std::to_string(++*count)); }))));

  // Particles, normal and additive.
  ParticleSystem* sparks = addChild(ParticleSystem::create("yanhua.plist"), 5);
  sparks->setPosition(point(512, 300));

  // A button: the click sound and a burst where it is.
  auto button = MenuItemImage::create("Setting_Play-Button.png", "Setting_Play-Button.png", [this](Node* sender) {
    Director::get().audio().playEffect("Tap.mp3");
    ParticleSystem* burst = addChild(ParticleSystem::create("ExplodingRing.plist"), 6);
    // The burst and the menu are both children of this layer, so the menu's position can be used
    // as it is; the item's own position is relative to the menu.
    burst->setPosition(sender->getParent()->getPosition());
  });
  Menu* menu = addChild(Menu::createWithItem(std::move(button)), 4);
  menu->setPosition(point(512, 160));
}

bool Showcase::onTouchBegan(const Touch& touch) {
  marker_->setPosition(touch.location);
  return true;
}

void Showcase::onTouchMoved(const Touch& touch) { marker_->setPosition(touch.location); }

void Showcase::onKeyReleased(int keyCode) {
  if (keyCode == KEY_BACK && g_host) g_host->extiDialog();
}

// The page being left chooses the transition: page 0 goes out with the one-second radial, page 1
// with the fade, page 2 with the columns, and page 3 starts the cycle again.
void Showcase::nextPage() {
  static const std::pair<TransitionType, double> kTransitions[] = {
      {TransitionType::Radial, 1.0}, {TransitionType::Fade, 0.3}, {TransitionType::SplitColumns, 0.3}};
  const auto& [type, duration] = kTransitions[page_ % 3];
  Director::get().replaceScene(createScene(page_ + 1), type, duration);
}

void launchShowcase() {
  auto& d = Director::get();
  if (!d.getView() && d.services().makeView) d.setView(d.services().makeView("Plumtoddle"));
  // The game's own choice of design size and fit for the screen.
  const Size f = d.getFrameSize();
  // Exact comparison, width first: 1136 x 640 matches, but 640 x 1136 or 1280 x 720 falls through
  // to the stretched 1024 x 768 design.
  auto is = [&](float w, float h) { return f.width == w && f.height == h; };
  if (is(568, 320) || is(1136, 640)) {
    d.setDesignResolution({568, 320}, FitPolicy::ShowAll);
  } else if (is(480, 320) || is(960, 640)) {
    d.setDesignResolution({480, 320}, FitPolicy::ShowAll);
  } else {
    d.setDesignResolution({1024, 768}, FitPolicy::Stretch);
  }
  d.setAnimationInterval(1.0 / 60.0);
  d.runWithScene(Showcase::createScene(0));
}

}  // namespace app
