/*
 * Turns fixed layout numbers into positioned, animated sprites for the toy train. The position
 * functions pass design coordinates through designPoint, and the make functions take their places
 * from them, so a part and whatever rides on it share one source of numbers. Each make function
 * hands back a part that nobody owns yet; the caller must add it to a parent. Wheels and the
 * container already have their actions running when they are returned.
 */
#include "game/screens/train_drawing.h"

#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "game/shell/scene_factory.h"

namespace plumtoddle::train_drawing {

namespace {

// Shared by windows, wagons and small wheels, so a wagon's pieces stay together; wagon 3 stands at
// 327.305084 + 2 * 164 = 655.305084.
constexpr double kWagonStep = 164.0;
// Joints 2, 3 and 4 stand 161, 161 and 165 further right than the one before.
constexpr double kJointX[5] = {0.0, 251.429916, 412.429916, 573.429916, 738.429916};

// k counts from 1, so wagon 1 stands exactly at `first`.
double wagonX(double first, int k) { return first + kWagonStep * (k - 1); }

std::unique_ptr<engine::Sprite> scaledAt(const std::string& file, engine::Vec2 where) {
  auto sprite = engine::Sprite::create(file);
  windowScale(*sprite);
  sprite->setPosition(where);
  return sprite;
}

std::unique_ptr<engine::Action> twoFrameWheel(const std::string& first, const std::string& second) {
  // Two pictures at 0.3 s each make one wheel cycle last 0.6 s.
  return engine::RepeatForever::create(engine::Animate::create({first, second}, 0.3));
}

// Keeps the index into kJointX in range: 0 becomes 1 and 7 becomes 4, so the filler entry 0 is
// never read.
int clampWagon(int k) { return k < 1 ? 1 : (k > 4 ? 4 : k); }

}  // namespace

engine::Vec2 trackPosition() { return designPoint(511.002899, 153.379684); }
engine::Vec2 enginePosition() { return designPoint(135.620422, 233.248322); }
engine::Vec2 engineWheelPosition() { return {110.0f, 30.0f}; }
engine::Vec2 jointPosition(int k) { return designPoint(kJointX[clampWagon(k)], 201.300858); }
// Two design units right of and above the wagon's own position; change both together.
engine::Vec2 windowPosition(int k) { return designPoint(wagonX(329.305084, k), 216.27948); }
engine::Vec2 wagonPosition(int k) { return designPoint(wagonX(327.305084, k), 214.27948); }
engine::Vec2 smallWheelPosition(int k) { return designPoint(wagonX(327.305084, k), 165.0); }

std::unique_ptr<engine::Sprite> makeTrack() { return scaledAt("TrainView_Track.png", trackPosition()); }

std::unique_ptr<engine::ColorLayer> makeContainer(double driveInSeconds) {
  const auto size = engine::Director::get().getWinSize();
  auto container = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 0}, size.width, size.height);
  container->setPosition(1100.0f, 0.0f);
  // Only the container moves. Parts added to it keep the positions given above and arrive where
  // the layout puts them.
  container->runAction(engine::MoveTo::create(driveInSeconds, {0.0f, 0.0f}));
  return container;
}

std::unique_ptr<engine::Sprite> makeEngine(engine::Sprite** wheel) {
  auto body = scaledAt("TrainView_Train_Engine.png", enginePosition());
  auto w = engine::Sprite::create("TrainView_Engine_wheel_1.png");
  w->setPosition(engineWheelPosition());
  w->runAction(twoFrameWheel("TrainView_Engine_wheel_1.png", "TrainView_Engine_wheel_2.png"));
  auto* added = body->addChild(std::move(w));
  // The pointer comes from addChild because `w` is empty after the move. The body owns the wheel,
  // so the caller must not delete it.
  if (wheel) *wheel = added;
  return body;
}

std::unique_ptr<engine::Sprite> makeJoint(int k) { return scaledAt("TrainView_Joint.png", jointPosition(k)); }

std::unique_ptr<engine::Sprite> makeWindow(int k) {
  auto window = engine::Sprite::create("TrainView_Train_window_Bg.png");
  window->setScale(static_cast<float>(0.97 * scaleX()), static_cast<float>(1.1 * scaleY()));
  window->setPosition(windowPosition(k));
  return window;
}

std::unique_ptr<engine::Sprite> makeWagon(int k) {
  return scaledAt("TrainView_White_wagon.png", wagonPosition(k));
}

std::unique_ptr<engine::Sprite> makeSmallWheel(int k) {
  auto wheel = scaledAt("TrainView_Small_wheel_1.png", smallWheelPosition(k));
  wheel->runAction(twoFrameWheel("TrainView_Small_wheel_1.png", "TrainView_Small_wheel_2.png"));
  return wheel;
}

std::string colourWagonPicture(int colour) {
  return "TrainView_Color_Wagon_" + std::to_string(colour) + ".png";
}

std::string characterFrame(int character, int frame) {
  return "CHARACTER_" + std::to_string(character) + "_Anim_" + std::to_string(frame) + ".png";
}

std::unique_ptr<engine::Action> characterIdle(int character) {
  std::vector<std::string> frames;
  // Frame numbers in the file names start at 1; five frames of 0.2 s repeat every second.
  for (int f = 1; f <= 5; ++f) frames.push_back(characterFrame(character, f));
  return engine::RepeatForever::create(engine::Animate::create(std::move(frames), 0.2));
}

}  // namespace plumtoddle::train_drawing
