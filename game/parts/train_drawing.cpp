#include "game/parts/train_drawing.h"

#include <vector>

#include "engine/actions.h"
#include "game/parts/design_units.h"
#include "game/parts/probe.h"

namespace plumtoddle::train_drawing {

namespace {

// Wagon 1's parts in design units; each further wagon stands 164 units to
// the right.
constexpr double kWagonX = 327.305084, kWagonY = 214.27948, kWagonStep = 164.0;
// The window's centre lies 2 units from the wagon's in both x and y.
constexpr double kWindowX = 329.305084, kWindowY = 216.27948;
constexpr double kSmallWheelY = 165.0;
// Joints 2, 3 and 4 stand 161, 161 and 165 further right than the one before.
constexpr double kJointX[5] = {0.0, 251.429916, 412.429916, 573.429916, 738.429916};
constexpr double kJointY = 201.300858;

// Keeps the joint table's index in 1..4: 0 gives joint 1 and 9 gives joint 4. The other wagon
// parts use k as it is.
int clampWagon(int k) { return k < 1 ? 1 : (k > 4 ? 4 : k); }
// Wagon 3 stands at 327.305084 + 164 * 2 = 655.305084; k = 1 adds nothing.
double wagonX(double first, int k) { return first + kWagonStep * (k - 1); }

std::unique_ptr<engine::Action> animateForever(std::vector<std::string> frames, double delay) {
  return engine::RepeatForever::create(engine::Animate::create(std::move(frames), delay));
}

std::unique_ptr<engine::Action> twoFrameWheel(const std::string& first, const std::string& second) {
  return animateForever({first, second}, 0.3);
}

std::string characterFrame(int character, int frame) {
  return "CHARACTER_" + std::to_string(character) + "_Anim_" + std::to_string(frame) + ".png";
}

}  // namespace

std::unique_ptr<engine::ColorLayer> makeContainer() {
  auto container = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 0});
  container->setPosition(0.0f, 0.0f);
  return container;
}

// The start of 1100 is not converted from design units. The position is set before the action is
// run, since MoveTo starts from where the node then stands.
void driveIn(engine::Node& container, double seconds) {
  container.setPosition(1100.0f, 0.0f);
  container.runAction(engine::MoveTo::create(seconds, {0.0f, 0.0f}));
}

// Centred on the screen: the 1024-wide track then spans the whole width,
// edge to edge, with no column of the screen left without rail (nor a
// column of it hidden past an edge), so the bands carry it on without a
// break.
std::unique_ptr<engine::Sprite> makeTrack() { return windowScaledSprite("TrainView_Track.png", 512.0, 153.379684); }

std::unique_ptr<engine::Sprite> makeEngine(engine::Sprite** wheel) {
  auto body = windowScaledSprite("TrainView_Train_Engine.png", 135.620422, 233.248322);
  // The wheel sits in the engine's own coordinates, not scaled.
  auto w = engine::Sprite::create("TrainView_Engine_wheel_1.png");
  w->setPosition(110.0f, 30.0f);
  w->runAction(twoFrameWheel("TrainView_Engine_wheel_1.png", "TrainView_Engine_wheel_2.png"));
  // The engine owns the wheel from here on; the caller's pointer is only borrowed and is valid as
  // long as the wheel lives.
  auto* added = body->addChild(std::move(w));
  if (wheel) *wheel = added;
  return body;
}

std::unique_ptr<engine::Sprite> makeJoint(int k) {
  return windowScaledSprite("TrainView_Joint.png", kJointX[clampWagon(k)], kJointY);
}

std::unique_ptr<engine::Sprite> makeWindow(int k) {
  auto window = engine::Sprite::create("TrainView_Train_window_Bg.png");
  // The window has its own factor for each axis, so it cannot use windowScaledSprite.
  window->setScale(static_cast<float>(0.97 * scaleX()), static_cast<float>(1.1 * scaleY()));
  window->setPosition(designPoint(wagonX(kWindowX, k), kWindowY));
  return window;
}

std::unique_ptr<engine::Sprite> makeWagon(int k) {
  return windowScaledSprite("TrainView_White_wagon.png", wagonX(kWagonX, k), kWagonY);
}

std::unique_ptr<engine::Sprite> makeSmallWheel(int k) {
  auto wheel = windowScaledSprite("TrainView_Small_wheel_1.png", wagonX(kWagonX, k), kSmallWheelY);
  wheel->runAction(twoFrameWheel("TrainView_Small_wheel_1.png", "TrainView_Small_wheel_2.png"));
  return wheel;
}

std::unique_ptr<engine::Sprite> makeToy(int k) {
  auto toy = engine::Sprite::create("TrainView_White_wagon.png");
  // The toy shares the wagon's centre, so it must be added to the same container to ride along.
  toy->setPosition(designPoint(wagonX(kWagonX, k), kWagonY));
  toy->setScale(scaleX() * 0.5f, scaleY() * 0.5f);
  toy->setVisible(false);
  return toy;
}

// This is the place of the arrived wagon; while the container is still driving in, a target
// outside it does not match the wagon on screen.
std::unique_ptr<engine::Sprite> makeDropTarget(int k) { return hiddenProbe(wagonX(kWagonX, k), kWagonY); }

std::string colourWagonPicture(int colour) { return "TrainView_Color_Wagon_" + std::to_string(colour) + ".png"; }

std::unique_ptr<engine::Sprite> makeCharacter(int character, std::span<const int> frames) {
  // The sprite is created on frame 1 whatever `frames` begins with. The list may repeat or skip
  // frames; the five idle ones take 5 * 0.2 = 1 s a round.
  auto rider = engine::Sprite::create(characterFrame(character, 1));
  std::vector<std::string> pictures;
  for (int f : frames) pictures.push_back(characterFrame(character, f));
  rider->runAction(animateForever(std::move(pictures), 0.2));
  return rider;
}

void cheer(engine::Sprite& rider, int character) {
  std::vector<std::string> pictures;
  for (int f : kCheer)
    pictures.push_back("CHARACTER_" + std::to_string(character) + "_Cheer_" + std::to_string(f) + ".png");
  rider.stopAllActions();
  rider.runAction(engine::Animate::create(std::move(pictures), kCheerFrameSeconds));
  // The idle loop comes back by a schedule of the rider's own (an action
  // started from inside another of its actions would run under it).
  engine::Sprite* self = &rider;
  rider.scheduleOnce(
      [self, character](float) {
        std::vector<std::string> idle;
        for (int f : kCharacterIdle) idle.push_back(characterFrame(character, f));
        self->stopAllActions();
        self->setTexture(idle.front());
        self->runAction(animateForever(std::move(idle), 0.2));
      },
      float(kCheerSeconds), "cheer");
}

}  // namespace plumtoddle::train_drawing
