// The director: the one running scene, scene replacement with transitions,
// the frame clock, input dispatch and access to the services.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/draw_list.h"
#include "engine/frame_clock.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/presented_picture.h"
#include "engine/random.h"
#include "engine/services.h"

namespace engine {

class Audio;
class EventRecorder;
class Node;
class Scene;
class Store;

enum class FitPolicy { Stretch, ShowAll };
enum class TransitionType { None, Radial, Fade, SplitColumns };

// The platform's services, handed to the director at start-up. Not owned.
struct Services {
  TextureSource* textures = nullptr;
  FontRenderer* fonts = nullptr;
  AudioBackend* audio = nullptr;
  Device* device = nullptr;
  // Creates the display view with a window name; used by launch when the
  // director has no view yet.
  std::function<std::unique_ptr<View>(const std::string& name)> makeView;
};

class Director {
 public:
  static Director& get();
  // Destroys every scene and node and starts a fresh director (tests, and a
  // new application object replacing an earlier one). Services and the
  // touch observer are kept.
  static void reset();

  void setServices(const Services& services);
  const Services& services() const { return services_; }

  // ---- view and design size
  View* getView() const { return view_.get(); }
  void setView(std::unique_ptr<View> view);
  Size getFrameSize() const;  // window pixels
  // Also chooses the pictures' density: the sharp (2x) pictures where the
  // window shows more than one pixel per design unit. The choice is made
  // again as the window's size changes; pictures already loaded stay.
  void setDesignResolution(Size design, FitPolicy policy);
  Size getWinSize() const { return design_; }  // design size
  FitPolicy getFitPolicy() const { return policy_; }
  // Where the design area lies in the window, in pixels (origin top-left).
  Rect getViewportRect() const;
  // Window pixel (origin top-left, y down) to scene coordinates; nullopt-like
  // `inside` false when the point falls on a letterbox border.
  Vec2 viewToScene(Vec2 pixel, bool* inside = nullptr) const;
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }
  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }

  // ---- scenes
  void runWithScene(std::unique_ptr<Scene> scene);
  // Takes effect at the start of the next frame; a later request in the same
  // frame wins. Ignored when made from a callback of a leaving scene.
  void replaceScene(std::unique_ptr<Scene> scene);
  void replaceScene(std::unique_ptr<Scene> scene, TransitionType type, double duration);
  Scene* getRunningScene() const { return running_.get(); }
  // During a transition: the incoming scene is the running one.
  Scene* getOutgoingScene() const { return outgoing_.get(); }
  bool isInTransition() const { return transitionType_ != TransitionType::None; }
  TransitionType getTransitionType() const { return transitionType_; }
  double getTransitionProgress() const;  // 0..1

  // ---- time
  // One frame: apply a pending replacement, then (when animating) update
  // actions, schedules and particles by dt, then destroy removed nodes.
  void tick(double dt);
  double getTime() const { return clock_.time(); }
  uint64_t getFrames() const { return frames_; }
  // Background / foreground: stops and restarts drawing and scheduled updates.
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const { return animating_; }

  // ---- input
  void setInputEnabled(bool on);
  bool isInputEnabled() const { return inputEnabled_; }
  // Touch locations in scene coordinates.
  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void keyPressed(int keyCode);
  void keyReleased(int keyCode);
  // Ends every touch in progress without delivering its end (the app left
  // the foreground, where a lifted finger is never reported); the nodes
  // that claimed them are told (onClaimedTouchCancelled).
  void cancelTouches();
  // Sees every touch as it arrives, whatever the input switch and the
  // listeners do with it: for the program's own gestures (a kiosk's way out),
  // never for the game.
  enum class TouchPhase { Began, Moved, Ended };
  using TouchObserver = std::function<void(TouchPhase phase, int id, Vec2 location)>;
  void setTouchObserver(TouchObserver observer) { touchObserver_ = std::move(observer); }
  // The smallest a button's touch area may be, in scene units (0: each
  // button's own picture). A screen that shows the design small (a phone)
  // sets what a fingertip needs; a menu then takes a touch that misses every
  // button but lands within that size around a smaller one's centre. The
  // pictures keep their size.
  void setMinimumTouchSize(float units) { minimumTouchSize_ = units > 0 ? units : 0; }
  float minimumTouchSize() const { return minimumTouchSize_; }

  // ---- drawing
  // Builds the draw list of the current frame (both scenes in a transition
  // are drawn by drawFrame).
  void buildDrawList(Node* root, DrawList& list) const;
  void drawFrame(Renderer& renderer);
  // Whether the picture on the screen can differ from the one that
  // drawFrameIfNeeded last presented: what the scene draws changed (an
  // action, a particle, a schedule or a touch moved, showed or changed
  // something, or the scene was replaced), a transition runs or just ended,
  // the viewport changed, the game came back from the background, or the
  // window asked (setNeedsRedraw). False while animation is stopped.
  bool needsRedraw();
  // The window's contents were lost or must be shown again (expose).
  void setNeedsRedraw() { redrawAsked_ = true; }
  // Seconds of game time from now during which ticking changes nothing the
  // player can see or hear, so that a loop may sleep that long (input
  // wakes it): the earliest action, schedule, animation frame or music
  // fade due. 0 when the next frame may change something (a transition, a
  // scene waiting to start, a frame not yet presented, a redraw asked);
  // infinite when nothing is scheduled at all.
  double quietFor() const;
  // drawFrame when needsRedraw(), only the parts that changed on a renderer
  // that redrawsParts(); true when it drew and presented. Loops
  // that draw to a screen use this; the game's clock is not touched.
  bool drawFrameIfNeeded(Renderer& renderer);

  // ---- services
  AssetPaths& assets() { return assets_; }
  TextureCache& textures() { return textures_; }
  Audio& audio() { return *audio_; }
  Store& store() { return *store_; }
  // Not owned; an in-memory store by default. The store replaced (alive
  // still) stops recording into this director's events.
  void setStore(Store* store);
  Random& random() { return random_; }
  EventRecorder& events() { return *events_; }
  Device& device();
  FontRenderer* fonts() const { return services_.fonts; }

  // True when touches and keys are delivered: the switch is on, no
  // transition runs and no replacement waits for the next frame (the scene
  // on its way out takes no more touches, so clicks queued in one frame
  // start its leaving action once).
  bool isDispatchingInput() const { return inputEnabled_ && !isInTransition() && !pending_; }
  // Callbacks waiting in the scheduler (tests check that they are released).
  size_t scheduledCount() const;

  ~Director();

 private:
  // The engine's own bookkeeping, for the classes that keep the tree, the
  // schedules and the input.
  friend class Node;
  friend class Scheduler;
  friend class InputDispatcher;
  void deferDestroy(std::unique_ptr<Node> node);
  uint64_t nextArrival() { return ++arrival_; }
  class Scheduler& scheduler();
  class InputDispatcher& input();
  // The scene whose callbacks are running right now (for the leaving rule):
  // the scene being ended while its exit callbacks run, else the scene of
  // the node whose callback runs.
  Scene* currentCallbackScene() const;
  void setCurrentCallbackNode(const Node* n) { callbackNode_ = n; }
  // Marks `node` as the one whose callback runs for the lifetime of the scope.
  class CallbackScope {
   public:
    explicit CallbackScope(const Node* node) { Director::get().setCurrentCallbackNode(node); }
    ~CallbackScope() { Director::get().setCurrentCallbackNode(nullptr); }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
  };
  // The director if one exists (node destructors use it); never creates one.
  static Director* instanceIfAlive();
  size_t liveNodeCount() const;

  Director();
  void applyPendingScene();
  void finishTransition();
  void endScene(std::unique_ptr<Scene> scene);
  void destroyDeferred();
  void destroyAllScenes();
  void choosePictureDensity();

  Services services_;
  std::unique_ptr<View> view_;
  Size design_{1024, 768};
  FitPolicy policy_ = FitPolicy::Stretch;
  bool displayStats_ = false;
  double interval_ = 1.0 / 60.0;

  std::unique_ptr<Scene> running_, outgoing_, pending_;
  TransitionType pendingType_ = TransitionType::None, transitionType_ = TransitionType::None;
  double pendingDuration_ = 0, transitionDuration_ = 0;
  FrameClock transitionClock_;  // the transition's time run, as exact as clock_
  TouchObserver touchObserver_;
  Scene* callbackScene_ = nullptr;
  const Node* callbackNode_ = nullptr;

  FrameClock clock_;
  uint64_t frames_ = 0;
  uint64_t arrival_ = 0;
  bool animating_ = true;
  bool inputEnabled_ = true;
  float minimumTouchSize_ = 0;
  std::vector<std::unique_ptr<Node>> graveyard_;
  bool sceneEnded_ = false;
  // Offscreen targets for transitions, made by (and valid for) one renderer.
  const Renderer* targetRenderer_ = nullptr;
  std::unique_ptr<RenderTarget> oldTarget_, newTarget_;
  // drawFrame, with frameList_ already the running scene's list when
  // `runningListBuilt` (handed over by drawFrameIfNeeded).
  void drawFrameFrom(Renderer& renderer, bool runningListBuilt);
  // The design area covers the whole window (no borders beside it).
  bool viewportFillsFrame() const;
  DrawList frameList_;           // reused from frame to frame
  DrawList checkList_;           // what the scene would draw now (needsRedraw)
  bool checkListBuilt_ = false;  // needsRedraw built checkList_ this frame
  PresentedPicture presented_;
  FrameChange change_;  // what needsRedraw found
  bool redrawAsked_ = true;

  AssetPaths assets_;
  TextureCache textures_;
  // Held by pointer so that this header does not pull in the JSON library.
  std::unique_ptr<EventRecorder> events_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Store> ownStore_;
  Store* store_ = nullptr;
  Random random_;
  std::unique_ptr<class Scheduler> scheduler_;
  std::unique_ptr<class InputDispatcher> input_;
};

}  // namespace engine
