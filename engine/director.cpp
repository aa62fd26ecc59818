#include "engine/director.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/audio.h"
#include "engine/event_recorder.h"
#include "engine/input_dispatcher.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scheduler.h"
#include "engine/store.h"
#include "engine/tree_walk.h"

namespace engine {

namespace {

std::unique_ptr<Director> g_director;

// Used when the platform installed no device: English, no browser.
class NoDevice : public Device {
 public:
  std::string languageCode() const override { return "en"; }
  bool openUrl(const std::string&) override { return false; }
};

// The split-columns transition cuts the old scene into this many columns.
constexpr int kSplitColumns = 3;

const char* transitionName(TransitionType t) {
  switch (t) {
    case TransitionType::Radial:
      return "radial";
    case TransitionType::Fade:
      return "fade";
    case TransitionType::SplitColumns:
      return "split_columns";
    case TransitionType::None:
      break;
  }
  return "none";
}

}  // namespace

// ---- lifetime

Director& Director::get() {
  if (!g_director) g_director.reset(new Director());
  return *g_director;
}

Director* Director::instanceIfAlive() { return g_director.get(); }

void Director::reset() {
  Services services;
  TouchObserver observer;
  if (g_director) {
    services = g_director->services_;
    observer = std::move(g_director->touchObserver_);
    // Scenes and nodes go first, while the scheduler and the dispatcher
    // that their destructors talk to still exist.
    g_director->destroyAllScenes();
    // Taken out of the slot first: the nodes' destructors must not find a
    // director that is going.
    std::unique_ptr<Director> old = std::move(g_director);
    old.reset();
  }
  get().setServices(services);
  get().setTouchObserver(std::move(observer));
}

Director::Director()
    : events_(std::make_unique<EventRecorder>()),
      audio_(std::make_unique<Audio>()),
      ownStore_(std::make_unique<Store>()),
      store_(ownStore_.get()),
      scheduler_(std::make_unique<Scheduler>()),
      input_(std::make_unique<InputDispatcher>()) {
  events_->setClock([this] { return clock_.time(); });
  textures_.setAssets(&assets_);
  audio_->setAssets(&assets_);
  audio_->setRecorder(events_.get());
  ownStore_->setRecorder(events_.get());
}

Director::~Director() { destroyAllScenes(); }

void Director::destroyAllScenes() {
  if (pending_) graveyard_.push_back(std::move(pending_));
  if (outgoing_) {
    if (outgoing_->isRunning()) outgoing_->onExit();
    graveyard_.push_back(std::move(outgoing_));
  }
  if (running_) {
    if (running_->isRunning()) running_->onExit();
    graveyard_.push_back(std::move(running_));
  }
  transitionType_ = TransitionType::None;
  destroyDeferred();
  input_->clearTouches();
  scheduler_->compact();
}

void Director::setServices(const Services& services) {
  services_ = services;
  textures_.setSource(services.textures);
  audio_->setBackend(services.audio);
}

Device& Director::device() {
  static NoDevice none;
  return services_.device ? *services_.device : none;
}

void Director::setStore(Store* store) {
  Store* next = store ? store : ownStore_.get();
  // The store let go records nothing more into this director's events: it
  // may outlive them (a later reset destroys them).
  if (store_ != next) store_->setRecorder(nullptr);
  store_ = next;
  store_->setRecorder(events_.get());
}

Scheduler& Director::scheduler() { return *scheduler_; }

size_t Director::scheduledCount() const { return scheduler_->entryCount(); }

InputDispatcher& Director::input() { return *input_; }

size_t Director::liveNodeCount() const { return Node::liveCount(); }

Scene* Director::currentCallbackScene() const {
  if (callbackScene_) return callbackScene_;
  return callbackNode_ ? callbackNode_->getScene() : nullptr;
}

// ---- view and design size

void Director::setView(std::unique_ptr<View> view) { view_ = std::move(view); }

Size Director::getFrameSize() const { return view_ ? view_->frameSize() : design_; }

void Director::setDesignResolution(Size design, FitPolicy policy) {
  if (design.width > 0 && design.height > 0) design_ = design;
  policy_ = policy;
  choosePictureDensity();
}

void Director::choosePictureDensity() {
  const Rect vp = getViewportRect();
  const float scale = std::max(vp.size.width / design_.width, vp.size.height / design_.height);
  assets_.setPictureDensity(scale > 1.01f ? 2 : 1);
}

Rect Director::getViewportRect() const {
  const Size frame = getFrameSize();
  if (policy_ == FitPolicy::Stretch) return {0, 0, frame.width, frame.height};
  const float scale = std::min(frame.width / design_.width, frame.height / design_.height);
  const float w = design_.width * scale, h = design_.height * scale;
  return {(frame.width - w) * 0.5f, (frame.height - h) * 0.5f, w, h};
}

Vec2 Director::viewToScene(Vec2 pixel, bool* inside) const {
  const Rect vp = getViewportRect();
  if (inside) *inside = vp.containsPoint(pixel);
  if (vp.size.width <= 0 || vp.size.height <= 0) return {};
  const float x = (pixel.x - vp.origin.x) * design_.width / vp.size.width;
  const float yDown = (pixel.y - vp.origin.y) * design_.height / vp.size.height;
  return {x, design_.height - yDown};
}

// ---- scenes

void Director::runWithScene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  if (running_ || pending_) {
    replaceScene(std::move(scene));
    return;
  }
  // The first scene starts at once, so it can be looked at before the first
  // frame; its actions and schedules begin with that frame.
  running_ = std::move(scene);
  running_->onEnter();
  events_->record({{"type", "scene"}, {"name", std::string(running_->className())}, {"transition", "none"}});
}

void Director::replaceScene(std::unique_ptr<Scene> scene) { replaceScene(std::move(scene), TransitionType::None, 0); }

void Director::replaceScene(std::unique_ptr<Scene> scene, TransitionType type, double duration) {
  if (!scene) return;
  Scene* caller = currentCallbackScene();
  if (caller && caller->isLeaving()) {
    // A scene on its way out cannot bring anything back; the scene it made
    // never starts.
    graveyard_.push_back(std::move(scene));
    return;
  }
  // A later request in the same frame wins; the earlier one never starts.
  if (pending_) graveyard_.push_back(std::move(pending_));
  pending_ = std::move(scene);
  pendingType_ = type;
  pendingDuration_ = std::max(0.0, duration);
}

void Director::applyPendingScene() {
  if (!pending_ || isInTransition()) return;
  std::unique_ptr<Scene> incoming = std::move(pending_);
  const TransitionType type = pendingType_;
  pendingType_ = TransitionType::None;
  input_->clearTouches();
  if (!running_) {
    running_ = std::move(incoming);
    running_->onEnter();
  } else if (type == TransitionType::None) {
    running_->leaving_ = true;
    endScene(std::move(running_));
    running_ = std::move(incoming);
    running_->onEnter();
  } else {
    outgoing_ = std::move(running_);
    outgoing_->leaving_ = true;
    running_ = std::move(incoming);
    transitionType_ = type;
    transitionDuration_ = pendingDuration_;
    transitionClock_.reset();
    setInputEnabled(false);
    running_->onEnter();
  }
  events_->record(
      {{"type", "scene"}, {"name", std::string(running_->className())}, {"transition", transitionName(type)}});
}

double Director::getTransitionProgress() const {
  if (!isInTransition()) return 0.0;
  if (transitionDuration_ <= 0) return 1.0;
  return std::clamp(transitionClock_.time() / transitionDuration_, 0.0, 1.0);
}

void Director::finishTransition() {
  transitionType_ = TransitionType::None;
  transitionDuration_ = 0;
  transitionClock_.reset();
  if (outgoing_) endScene(std::move(outgoing_));
  setInputEnabled(true);
  if (running_) running_->onEnterTransitionDidFinish();
}

void Director::endScene(std::unique_ptr<Scene> scene) {
  if (scene->isRunning()) {
    // Its exit handlers run as the leaving scene: their requests are ignored.
    Scene* before = callbackScene_;
    callbackScene_ = scene.get();
    scene->onExit();
    callbackScene_ = before;
  }
  graveyard_.push_back(std::move(scene));
  sceneEnded_ = true;
}

void Director::deferDestroy(std::unique_ptr<Node> node) {
  if (node) graveyard_.push_back(std::move(node));
}

void Director::destroyDeferred() {
  // Destructors may hand over more nodes; repeat until none is left.
  while (!graveyard_.empty()) {
    std::vector<std::unique_ptr<Node>> dead = std::move(graveyard_);
    graveyard_.clear();
    dead.clear();
  }
}

// ---- time

// The clock counts frames of equal length instead of adding them up, so
// that 60 frames of 1/60 s read exactly 1.0 (a sum drifts in the last digits).
void Director::tick(double dt) {
  dt = std::max(0.0, dt);
  clock_.advance(dt);
  ++frames_;
  applyPendingScene();
  if (animating_) {
    if (isInTransition()) transitionClock_.advance(dt);
    scheduler_->update(dt);
    audio_->update(dt);
    if (isInTransition() && transitionClock_.time() >= transitionDuration_ - Action::kTimeEpsilon) finishTransition();
  }
  destroyDeferred();
  scheduler_->compact();
  if (sceneEnded_) {
    sceneEnded_ = false;
    textures_.releaseUnused();
  }
}

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
  animating_ = true;
  redrawAsked_ = true;
}

// ---- input

void Director::setInputEnabled(bool on) {
  if (on == inputEnabled_) return;
  inputEnabled_ = on;
  events_->record({{"type", "input"}, {"enabled", on}});
}

void Director::touchBegan(int id, Vec2 location) {
  if (touchObserver_) touchObserver_(TouchPhase::Began, id, location);
  // Not delivered while off, so nobody claims it and its moves and end go
  // nowhere either.
  if (!isDispatchingInput()) {
    input_->dropTouch(id);
    return;
  }
  input_->touchBegan(running_.get(), id, location);
}

void Director::touchMoved(int id, Vec2 location) {
  if (touchObserver_) touchObserver_(TouchPhase::Moved, id, location);
  if (isDispatchingInput()) input_->touchMoved(id, location);
}

void Director::touchEnded(int id, Vec2 location) {
  if (touchObserver_) touchObserver_(TouchPhase::Ended, id, location);
  if (isDispatchingInput()) {
    input_->touchEnded(id, location);
  } else {
    input_->dropTouch(id);  // its end is lost
  }
}

void Director::cancelTouches() { input_->clearTouches(); }

void Director::keyPressed(int keyCode) {
  if (isDispatchingInput()) input_->keyPressed(running_.get(), keyCode);
}

void Director::keyReleased(int keyCode) {
  if (isDispatchingInput()) input_->keyReleased(running_.get(), keyCode);
}

// ---- drawing

namespace {

void appendInDrawingOrder(const Node& node, const AffineTransform& parentWorld, DrawList& list) {
  if (!node.isVisible()) return;
  const AffineTransform world = parentWorld * node.getNodeToParentTransform();
  const auto& children = node.getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) appendInDrawingOrder(*children[i], world, list);
  node.draw(list, world);
  for (; i < children.size(); ++i) appendInDrawingOrder(*children[i], world, list);
}

}  // namespace

void Director::buildDrawList(Node* root, DrawList& list) const {
  if (root) appendInDrawingOrder(*root, AffineTransform::identity(), list);
}

// A frame drawn outside drawFrameIfNeeded (a screenshot, a target of its
// own) leaves the window's picture unknown: the next one is drawn whole.
void Director::drawFrame(Renderer& renderer) {
  presented_.forget();
  drawFrameFrom(renderer, false);
}

bool Director::viewportFillsFrame() const {
  const Rect viewport = getViewportRect();
  const Size frameSize = getFrameSize();
  return viewport.origin.x <= 0 && viewport.origin.y <= 0 &&
         viewport.origin.x + viewport.size.width >= frameSize.width &&
         viewport.origin.y + viewport.size.height >= frameSize.height;
}

void Director::drawFrameFrom(Renderer& renderer, bool runningListBuilt) {
  if (!animating_) return;
  choosePictureDensity();
  const Rect viewport = getViewportRect();
  DrawList& list = frameList_;
  // Under a full-screen opaque picture the clear would be painted over.
  const bool fillsFrame = viewportFillsFrame();
  auto drawScene = [&](Node* scene, bool listBuilt) {
    if (!listBuilt) {
      list.clear();
      buildDrawList(scene, list);
    }
    renderer.setViewport(viewport, design_);
    if (!fillsFrame || list.size() == 0 || !coversOpaquely(list.quads().front(), design_))
      renderer.clear({0, 0, 0, 255});
    renderer.draw(list);
  };

  if (!isInTransition() || !outgoing_) {
    renderer.setTarget(nullptr);
    drawScene(running_.get(), runningListBuilt);
    renderer.present();
    return;
  }

  // Both scenes go to offscreen targets of the window size, then the
  // transition combines them on the window.
  const Size frame = getFrameSize();
  const int w = std::max(1, int(std::lround(frame.width))), h = std::max(1, int(std::lround(frame.height)));
  if (targetRenderer_ != &renderer || !oldTarget_ || oldTarget_->width() != w || oldTarget_->height() != h) {
    oldTarget_ = renderer.createTarget(w, h);
    newTarget_ = renderer.createTarget(w, h);
    targetRenderer_ = &renderer;
  }
  renderer.setTarget(oldTarget_.get());
  drawScene(outgoing_.get(), false);
  renderer.setTarget(newTarget_.get());
  drawScene(running_.get(), false);
  renderer.setTarget(nullptr);
  renderer.setViewport(viewport, design_);
  renderer.clear({0, 0, 0, 255});

  const float p = static_cast<float>(getTransitionProgress());
  switch (transitionType_) {
    case TransitionType::Radial:
      renderer.drawTarget(oldTarget_.get(), 255);
      renderer.drawTargetRadial(newTarget_.get(), p);
      break;
    case TransitionType::Fade:
      // Old to black in the first half, black to new in the second.
      if (p < 0.5f) {
        renderer.drawTarget(oldTarget_.get(), uint8_t(std::lround(255.0f * (1.0f - 2.0f * p))));
      } else {
        renderer.drawTarget(newTarget_.get(), uint8_t(std::lround(255.0f * (2.0f * p - 1.0f))));
      }
      break;
    case TransitionType::SplitColumns:
      renderer.drawTarget(newTarget_.get(), 255);
      renderer.drawTargetColumns(oldTarget_.get(), kSplitColumns, p);
      break;
    case TransitionType::None:
      break;
  }
  renderer.present();
}

bool Director::needsRedraw() {
  checkListBuilt_ = false;
  change_ = {};
  if (!animating_) return false;
  if (redrawAsked_ || isInTransition()) {
    change_ = FrameChange::everywhere();
    return true;
  }
  checkList_.clear();
  buildDrawList(running_.get(), checkList_);
  checkListBuilt_ = true;
  change_ = presented_.changeTo(checkList_, getViewportRect(), design_);
  return change_.any;
}

double Director::quietFor() const {
  if (!animating_) return std::numeric_limits<double>::infinity();
  if (pending_ || isInTransition() || redrawAsked_ || !presented_.known()) return 0.0;
  return std::min(scheduler_->quietFor(), audio_->quietFor());
}

bool Director::drawFrameIfNeeded(Renderer& renderer) {
  if (!needsRedraw()) return false;
  // The list just compared is what the frame draws: it is not built twice.
  if (checkListBuilt_) std::swap(frameList_, checkList_);
  // Only what changed, where the window keeps the rest (the areas lie in
  // the play area; a renderer that draws bands beside it from the scene
  // declines them when a change reaches what the bands are drawn from).
  if (!change_.whole && renderer.redrawsParts()) renderer.limitTo(change_.areas);
  drawFrameFrom(renderer, checkListBuilt_);
  // A transition's frame is a blend of two scenes: the frame after it ends
  // is drawn whatever its scene shows.
  if (isInTransition()) {
    presented_.forget();
  } else {
    presented_.remember(frameList_, getViewportRect(), design_);
  }
  redrawAsked_ = false;
  return true;
}

}  // namespace engine
