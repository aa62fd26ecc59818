// SDL events to the director: mouse and fingers as touches, the back key,
// letterbox borders, and the window lifecycle.
#include "platform/sdl/sdl_input.h"

#include <functional>
#include <vector>

#include "engine/input.h"
#include "offscreen_fixture.h"

namespace {

using namespace engine;

// One touch call as the layer received it, with the place in design units and y pointing up.
struct Seen {
  char phase;  // 'b'egan, 'm'oved, 'e'nded
  int id;
  Vec2 at;
};

// Logs touches and keys in the order in which they are delivered, so the tests can compare whole
// sequences.
class RecordingLayer : public Layer {
 public:
  // Accepts every touch, since the tests also look at the moves and ends that follow.
  bool onTouchBegan(const Touch& t) override {
    seen.push_back({'b', t.id, t.location});
    return true;
  }
  void onTouchMoved(const Touch& t) override { seen.push_back({'m', t.id, t.location}); }
  void onTouchEnded(const Touch& t) override { seen.push_back({'e', t.id, t.location}); }
  void onKeyReleased(int key) override { keys.push_back(key); }
  std::vector<Seen> seen;
  std::vector<int> keys;
};

class Input : public plumtoddle_test::OffscreenTest {
 protected:
  void SetUp() override {
    // Must come first: the base class resets the director and installs its services, which would
    // undo a frame or scene set up earlier.
    OffscreenTest::SetUp();
    // The window is 320 x 240; a 160 x 60 design shown all: scale 2, the
    // design area at pixel rows 60..180.
    useFrame(kWindowW, kWindowH, {160, 60}, FitPolicy::ShowAll);
    auto scene = Scene::create();
    auto layer = std::make_unique<RecordingLayer>();
    layer->init();
    layer->setTouchEnabled(true);
    layer->setKeyboardEnabled(true);
    // The scene takes ownership of the layer. This plain pointer is kept for reading the log and
    // is valid only while the scene lives.
    layer_ = scene->addChild(std::move(layer));
    Director::get().runWithScene(std::move(scene));
    // All three handlers append to one list, so the order between different kinds of change can be
    // checked as well.
    platform::SdlInput::Handlers h;
    h.background = [this] { lifecycle_.push_back("background"); };
    h.foreground = [this] { lifecycle_.push_back("foreground"); };
    h.quit = [this] { lifecycle_.push_back("quit"); };
    input_ = std::make_unique<platform::SdlInput>(display_->window(), h);
  }

  // Fills only the part of the event that matches its type, because SDL_Event is a union and the
  // parts share memory. Positions are window pixels with y down. For a motion, the last argument
  // says which button is held, and 0 means none.
  void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = button == SDL_BUTTON_LEFT ? SDL_BUTTON_LMASK : 0;  // the buttons held
    } else {
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    input_->handle(e);
  }
  // SDL gives finger positions as fractions of the window, so 0.25 across 320 pixels is pixel 80.
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input_->handle(e);
  }
  void key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    input_->handle(e);
  }
  // Hands a single change straight to the input object; the batch test at the end goes through
  // SDL's queue instead.
  void window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    input_->handle(e);
  }

  RecordingLayer* layer_ = nullptr;
  std::unique_ptr<platform::SdlInput> input_;
  std::vector<std::string> lifecycle_;
};

TEST_F(Input, MouseIsTouchZeroInSceneCoordinates) {
  mouse(SDL_MOUSEBUTTONDOWN, 160, 120);
  mouse(SDL_MOUSEMOTION, 200, 80);
  mouse(SDL_MOUSEBUTTONUP, 210, 70);
  mouse(SDL_MOUSEMOTION, 100, 100, 0);  // no button held: nothing
  ASSERT_EQ(layer_->seen.size(), 3u);
  // Pixel (160, 120) becomes x = 160 / 2 = 80 and y = (180 - 120) / 2 = 30, because the scene
  // counts upwards from the lower edge of the design area at row 180.
  const Seen want[] = {{'b', 0, {80, 30}}, {'m', 0, {100, 50}}, {'e', 0, {105, 55}}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(layer_->seen[i].phase, want[i].phase);
    EXPECT_EQ(layer_->seen[i].id, 0);
    EXPECT_FLOAT_EQ(layer_->seen[i].at.x, want[i].at.x) << i;
    EXPECT_FLOAT_EQ(layer_->seen[i].at.y, want[i].at.y) << i;
  }
}

TEST_F(Input, TouchesBeginningOnTheBordersAreIgnored) {
  mouse(SDL_MOUSEBUTTONDOWN, 160, 20);  // top border
  // This move and the release after it lie inside the design area, but their press was refused, so
  // they must be dropped too.
  mouse(SDL_MOUSEMOTION, 160, 120);
  mouse(SDL_MOUSEBUTTONUP, 160, 120);
  mouse(SDL_MOUSEBUTTONDOWN, 160, 120, SDL_BUTTON_RIGHT);  // only the left button touches
  // 0.95 of 240 is row 228, below the design area's edge at row 180.
  finger(SDL_FINGERDOWN, 9, 0.5f, 0.95f);                  // bottom border
  EXPECT_TRUE(layer_->seen.empty());

  // A touch that began inside keeps its moves and end when it leaves.
  mouse(SDL_MOUSEBUTTONDOWN, 160, 120);
  // Row 230 is in the bottom border, yet the end must still arrive, or the layer would go on
  // believing the touch is held.
  mouse(SDL_MOUSEBUTTONUP, 160, 230);
  ASSERT_EQ(layer_->seen.size(), 2u);
  EXPECT_EQ(layer_->seen[1].phase, 'e');
}

TEST_F(Input, FingersHaveTheirOwnIds) {
  finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f);
  finger(SDL_FINGERDOWN, 1002, 0.75f, 0.5f);
  finger(SDL_FINGERMOTION, 1001, 0.5f, 0.5f);
  finger(SDL_FINGERUP, 1002, 0.75f, 0.5f);
  finger(SDL_FINGERUP, 1001, 0.5f, 0.5f);
  ASSERT_EQ(layer_->seen.size(), 5u);
  // The exact ids are left open. They must differ from each other, stay the same for the life of a
  // touch, and not be 0, which belongs to the mouse.
  const int first = layer_->seen[0].id, second = layer_->seen[1].id;
  EXPECT_NE(first, 0);
  EXPECT_NE(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(layer_->seen[2].id, first);
  EXPECT_EQ(layer_->seen[3].id, second);
  // 0.25 of 320 is pixel 80, which halves to 40; half the height is row 120, giving (180 - 120) /
  // 2 = 30.
  EXPECT_FLOAT_EQ(layer_->seen[0].at.x, 40);
  EXPECT_FLOAT_EQ(layer_->seen[0].at.y, 30);
}

// A release made while the window was hidden never arrives: the next press,
// or a move without the button, ends that touch where it was last seen, and
// the next click works.
TEST_F(Input, ALostReleaseEndsItsTouch) {
  // The lost press with the end supplied for it, then a complete click. Both cases must give these
  // same four phases, whichever event reveals the loss.
  const std::vector<char> clickAfterLoss = {'b', 'e', 'b', 'e'};
  struct Case {
    const char* what;
    std::function<void()> afterLoss;
  };
  const Case cases[] = {
      {"the next press", [] {}},
      {"a move without the button", [this] { mouse(SDL_MOUSEMOTION, 150, 110, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases use the same layer, so what the previous one logged has to go first.
    layer_->seen.clear();
    mouse(SDL_MOUSEBUTTONDOWN, 160, 120);
    window(SDL_WINDOWEVENT_MINIMIZED);  // released meanwhile, unseen
    window(SDL_WINDOWEVENT_RESTORED);
    c.afterLoss();
    mouse(SDL_MOUSEBUTTONDOWN, 200, 80);
    mouse(SDL_MOUSEBUTTONUP, 200, 80);
    std::vector<char> phases;
    for (const Seen& seen : layer_->seen) phases.push_back(seen.phase);
    EXPECT_EQ(phases, clickAfterLoss);
    EXPECT_FLOAT_EQ(layer_->seen[1].at.x, 80);  // where the lost touch was
    EXPECT_FLOAT_EQ(layer_->seen[3].at.x, 100);
  }
  // Fingers follow the same rule: a second press under one finger number first closes the open
  // touch. The ids are compared within each pair only, so the new touch is free to reuse the old
  // id or take another.
  layer_->seen.clear();
  finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
  finger(SDL_FINGERDOWN, 7, 0.75f, 0.5f);  // the same finger again
  finger(SDL_FINGERUP, 7, 0.75f, 0.5f);
  ASSERT_EQ(layer_->seen.size(), 4u);
  EXPECT_EQ(layer_->seen[1].phase, 'e');
  EXPECT_EQ(layer_->seen[1].id, layer_->seen[0].id);
  EXPECT_EQ(layer_->seen[3].phase, 'e');
  EXPECT_EQ(layer_->seen[3].id, layer_->seen[2].id);
}

TEST_F(Input, EscapeAndDeviceBackAreTheBackKey) {
  // Only releases count. The press of Escape adds nothing and the letter key is ignored, which
  // leaves two entries from four events.
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  key(SDL_KEYUP, SDLK_ESCAPE);
  key(SDL_KEYUP, SDLK_AC_BACK);
  key(SDL_KEYUP, SDLK_a);
  EXPECT_EQ(layer_->keys, (std::vector<int>{KEY_BACK, KEY_BACK}));
}

TEST_F(Input, MinimiseHideAndRestoreDriveTheLifecycleOnce) {
  window(SDL_WINDOWEVENT_MINIMIZED);
  // The window already counts as in the background, so this adds no second call; SHOWN after
  // RESTORED is a repeat in the same way.
  window(SDL_WINDOWEVENT_HIDDEN);
  window(SDL_WINDOWEVENT_RESTORED);
  window(SDL_WINDOWEVENT_SHOWN);
  SDL_Event app{};
  // SDL's application events lead to the same two handlers as the window events, so the pair
  // appears once more in the list.
  app.type = SDL_APP_WILLENTERBACKGROUND;
  input_->handle(app);
  app.type = SDL_APP_WILLENTERFOREGROUND;
  input_->handle(app);
  window(SDL_WINDOWEVENT_CLOSE);
  EXPECT_EQ(lifecycle_, (std::vector<std::string>{"background", "foreground", "background", "foreground", "quit"}));
}

TEST_F(Input, AFlickerWithinOneBatchOfEventsIsNoLifecycleChange) {
  // SDL_PushEvent copies the event into the queue, so the local variable may end with the call.
  auto push = [](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  };
  push(SDL_WINDOWEVENT_SHOWN);
  push(SDL_WINDOWEVENT_HIDDEN);
  push(SDL_WINDOWEVENT_SHOWN);
  // The whole queue is taken in before a change is reported, so a hide that is undone within the
  // batch leaves no trace. A state that still stands at the end is reported, as the minimise below
  // shows.
  input_->pumpAll();
  EXPECT_TRUE(lifecycle_.empty());
  push(SDL_WINDOWEVENT_MINIMIZED);
  input_->pumpAll();
  EXPECT_EQ(lifecycle_, (std::vector<std::string>{"background"}));
  EXPECT_TRUE(input_->inBackground());
}

}  // namespace
