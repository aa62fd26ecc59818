#include "render_cases.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>

#include "engine/director.h"
#include "engine/headless.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "platform/gles/gles_renderer.h"

namespace gles_cases {

namespace {

using namespace engine;
using platform::GlesRenderer;
using platform::RgbaImage;

// What a case counts over a frame.
enum class Counted { DrawCalls, Opaque, Nearest, Trimmed, Cores, Hidden };

struct Rgba {
  int r, g, b, a;
};

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255},
    kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};
constexpr int kWindowW = 320, kWindowH = 240;

std::string text(Rgba c) {
  std::ostringstream s;
  s << "(" << c.r << "," << c.g << "," << c.b << ")";
  return s.str();
}

// Largest difference of any channel between two images of one size (-1 when
// their sizes differ), and where it is.
struct Difference {
  int largest = -1;
  int x = 0, y = 0;
};
Difference compare(const RgbaImage& a, const RgbaImage& b) {
  Difference d;
  if (a.width != b.width || a.height != b.height || a.empty()) return d;
  d.largest = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      for (int c = 0; c < 4; ++c) {
        const int diff = std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c]));
        if (diff > d.largest) d = {diff, x, y};
      }
  return d;
}

// Deterministic per-texel noise: every neighbour differs, so any sampling
// between texels shows.
Rgba noise(int x, int y) {
  uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return {int(h & 255), int((h >> 8) & 255), int((h >> 16) & 255), 255};
}

// One case's fixture: a fresh director showing a frame of the asked size,
// textures made from pixel functions, frames drawn offscreen and read back,
// and the failed checks collected.
class Case {
 public:
  explicit Case(CaseRenderer& under) : tested(under), renderer(under.renderer()), saved_(Director::get().services()) {
    Director::reset();
    Director::get().textures().clear();
    Director::get().setServices({});
    tested.setOptions({});
  }
  ~Case() {
    tested.setFrameTarget(nullptr);
    tested.setOptions({});
    Director::reset();
    Director::get().textures().clear();
    Director::get().setServices(saved_);
  }

  void expect(bool ok, const std::string& what) {
    if (!ok) failures.push_back(what);
  }
  void expectNear(Rgba got, Rgba want, const std::string& where, int tolerance = 8) {
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (!(close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b)))
      failures.push_back(where + ": got " + text(got) + ", want " + text(want));
  }
  void expectSame(const RgbaImage& a, const RgbaImage& b, int tolerance, const std::string& what) {
    const Difference d = compare(a, b);
    if (d.largest < 0) return failures.push_back(what + ": the images differ in size or are empty");
    if (d.largest > tolerance)
      failures.push_back(what + ": differ by " + std::to_string(d.largest) + " at " + std::to_string(d.x) + "," +
                         std::to_string(d.y));
  }

  void useFrame(int w, int h, Size design, FitPolicy policy) {
    Director::get().setView(std::make_unique<HeadlessView>("gles test", Size{float(w), float(h)}));
    Director::get().setDesignResolution(design, policy);
  }
  void useWindowFrame() { useFrame(kWindowW, kWindowH, {float(kWindowW), float(kWindowH)}, FitPolicy::Stretch); }

  // A texture registered under `name`, filled by `pixel(x, y)` (y down).
  std::shared_ptr<Texture> makeTexture(const std::string& name, int w, int h,
                                       const std::function<Rgba(int, int)>& pixel, bool shared = false) {
    RgbaImage image = imageOf(w, h, pixel);
    auto t = tested.upload(name, image, 1, shared);
    if (!t) failures.push_back("cannot upload " + name);
    Director::get().textures().put(name, t);
    return t;
  }
  void makeSolid(const std::string& name, Rgba c, int size = 16) {
    makeTexture(name, size, size, [c](int, int) { return c; });
  }
  static RgbaImage imageOf(int w, int h, const std::function<Rgba(int, int)>& pixel) {
    RgbaImage image{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Rgba c = pixel(x, y);
        uint8_t* p = image.pixels.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
        p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = uint8_t(c.a);
      }
    return image;
  }

  // Runs `scene`, replacing the one before at once.
  void show(std::unique_ptr<Scene> scene) {
    Director& d = Director::get();
    const bool replacing = d.getRunningScene() != nullptr;
    d.runWithScene(std::move(scene));
    if (replacing) d.tick(0);
  }

  // Draws the director's frame into a new target of the view's size and keeps its pixels.
  void drawFrame() {
    const Size f = Director::get().getFrameSize();
    auto target = renderer.createTarget(int(f.width), int(f.height));
    if (!target) return failures.push_back("cannot create a frame target");
    tested.setFrameTarget(target.get());
    Director::get().drawFrame(renderer);
    pixels = tested.readPixels(target.get());
    tested.setFrameTarget(nullptr);
    if (pixels.empty()) failures.push_back("cannot read the frame back");
  }
  size_t count(Counted what) const {
    const PlanCounts n = tested.planCounts();
    switch (what) {
      case Counted::DrawCalls:
        return tested.drawCalls();
      case Counted::Opaque:
        return n.opaque;
      case Counted::Nearest:
        return n.nearest;
      case Counted::Trimmed:
        return n.trimmed;
      case Counted::Cores:
        return n.cores;
      case Counted::Hidden:
        return n.hidden;
    }
    return 0;
  }
  // Shows `scene`, draws it with `options` and returns how much `what`
  // grew in that frame.
  size_t drawCounting(std::unique_ptr<Scene> scene, PlanOptions options, Counted what) {
    tested.setOptions(options);
    show(std::move(scene));
    const size_t before = count(what);
    drawFrame();
    return count(what) - before;
  }

  // Draws the scene `build` makes with a fast path off, then on: the pixels
  // must agree within 1. Keeps the fast frame's pixels; returns how many
  // quads `stat` counted with the path off and on.
  std::pair<size_t, size_t> compareFastPath(const std::function<std::unique_ptr<Scene>()>& build, PlanOptions off,
                                            PlanOptions on, Counted counted, const std::string& what,
                                            int tolerance = 1) {
    const size_t countedOff = drawCounting(build(), off, counted);
    const RgbaImage plain = pixels;
    const size_t countedOn = drawCounting(build(), on, counted);
    expectSame(pixels, plain, tolerance, what);
    return {countedOff, countedOn};
  }

  // Pixel at window coordinates (origin top-left).
  Rgba at(float x, float y) const {
    const int ix = int(x), iy = int(y);
    if (ix < 0 || iy < 0 || ix >= pixels.width || iy >= pixels.height) return {-1, -1, -1, -1};
    const uint8_t* p = pixels.at(ix, iy);
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixel under a scene point, for a stretch fit of equal frame and design size.
  Rgba atScene(Vec2 p) const { return at(p.x, float(pixels.height) - p.y); }

  CaseRenderer& tested;
  Renderer& renderer;
  RgbaImage pixels;
  std::vector<std::string> failures;

 private:
  Services saved_;
};

std::string where(const char* what, Vec2 p) {
  std::ostringstream s;
  s << what << " at " << p.x << "," << p.y;
  return s.str();
}

void nestedRotatedNonUniformSprite(Case& c) {
  c.useWindowFrame();
  // Quadrants in picture space (y down): red top-left, green top-right,
  // blue bottom-left, yellow bottom-right.
  c.makeTexture("quadrants.png", 40, 20, [](int x, int y) {
    if (y < 10) return x < 20 ? kRed : kGreen;
    return x < 20 ? kBlue : kYellow;
  });
  auto scene = Scene::create();
  Node* parent = scene->addChild(Node::create());
  parent->setPosition(160, 120);
  parent->setRotation(30);
  parent->setScale(1.6f, 0.7f);  // with the child's rotation: a shear
  Sprite* child = parent->addChild(Sprite::create("quadrants.png"));
  child->setPosition(10, -5);
  child->setRotation(45);
  child->setScale(2.5f, 2.0f);
  c.show(std::move(scene));
  c.drawFrame();

  const AffineTransform m = child->getNodeToWorldTransform();
  // Quadrant centres in node units (y up: the picture's top is at y = 20).
  const std::pair<Vec2, Rgba> inside[] = {{{10, 15}, kRed}, {{30, 15}, kGreen}, {{10, 5}, kBlue}, {{30, 5}, kYellow}};
  for (const auto& [node, colour] : inside) c.expectNear(c.atScene(m.apply(node)), colour, where("quadrant", node));
  for (Vec2 outside : {Vec2{-6, 10}, Vec2{46, 10}, Vec2{20, -6}, Vec2{20, 26}})
    c.expectNear(c.atScene(m.apply(outside)), kBlack, where("outside", outside));
}

void opacityAdditiveAndStraightAlpha(Case& c) {
  c.useWindowFrame();
  c.makeSolid("white.png", kWhite);
  c.makeSolid("grey.png", {100, 100, 100, 255});
  c.makeSolid("half-blue.png", {0, 0, 255, 128});  // straight alpha, as decoders give it
  auto scene = Scene::create();
  scene->addChild(ColorLayer::create({255, 0, 0, 255}), -1);
  Sprite* quarter = scene->addChild(Sprite::create("white.png"));
  quarter->setPosition(60, 120);
  quarter->setScale(4);
  quarter->setOpacity(64);
  Sprite* a = scene->addChild(Sprite::create("grey.png"));
  Sprite* b = scene->addChild(Sprite::create("grey.png"));
  for (Sprite* s : {a, b}) {
    s->setBlendAdditive(true);
    s->setScale(4);
  }
  a->setPosition(200, 120);
  b->setPosition(230, 120);
  Sprite* glass = scene->addChild(Sprite::create("half-blue.png"));
  glass->setPosition(100, 40);
  glass->setScale(4);
  Sprite* fadedGlass = scene->addChild(Sprite::create("half-blue.png"));
  fadedGlass->setPosition(200, 40);
  fadedGlass->setScale(4);
  fadedGlass->setOpacity(128);
  scene->addChild(ColorLayer::create({0, 255, 0, 128}, 40, 40))->setPosition(260, 180);
  c.show(std::move(scene));
  c.drawFrame();

  c.expectNear(c.atScene({60, 120}), {255, 64, 64, 255}, "a quarter white over red", 4);
  c.expectNear(c.atScene({180, 120}), {255, 100, 100, 255}, "one additive layer", 4);
  c.expectNear(c.atScene({215, 120}), {255, 200, 200, 255}, "two additive layers", 4);
  c.expectNear(c.atScene({100, 40}), {127, 0, 128, 255}, "half-transparent picture", 4);
  c.expectNear(c.atScene({200, 40}), {191, 0, 64, 255}, "half-transparent picture at half opacity", 4);
  c.expectNear(c.atScene({280, 200}), {127, 128, 0, 255}, "half-transparent filled rectangle", 4);
  c.expectNear(c.atScene({300, 20}), kRed, "background");
}

void showAllBordersAndStretch(Case& c) {
  c.makeSolid("white.png", kWhite);
  auto build = [] {
    auto scene = Scene::create();
    scene->addChild(ColorLayer::create({0, 0, 255, 255}), -1);
    // Reaches far beyond the design area: must not paint the borders.
    Sprite* big = scene->addChild(Sprite::create("white.png"));
    big->setPosition(100, 90);
    big->setScale(20, 4);  // 320 x 64 units: y 58..122, x -60..260
    return scene;
  };
  // 200 x 100 design in a 300 x 300 frame: scale 1.5, design area y 75..225.
  c.useFrame(300, 300, {200, 100}, FitPolicy::ShowAll);
  c.show(build());
  c.drawFrame();
  c.expectNear(c.at(150, 10), kBlack, "show-all: top border");
  c.expectNear(c.at(150, 290), kBlack, "show-all: bottom border");
  c.expectNear(c.at(150, 73), kBlack, "show-all: just above the design area");
  c.expectNear(c.at(150, 78), kWhite, "show-all: the sprite, clipped at the edge");
  c.expectNear(c.at(5, 220), kBlue, "show-all: the design area below the sprite");
  c.expectNear(c.at(150, 227), kBlack, "show-all: just below the design area");

  c.useFrame(300, 300, {200, 100}, FitPolicy::Stretch);
  c.show(build());
  c.drawFrame();
  c.expectNear(c.at(150, 10), kWhite, "stretch: the sprite fills the top");
  c.expectNear(c.at(5, 295), kBlue, "stretch: the background reaches the corner");
}

// The three transition draws, on targets filled with one colour each.
void transitionDraws(Case& c) {
  constexpr int w = 200, h = 200;
  c.useFrame(w, h, {float(w), float(h)}, FitPolicy::Stretch);
  Renderer& r = c.renderer;
  const Rect vp = Director::get().getViewportRect();
  auto filled = [&](Color4B colour) {
    auto t = r.createTarget(w, h);
    r.setTarget(t.get());
    r.setViewport(vp, {float(w), float(h)});
    r.clear(colour);
    return t;
  };
  auto oldScene = filled({255, 0, 0, 255});
  auto newScene = filled({0, 255, 0, 255});
  auto frame = r.createTarget(w, h);
  if (!oldScene || !newScene || !frame) return c.expect(false, "cannot create the targets");
  c.tested.setFrameTarget(frame.get());
  auto compose = [&](const std::function<void()>& draw) {
    r.setTarget(nullptr);
    r.setViewport(vp, {float(w), float(h)});
    r.clear({0, 0, 0, 255});
    draw();
    c.pixels = c.tested.readPixels(frame.get());
  };

  // Radial: clockwise from 12 o'clock, angles measured on screen.
  struct Sweep {
    float progress;
    Vec2 pixel;
    Rgba colour;
  };
  const Sweep sweeps[] = {
      {0.25f, {150, 50}, kGreen}, {0.25f, {50, 50}, kRed},  {0.25f, {150, 150}, kRed},
      {0.6f, {150, 150}, kGreen}, {0.6f, {50, 150}, kRed},  {0.6f, {50, 50}, kRed},
      {0.0f, {150, 50}, kRed},    {1.0f, {50, 50}, kGreen}, {0.99f, {60, 20}, kGreen},
  };
  for (const Sweep& s : sweeps) {
    compose([&] {
      r.drawTarget(oldScene.get(), 255);
      r.drawTargetRadial(newScene.get(), s.progress);
    });
    c.expectNear(c.at(s.pixel.x, s.pixel.y), s.colour, where(("sweep " + std::to_string(s.progress)).c_str(), s.pixel));
  }

  compose([&] { r.drawTarget(oldScene.get(), 128); });
  c.expectNear(c.at(100, 100), {128, 0, 0, 255}, "half-faded copy over black", 3);

  // Split columns: three columns, even ones up, odd ones down, by half the height.
  compose([&] {
    r.drawTarget(newScene.get(), 255);
    r.drawTargetColumns(oldScene.get(), 3, 0.5f);
  });
  c.expectNear(c.at(33, 50), kRed, "column 0 moved up: its lower half still shows");
  c.expectNear(c.at(33, 150), kGreen, "column 0 moved up: the new scene below it");
  c.expectNear(c.at(100, 50), kGreen, "column 1 moved down: the new scene above it");
  c.expectNear(c.at(100, 150), kRed, "column 1 moved down");
  c.expectNear(c.at(166, 150), kGreen, "column 2 moved up again");
  c.tested.setFrameTarget(nullptr);
}

void batching(Case& c) {
  c.useWindowFrame();
  c.makeSolid("a.png", kWhite);
  c.makeSolid("b.png", kRed);
  auto calls = [&](std::unique_ptr<Scene> scene) { return c.drawCounting(std::move(scene), {}, Counted::DrawCalls); };

  auto same = Scene::create();
  for (int i = 0; i < 100; ++i) same->addChild(Sprite::create("a.png"))->setPosition(float(i * 3), 100);
  const size_t sameCalls = calls(std::move(same));
  c.expect(sameCalls == 1, "100 quads of one texture: " + std::to_string(sameCalls) + " draw calls, want 1");

  // Alternating textures cannot share a call; an additive quad breaks a run too.
  auto mixed = Scene::create();
  for (int i = 0; i < 10; ++i) mixed->addChild(Sprite::create(i % 2 ? "a.png" : "b.png"));
  mixed->addChild(Sprite::create("b.png"))->setBlendAdditive(true);
  const size_t mixedCalls = calls(std::move(mixed));
  c.expect(mixedCalls == 11, "10 alternating and one additive: " + std::to_string(mixedCalls) + " draw calls, want 11");

  // Side by side, taking turns in the list but sharing no pixel: one call
  // for each texture; one laid over another stays on top (its texture's
  // call is put after the other's).
  auto apart = Scene::create();
  for (int i = 0; i < 10; ++i)
    apart->addChild(Sprite::create(i % 2 ? "a.png" : "b.png"))->setPosition(float(20 + i * 20), 60);
  apart->addChild(Sprite::create("b.png"))->setPosition(204, 60);  // over the last white one
  const size_t apartCalls = calls(std::move(apart));
  c.expect(apartCalls == 2,
           "10 apart, taking turns, and one over them: " + std::to_string(apartCalls) + " draw calls, want 2");
  c.expectNear(c.atScene({20, 60}), kRed, "the first of those apart");
  c.expectNear(c.atScene({40, 60}), kWhite, "the second of those apart");
  c.expectNear(c.atScene({198, 60}), kRed, "the one laid over the last");
  c.expectNear(c.atScene({194, 60}), kWhite, "the last one apart, beside it");

  // More quads than 16-bit indices reach: split into calls, none lost.
  auto many = Scene::create();
  for (int i = 0; i < 20000; ++i) {
    Sprite* s = many->addChild(Sprite::create(i == 19999 ? "b.png" : "a.png"));
    s->setPosition(float(10 + i % 300), 120);
    s->setScale(0.25f);
  }
  many->getChildren().back()->setPosition(300, 30);
  many->getChildren().back()->setScale(2);
  const size_t manyCalls = calls(std::move(many));
  const size_t limit = c.tested.maxQuadsPerCall();
  const size_t wantCalls = (limit ? (19999 + limit - 1) / limit : 1) + 1;
  c.expect(manyCalls == wantCalls, "20000 quads: " + std::to_string(manyCalls) + " draw calls, want " +
                                       std::to_string(wantCalls) + " (full runs of the white, one red)");
  c.expectNear(c.atScene({300, 30}), kRed, "the last of 20000 quads");
  c.expectNear(c.atScene({150, 120}), kWhite, "the first run of 20000 quads");
}

// The opaque path draws an opaque picture at full opacity with blending off;
// everything else still blends. Both give the same pixels.
void opaqueUnblended(Case& c) {
  c.useWindowFrame();
  c.makeTexture("background.png", kWindowW, kWindowH, noise);
  c.makeTexture("photo.png", 50, 30, [](int x, int y) { return noise(x + 7, y + 3); });
  c.makeTexture("window.png", 40, 40, [](int x, int y) {
    return x > 10 && x < 30 && y > 10 && y < 30 ? Rgba{0, 0, 0, 0} : Rgba{255, 255, 0, 255};
  });
  auto build = [] {
    auto scene = Scene::create();
    scene->addChild(Sprite::create("background.png"))->setPosition(kWindowW / 2.0f, kWindowH / 2.0f);
    Sprite* photo = scene->addChild(Sprite::create("photo.png"));
    photo->setPosition(80, 80);
    photo->setRotation(20);
    photo->setScale(1.7f, 1.2f);
    Sprite* faded = scene->addChild(Sprite::create("photo.png"));
    faded->setPosition(220, 170);
    faded->setOpacity(200);
    scene->addChild(Sprite::create("window.png"))->setPosition(240, 60);  // opaque frame, see-through middle
    scene->addChild(ColorLayer::create({0, 0, 255, 255}, 20, 20))->setPosition(10, 200);
    return scene;
  };
  const auto [blendedOpaque, fastOpaque] = c.compareFastPath(build, {false, false}, {true, false}, Counted::Opaque,
                                                             "opaque path against blending everything");
  c.expect(fastOpaque == 3, "quads drawn unblended: " + std::to_string(fastOpaque) +
                                ", want 3 (background, rotated photo, filled rectangle)");
  c.expect(blendedOpaque == 0, "with the opaque path off, quads drawn unblended: " + std::to_string(blendedOpaque));
  const Rgba behind = noise(240, kWindowH - 60);
  c.expectNear(c.atScene({240, 60}), behind, "the background through a picture's transparent middle", 2);
}

// At exactly one texel a pixel on whole pixels nearest sampling is used and
// gives the linear pixels; anywhere else sampling stays linear.
void nearestAtOneToOne(Case& c) {
  c.useWindowFrame();
  c.makeTexture("noise.png", 64, 48, noise);
  // The picture, and a flipped copy 100 units to the right.
  auto pair = [](Vec2 position, Vec2 scale) {
    return [=] {
      auto scene = Scene::create();
      Sprite* s = scene->addChild(Sprite::create("noise.png"));
      s->setPosition(position);
      s->setScale(scale.x, scale.y);
      Sprite* flipped = scene->addChild(Sprite::create("noise.png"));
      flipped->setPosition(position + Vec2{100, 0});
      flipped->setScale(-scale.x, scale.y);
      return scene;
    };
  };
  constexpr PlanOptions linearOnly{true, false}, withNearest{true, true};
  const auto nearest = Counted::Nearest;
  // Centre (100, 100) with a 64 x 48 picture: corners on whole pixels.
  const auto [off, on] =
      c.compareFastPath(pair({100, 100}, {1, 1}), linearOnly, withNearest, nearest, "nearest against linear at 1:1");
  c.expect(off == 0, "with the nearest path off, quads sampled nearest: " + std::to_string(off));
  c.expect(on == 2, "1:1 on whole pixels, quads sampled nearest: " + std::to_string(on) + ", want 2");

  // Half a pixel off (after a nearest frame): linear again, so each pixel
  // is the mean of two texels. The quad's left edge is at pixel 68.5, its
  // top at row 116.
  size_t n = c.drawCounting(pair({100.5f, 100}, {1, 1})(), withNearest, nearest);
  c.expect(n == 0, "half a pixel off, quads sampled nearest: " + std::to_string(n) + ", want 0");
  for (Vec2 p : {Vec2{100, 130}, Vec2{80, 120}}) {
    const Rgba left = noise(int(p.x) - 69, int(p.y) - 116), right = noise(int(p.x) - 68, int(p.y) - 116);
    const Rgba mean{(left.r + right.r) / 2, (left.g + right.g) / 2, (left.b + right.b) / 2, 255};
    c.expectNear(c.at(p.x, p.y), mean, where("half a pixel off, the mean of two texels", p), 2);
  }
  n = c.drawCounting(pair({100, 100}, {1.5f, 1})(), withNearest, nearest);
  c.expect(n == 0, "scaled 1.5, quads sampled nearest: " + std::to_string(n) + ", want 0");

  // A sharp picture (two pixels a unit) on a screen of two pixels a unit is
  // 1:1 in texels at scale 1, and not at scale 0.5 (its size in units is).
  c.useFrame(2 * kWindowW, 2 * kWindowH, {float(kWindowW), float(kWindowH)}, FitPolicy::Stretch);
  auto sharp = c.tested.upload("noise.png", Case::imageOf(64, 48, noise), 2);
  if (!sharp || sharp->width() != 32 || sharp->height() != 24) return c.expect(false, "a sharp picture's sizes");
  Director::get().textures().put("noise.png", sharp);
  const auto [sharpOff, sharpOn] = c.compareFastPath(pair({100, 100}, {1, 1}), linearOnly, withNearest, nearest,
                                                     "a sharp picture, nearest against linear");
  c.expect(sharpOn == 2,
           "a sharp picture at 1:1 in texels, quads sampled nearest: " + std::to_string(sharpOn) + ", want 2");
  n = c.drawCounting(pair({100, 100}, {0.5f, 0.5f})(), withNearest, nearest);
  c.expect(n == 0, "a sharp picture at half its size, quads sampled nearest: " + std::to_string(n) + ", want 0");
}

// A picture with transparent margins is drawn only where it shows (and the
// texels filtering reads next to that): the same pixels as drawing it whole,
// rotated, flipped, as part of a picture (a loading bar) or at 1:1.
void trimmedToWhereThePictureShows(Case& c) {
  c.useWindowFrame();
  c.makeTexture("framed.png", 40, 30, [](int x, int y) {
    if (x < 8 || x >= 30 || y < 5 || y >= 24) return Rgba{0, 0, 0, 0};
    const int edge = std::min({x - 8, 29 - x, y - 5, 23 - y});  // a soft edge, two texels wide
    return Rgba{200, 40 + 8 * x, 30 + 5 * y, edge >= 2 ? 255 : 90 + 80 * edge};
  });
  c.makeTexture("clear.png", 16, 16, [](int, int) { return Rgba{255, 255, 255, 0}; });
  auto build = [] {
    auto scene = Scene::create();
    scene->addChild(ColorLayer::create({20, 60, 200, 255}), -1);
    Sprite* turned = scene->addChild(Sprite::create("framed.png"));
    turned->setPosition(80, 150);
    turned->setRotation(30);
    turned->setScale(2.7f, 1.9f);
    Sprite* flipped = scene->addChild(Sprite::create("framed.png"));
    flipped->setPosition(220, 150);
    flipped->setScale(-2.3f, 2.1f);
    scene->addChild(Sprite::create("framed.png"))->setPosition(60, 50);  // 1:1 on whole pixels
    scene->addChild(Sprite::create("clear.png"))->setPosition(150, 60);
    scene->addChild(LoadingBar::create("framed.png", 60))->setPosition(230, 50);
    return scene;
  };
  const auto [trimmedOff, trimmedOn] =
      c.compareFastPath(build, {true, true, false}, {}, Counted::Trimmed, "trimmed against whole quads");
  c.expect(trimmedOn == 4, "quads trimmed: " + std::to_string(trimmedOn) + ", want 4 (the clear one is not drawn)");
  c.expect(trimmedOff == 0, "with trimming off, quads trimmed: " + std::to_string(trimmedOff));
  c.expectNear(c.atScene({220, 150}), {200, 40 + 8 * 19, 30 + 5 * 15, 255}, "the middle of the flipped picture", 12);
}

// What a later opaque picture or colour hides is not drawn under it, and a
// partly transparent picture's opaque core is drawn unblended; pieces drawn
// out of order (unblended ones first) keep what lies on top of what. The
// same pixels as drawing everything whole and blended.
void hiddenAndOpaqueCores(Case& c) {
  c.useWindowFrame();
  c.makeTexture("ground.png", kWindowW, kWindowH, noise);
  // A soft-edged card: transparent margin, a ring fading in, an opaque
  // middle. Smooth, as pictures are: a quad cut into pieces at fractional
  // pixels is exact only to the GPU's subpixel precision (SwiftShader's
  // shifts a piece's texels by about 1/32 of one: 2 levels on this ring,
  // more on per-texel noise); llvmpipe's is within 1.
  c.makeTexture("card.png", 120, 100, [](int x, int y) {
    const int edge = std::min({x, 119 - x, y, 99 - y});
    if (edge < 4) return Rgba{0, 0, 0, 0};
    return Rgba{200, 20 + 2 * x, 30 + 2 * y, edge >= 10 ? 255 : 25 * (edge - 4) + 40};
  });
  c.makeTexture("glass.png", 90, 90, [](int x, int y) { return Rgba{noise(x, y).r, 40, 200, 120}; });
  auto build = [] {
    auto scene = Scene::create();
    scene->addChild(Sprite::create("ground.png"))->setPosition(kWindowW / 2.0f, kWindowH / 2.0f);
    Sprite* glass = scene->addChild(Sprite::create("glass.png"));  // under the card, partly
    glass->setPosition(110, 110);
    Sprite* turned = scene->addChild(Sprite::create("glass.png"));  // turned: never cut, drawn in its place
    turned->setPosition(200, 130);
    turned->setRotation(25);
    scene->addChild(Sprite::create("card.png"))->setPosition(150.3f, 120.6f);               // off whole pixels
    scene->addChild(ColorLayer::create({250, 200, 0, 255}, 80, 70))->setPosition(230, 20);  // an opaque colour
    Sprite* over = scene->addChild(Sprite::create("glass.png"));                            // over the card's core
    over->setPosition(160, 150);
    over->setScale(0.5f);
    return scene;
  };
  PlanOptions noHiding, hidingOnly, coresOnly;
  noHiding.hideUnderOpaque = coresOnly.hideUnderOpaque = false;
  noHiding.opaqueUnblended = hidingOnly.opaqueUnblended = false;
  c.compareFastPath(build, noHiding, coresOnly, Counted::Cores, "opaque cores unblended against blended", 2);
  c.compareFastPath(build, noHiding, hidingOnly, Counted::Hidden, "hidden parts left out against drawn", 2);
  const auto [hiddenOff, hiddenOn] = c.compareFastPath(build, noHiding, {}, Counted::Hidden, "both against neither", 2);
  c.expect(hiddenOff == 0, "with hiding off, quads cut: " + std::to_string(hiddenOff));
  c.expect(hiddenOn >= 2, "quads cut around what hides them: " + std::to_string(hiddenOn) +
                              ", want at least 2 (the ground, the glass under the card)");
  const size_t cores = c.drawCounting(build(), {}, Counted::Cores);
  c.expect(cores == 1, "pictures drawn unblended inside their core: " + std::to_string(cores) + ", want 1 (the card)");
}

// Pictures decoded when first drawn; a failing decoder draws nothing.
void deferredDecoding(Case& c) {
  c.useWindowFrame();
  GlesRenderer& r = *c.tested.gles();
  int decodes = 0;
  auto good = r.deferred("good.png", 40, 30, [&](RgbaImage& out) {
    ++decodes;
    out = Case::imageOf(40, 30, [](int, int) { return kBlue; });
    return true;
  });
  auto failing = r.deferred("failing.png", 40, 30, [](RgbaImage&) { return false; });
  auto resized = r.deferred("resized.png", 40, 30, [](RgbaImage& out) {
    out = Case::imageOf(10, 10, [](int, int) { return kGreen; });
    return true;
  });
  if (!good || !failing || !resized) return c.expect(false, "deferred textures refused");
  c.expect(!good->isDecoded() && decodes == 0, "a deferred picture is decoded before it is drawn");
  auto& cache = Director::get().textures();
  cache.put("good.png", good);
  cache.put("failing.png", failing);
  cache.put("resized.png", resized);
  auto scene = Scene::create();
  scene->addChild(ColorLayer::create({255, 0, 0, 255}), -1);
  scene->addChild(Sprite::create("good.png"))->setPosition(60, 60);
  scene->addChild(Sprite::create("failing.png"))->setPosition(160, 60);
  scene->addChild(Sprite::create("resized.png"))->setPosition(260, 60);
  c.show(std::move(scene));
  c.drawFrame();
  c.drawFrame();
  c.expect(good->isDecoded() && decodes == 1, "decoded once: " + std::to_string(decodes) + " decodes");
  c.expectNear(c.atScene({60, 60}), kBlue, "the deferred picture");
  c.expectNear(c.atScene({160, 60}), kRed, "a picture that cannot be decoded draws nothing");
  c.expectNear(c.atScene({260, 60}), kRed, "a picture decoded at another size draws nothing");
}

// Malformed, oversized and empty pixels.
void uploadsOfBadPixels(Case& c) {
  c.useWindowFrame();
  GlesRenderer& r = *c.tested.gles();
  c.expect(r.upload("short.png", {4, 4, std::vector<uint8_t>(10)}) == nullptr, "too few bytes are refused");
  c.expect(r.upload("negative.png", {-4, 4, {}}) == nullptr, "a negative size is refused");
  const int tooWide = r.maxTextureSize() + 1;
  c.expect(r.upload("wide.png", {tooWide, 1, std::vector<uint8_t>(size_t(tooWide) * 4, 255)}) == nullptr,
           "a picture wider than the GPU takes is refused");
  auto empty = r.upload("empty.png", {0, 0, {}});
  c.expect(empty && empty->handle() == 0, "an empty picture is a texture that draws nothing");
  if (!empty) return;
  Director::get().textures().put("empty.png", empty);
  auto scene = Scene::create();
  scene->addChild(ColorLayer::create({0, 255, 0, 255}), -1);
  scene->addChild(Sprite::create("empty.png"))->setPosition(100, 100);
  c.show(std::move(scene));
  c.drawFrame();
  c.expectNear(c.atScene({100, 100}), kGreen, "the frame around an empty picture");
}

// Small partly transparent pictures go on shared atlas pages and draw in
// one call; a picture too big for a page and an opaque one keep a texture
// each. On a page every picture gives the pixels it gives alone: scaled,
// turned, flipped, at 1:1 (sampled linearly there, nearest alone), its
// edges filtered as at a texture's clamped edge.
void atlasPages(Case& c) {
  c.useWindowFrame();
  // Soft-alpha noise reaching each picture's edge, so that filtering at the
  // edge shows any neighbour on the page; each a different size.
  auto soft = [](int w, int h, int seed) {
    return [=](int x, int y) {
      Rgba n = noise(x + seed, y + 3 * seed);
      n.a = 60 + (x * 37 + y * 11 + seed) % 196;
      (void)w, (void)h;
      return n;
    };
  };
  const int sizes[5][2] = {{30, 20}, {17, 41}, {50, 9}, {23, 23}, {44, 31}};
  auto make = [&](bool shared) {
    for (int i = 0; i < 5; ++i)
      c.makeTexture("small" + std::to_string(i) + ".png", sizes[i][0], sizes[i][1],
                    soft(sizes[i][0], sizes[i][1], i * 17), shared);
    c.makeTexture("wide.png", 600, 12, soft(600, 12, 5), shared);  // wider than a page takes
    c.makeTexture(
        "photo.png", 40, 30, [](int x, int y) { return noise(x + 9, y); }, shared);  // opaque
  };
  auto smallOnes = [] {
    auto scene = Scene::create();
    scene->addChild(ColorLayer::create({30, 90, 160, 255}), -1);
    for (int i = 0; i < 10; ++i) {
      Sprite* s = scene->addChild(Sprite::create("small" + std::to_string(i % 5) + ".png"));
      s->setPosition(float(30 + 28 * i) + (i % 3 == 1 ? 0.37f : 0.0f), float(60 + 12 * (i % 4)));
      if (i % 4 == 1) s->setRotation(float(17 * i));
      if (i % 4 == 2) s->setScale(-1.6f, 2.3f);
      if (i % 4 == 3) s->setScale(0.7f, -0.8f);
    }
    return scene;
  };
  auto withAlone = [] {
    auto scene = Scene::create();
    scene->addChild(Sprite::create("small0.png"))->setPosition(60, 180);
    scene->addChild(Sprite::create("wide.png"))->setPosition(160, 200);
    scene->addChild(Sprite::create("small1.png"))->setPosition(120, 180);
    scene->addChild(Sprite::create("photo.png"))->setPosition(200, 190);  // over the wide one
    scene->addChild(Sprite::create("small2.png"))->setPosition(260, 180);
    return scene;
  };
  std::vector<RgbaImage> frames[2];
  size_t calls[2][2] = {};
  // (A scene shown lets go of the pictures the one before it used alone.)
  for (int shared = 0; shared < 2; ++shared) {
    make(shared == 1);
    calls[shared][0] = c.drawCounting(smallOnes(), {}, Counted::DrawCalls);
    frames[shared].push_back(c.pixels);
    make(shared == 1);
    calls[shared][1] = c.drawCounting(withAlone(), {}, Counted::DrawCalls);
    frames[shared].push_back(c.pixels);
  }
  c.expectSame(frames[1][0], frames[0][0], 1, "small pictures on pages against alone");
  c.expectSame(frames[1][1], frames[0][1], 1, "pages and pictures alone, mixed, against all alone");
  // The colour layer, then the ten small pictures: alone, those of one
  // texture that can be drawn together are, the others take a call each.
  c.expect(calls[1][0] == 2, "ten small pictures on pages: " + std::to_string(calls[1][0]) + " draw calls, want 2");
  c.expect(calls[0][0] > calls[1][0],
           "ten small pictures alone: " + std::to_string(calls[0][0]) + " draw calls, want more than on pages");
  c.expect(calls[1][1] == 3, "pictures on pages with two alone: " + std::to_string(calls[1][1]) +
                                 " draw calls, want 3 (the page's, then the wide and the opaque one apart)");
}

struct Entry {
  const char* name;
  void (*run)(Case&);
  bool glesOnly = false;
};

const Entry kCases[] = {
    {"NestedRotatedNonUniformSprite", nestedRotatedNonUniformSprite},
    {"OpacityAdditiveAndStraightAlpha", opacityAdditiveAndStraightAlpha},
    {"ShowAllBordersAndStretch", showAllBordersAndStretch},
    {"TransitionDraws", transitionDraws},
    {"Batching", batching},
    {"OpaqueUnblended", opaqueUnblended},
    {"NearestAtOneToOne", nearestAtOneToOne},
    {"TrimmedToWhereThePictureShows", trimmedToWhereThePictureShows},
    {"HiddenAndOpaqueCores", hiddenAndOpaqueCores},
    {"AtlasPages", atlasPages},
    {"DeferredDecoding", deferredDecoding, true},
    {"UploadsOfBadPixels", uploadsOfBadPixels, true},
};

bool appliesTo(const Entry& e, CaseRenderer& renderer) { return !e.glesOnly || renderer.gles(); }

// The GLES2 renderer's side of the table.
class GlesCaseRenderer : public CaseRenderer {
 public:
  explicit GlesCaseRenderer(GlesRenderer& r) : r_(r) {}
  Renderer& renderer() override { return r_; }
  std::shared_ptr<Texture> upload(const std::string& name, const RgbaImage& image, int density, bool shared) override {
    return r_.upload(name, image, density, {}, shared);
  }
  void setFrameTarget(RenderTarget* target) override { r_.setFrameTarget(target); }
  RgbaImage readPixels(RenderTarget* target) override { return r_.readPixels(target); }
  void setOptions(const PlanOptions& options) override { r_.setOptions(options); }
  PlanCounts planCounts() const override { return r_.planCounts(); }
  size_t drawCalls() const override { return r_.stats().drawCalls; }
  size_t maxQuadsPerCall() const override { return GlesRenderer::kMaxQuadsPerCall; }
  GlesRenderer* gles() override { return &r_; }

 private:
  GlesRenderer& r_;
};

}  // namespace

std::vector<std::string> caseNames(bool glesCases) {
  std::vector<std::string> names;
  for (const Entry& e : kCases)
    if (glesCases || !e.glesOnly) names.push_back(e.name);
  return names;
}

CaseResult runCase(CaseRenderer& renderer, const std::string& name) {
  CaseResult result{name, false, ""};
  const auto found = std::find_if(std::begin(kCases), std::end(kCases), [&](const Entry& e) { return name == e.name; });
  if (found == std::end(kCases)) {
    result.message = "no such case";
    return result;
  }
  if (!appliesTo(*found, renderer)) {
    result.message = "not a case of this renderer";
    return result;
  }
  std::vector<std::string> failures;
  {
    Case c(renderer);
    found->run(c);
    failures = std::move(c.failures);
  }
  result.passed = failures.empty();
  for (const std::string& f : failures) result.message += f + "\n";
  return result;
}

std::vector<CaseResult> runAllCases(CaseRenderer& renderer) {
  std::vector<CaseResult> results;
  for (const Entry& e : kCases)
    if (appliesTo(e, renderer)) results.push_back(runCase(renderer, e.name));
  return results;
}

std::unique_ptr<CaseRenderer> glesCaseRenderer(GlesRenderer& renderer) {
  return std::make_unique<GlesCaseRenderer>(renderer);
}

}  // namespace gles_cases
