// Transforms, bounding boxes, drawing order, draw lists and view mapping.
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/draw_list.h"
#include "engine/menu.h"

namespace {

using namespace engine;
using core_test::CoreTest;

// Checks how a node's position, anchor, scale and rotation turn into rectangles and points, in
// what order the nodes of a tree become quads, and how window pixels map to the scene. The tests
// build small trees and read the results either from the nodes or from a DrawList that the
// director fills. Table tests run one row per case and name the row in any failure through
// SCOPED_TRACE. Rectangles are compared here within 0.001, because turning by float sines and
// cosines leaves small rounding errors.
void expectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.origin.x, x, 1e-3);
  EXPECT_NEAR(r.origin.y, y, 1e-3);
  EXPECT_NEAR(r.size.width, w, 1e-3);
  EXPECT_NEAR(r.size.height, h, 1e-3);
}

// One row places the same sprite under another anchor, scale and clockwise rotation in degrees.
// The expected box is given by its lower left corner and its size.
struct BoxCase {
  const char* name;
  Vec2 anchor;
  float sx, sy, rotation;
  Rect expected;
};

// Scale is applied before rotation: 100 x 50 scaled by (2, 1) is 200 x 50, which a quarter turn
// makes 50 x 200, whereas turning first would give 100 x 100. The eighth turn has half extents of
// (100 + 50) / 2 * cos 45 = 53.033. The mirrored sprite shows that a negative scale moves the
// origin, while the size stays positive.
TEST_F(CoreTest, BoundingBoxUnderAnchorScaleAndRotation) {
  // A 100 x 50 sprite at (200, 300).
  const BoxCase cases[] = {
      {"centred", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
      {"bottom-left anchor", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
      {"top-right anchor", {1, 1}, 1, 1, 0, {100, 250, 100, 50}},
      {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
      {"non-uniform scale", {0.5f, 0.5f}, 2, 0.5f, 0, {100, 287.5f, 200, 25}},
      {"scale then quarter turn", {0.5f, 0.5f}, 2, 1, 90, {175, 200, 50, 200}},
      {"half turn, corner anchor", {0, 0}, 1, 1, 180, {100, 250, 100, 50}},
      {"eighth turn", {0.5f, 0.5f}, 1, 1, 45, {200 - 53.033f, 300 - 53.033f, 106.066f, 106.066f}},
      {"negative scale mirrors", {0, 0}, -1, 1, 0, {100, 300, 100, 50}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = sprite("box.png", 100, 50);
    s->setPosition(200, 300);
    s->setAnchorPoint(c.anchor);
    s->setScale(c.sx, c.sy);
    s->setRotation(c.rotation);
    expectRect(s->getBoundingBox(), c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
               c.expected.size.height);
  }
}

TEST_F(CoreTest, RotationIsClockwise) {
  auto s = sprite("sq.png", 10, 10);
  // With the anchor in the corner the local origin is the pivot, so the point (10, 0) simply
  // swings around it. A centred anchor would shift the point before the turn.
  s->setAnchorPoint({0, 0});
  s->setRotation(90);
  // Clockwise: the node's +x axis turns to scene -y.
  const Vec2 p = s->convertToWorldSpace({10, 0});
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(p.y, -10, 1e-5);
  // At 30 degrees the point is about (8.66, -5). The signs alone tell a clockwise turn from the
  // opposite one, which would give a positive y.
  s->setRotation(30);
  const Vec2 q = s->convertToWorldSpace({10, 0});
  EXPECT_GT(q.x, 0);
  EXPECT_LT(q.y, 0);
}

// If the anchor counted, the 100 x 100 layer at (10, 20) would start at (-40, -30). Menu and Scene
// come out at 1024 x 768 without any size being set here.
TEST_F(CoreTest, ContainersIgnoreTheirAnchor) {
  auto layer = Layer::create();
  layer->setContentSize({100, 100});
  layer->setAnchorPoint({0.5f, 0.5f});
  layer->setPosition(10, 20);
  expectRect(layer->getBoundingBox(), 10, 20, 100, 100);
  auto menu = Menu::create();
  menu->setPosition(5, 5);
  expectRect(menu->getBoundingBox(), 5, 5, 1024, 768);
  EXPECT_EQ(Scene::create()->getContentSize(), Size(1024, 768));
}

TEST_F(CoreTest, NestedTransformsComposeAndInvert) {
  auto root = Node::create();
  root->setPosition(100, 100);
  root->setRotation(90);
  root->setScale(2);
  Node* mid = root->addChild(Node::create());
  mid->setPosition(10, 0);
  mid->setScale(1, 3);
  // addChild returns a plain pointer to the child, which is used only while root keeps the tree
  // alive.
  Sprite* leaf = mid->addChild(sprite("leaf.png", 4, 2));
  leaf->setPosition(0, 1);

  // mid's origin: (10, 0) scaled by 2 is (20, 0), turned clockwise to (0, -20).
  const Vec2 midOrigin = mid->convertToWorldSpace({0, 0});
  EXPECT_NEAR(midOrigin.x, 100, 1e-4);
  EXPECT_NEAR(midOrigin.y, 80, 1e-4);
  // leaf centre: (0, 1) in mid is (0, 3) in root units, (0, 6) scaled, turned to (6, 0).
  const Vec2 leafCentre = leaf->convertToWorldSpace({2, 1});
  // The leaf is 4 x 2, so (2, 1) is its centre, and its centred anchor puts that point on its
  // position (0, 1) in mid.
  EXPECT_NEAR(leafCentre.x, 106, 1e-4);
  EXPECT_NEAR(leafCentre.y, 80, 1e-4);
  // The inverse has to undo the scales and the turn of every ancestor, not just the leaf's own
  // position.
  const Vec2 back = leaf->convertToNodeSpace(leafCentre);
  EXPECT_NEAR(back.x, 2, 1e-4);
  EXPECT_NEAR(back.y, 1, 1e-4);
  // The box in the parent ignores the grandparent; invisibility changes nothing.
  leaf->setVisible(false);
  // Only the leaf's own transform counts: 4 x 2 centred on (0, 1) starts at (-2, 0).
  expectRect(leaf->getBoundingBox(), -2, 0, 4, 2);
}

// Texture names of the quads of a frame, in order.
std::vector<std::string> drawnNames(Node* root) {
  DrawList list;
  Director::get().buildDrawList(root, list);
  std::vector<std::string> names;
  // A quad without a texture is listed as "rect", so that its place in the order still shows.
  for (const DrawQuad& q : list.quads()) names.push_back(q.texture ? q.texture->name() : "rect");
  return names;
}

// Children with a negative z come before their parent, the others after it. Equal z falls back to
// the order of adding, as for b and e at -1.
TEST_F(CoreTest, DrawingOrderByZThenAddingOrder) {
  auto parent = sprite("parent", 1, 1);
  Sprite* a = parent->addChild(sprite("a", 1, 1), 0);
  parent->addChild(sprite("b", 1, 1), -1);
  parent->addChild(sprite("c", 1, 1), 0);
  parent->addChild(sprite("d", 1, 1), 2);
  parent->addChild(sprite("e", 1, 1), -1);
  EXPECT_EQ(drawnNames(parent.get()), (std::vector<std::string>{"b", "e", "parent", "a", "c", "d"}));

  // Changing z and back keeps the tie order of adding.
  a->setLocalZOrder(5);
  EXPECT_EQ(drawnNames(parent.get()), (std::vector<std::string>{"b", "e", "parent", "c", "d", "a"}));
  // Back at 0, a must come before c again. Stably sorting the previous frame's order (c, d, a)
  // would leave it behind c, so the order of adding has to be remembered separately.
  a->setLocalZOrder(0);
  EXPECT_EQ(drawnNames(parent.get()), (std::vector<std::string>{"b", "e", "parent", "a", "c", "d"}));
  // A negative child stays before the parent even at the top of the z range.
  a->setLocalZOrder(-100);
  EXPECT_EQ(drawnNames(parent.get()), (std::vector<std::string>{"a", "b", "e", "parent", "c", "d"}));
}

// Of four nodes two give quads: hiding a node also drops its child, while an alpha of 0 still
// leaves the layer its rectangle.
TEST_F(CoreTest, InvisibleSubtreesAreNotDrawnAndOpacityDoesNotCascade) {
  auto layer = ColorLayer::create({10, 20, 30, 0});
  Sprite* shown = layer->addChild(sprite("shown", 2, 2));
  Sprite* hidden = layer->addChild(sprite("hidden", 2, 2));
  hidden->addChild(sprite("under-hidden", 2, 2));
  hidden->setVisible(false);
  shown->setOpacity(128);

  DrawList list;
  director().buildDrawList(layer.get(), list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.quads()[0].texture, nullptr);  // the colour layer's rectangle
  EXPECT_EQ(list.quads()[0].color, (Color4B{10, 20, 30, 0}));
  EXPECT_EQ(list.quads()[1].texture->name(), "shown");
  // The sprite keeps its own 128. Multiplied by the layer's alpha of 0 it would be 0.
  EXPECT_EQ(list.quads()[1].color.a, 128);
  EXPECT_EQ(layer->getOpacity(), 0);
}

TEST_F(CoreTest, DrawQuadCarriesWorldTransformAndLoadingBarPart) {
  auto root = Node::create();
  root->setPosition(50, 0);
  // The size is given before the bar is created, so that the bar starts from a 200 x 20 picture
  // without needing a file.
  services.textures.setSize("bar.png", 200, 20);
  LoadingBar* bar = root->addChild(LoadingBar::create("bar.png", 40));
  bar->setPosition(100, 100);
  DrawList list;
  director().buildDrawList(root.get(), list);
  ASSERT_EQ(list.size(), 1u);
  const DrawQuad& q = list.quads()[0];
  // 40 percent of 200 is 80, and the texture is cut at u = 0.4 to match, so the picture is cropped
  // and not squeezed.
  EXPECT_FLOAT_EQ(q.size.width, 80);
  EXPECT_FLOAT_EQ(q.size.height, 20);
  EXPECT_FLOAT_EQ(q.u1, 0.4f);
  // The bar's left edge is at its full width's left edge: 50 + 100 - 100.
  const Vec2 left = q.transform.apply({0, 0});
  EXPECT_FLOAT_EQ(left.x, 50);
  // The bar is centred on y = 100 and 20 high, so its lower edge is at 90.
  EXPECT_FLOAT_EQ(left.y, 90);

  bar->setPercent(150);
  EXPECT_EQ(bar->getPercent(), 100);
  bar->setPercent(-3);
  EXPECT_EQ(bar->getPercent(), 0);
  // The list still holds the quad of the first frame, so it is emptied before the count. At 0
  // percent the bar adds no quad at all.
  list.clear();
  director().buildDrawList(root.get(), list);
  EXPECT_EQ(list.size(), 0u);
}

TEST_F(CoreTest, SpriteAndLabelSizesFollowTheirContent) {
  auto s = sprite("small.png", 10, 20);
  EXPECT_EQ(s->getContentSize(), Size(10, 20));
  services.textures.setSize("big.png", 300, 40);
  s->setTexture("big.png");
  EXPECT_EQ(s->getContentSize(), Size(300, 40));
  EXPECT_EQ(s->getTextureName(), "big.png");
  // A null texture is allowed and leaves the sprite with an empty size.
  s->setTexture(std::shared_ptr<Texture>());
  EXPECT_EQ(s->getContentSize(), Size(0, 0));

  // Headless text: 0.5 * size per character by 1.2 * size.
  auto label = Label::create("abcd", "Marker Felt.ttf", 20);
  // Four characters at 0.5 * 20 give 40, and one line at 1.2 * 20 gives 24.
  EXPECT_EQ(label->getContentSize(), Size(40, 24));
  label->setString("ab");
  EXPECT_EQ(label->getContentSize(), Size(20, 24));
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

// Pixels count down from the top left of the window, scene units up from the bottom left. The
// inside flag tells whether the pixel lies on the design area and not on a border.
struct ViewCase {
  const char* name;
  FitPolicy policy;
  Size frame;
  Vec2 pixel;
  Vec2 scene;
  bool inside;
};

// ShowAll in a 2048 x 768 window has scale min(2, 1) = 1 and borders of (2048 - 1024) / 2 = 512.
// Pixel (100, 100) thus maps to (100 - 512, 768 - 100) = (-412, 668): still a usable position, but
// outside.
TEST_F(CoreTest, ViewPixelsMapToSceneByFitPolicy) {
  const ViewCase cases[] = {
      {"stretch, centre", FitPolicy::Stretch, {2048, 1536}, {1024, 768}, {512, 384}, true},
      {"stretch, top-left is scene top", FitPolicy::Stretch, {2048, 768}, {0, 0}, {0, 768}, true},
      {"show all, wide window, left border", FitPolicy::ShowAll, {2048, 768}, {100, 100}, {-412, 668}, false},
      {"show all, wide window, design corner", FitPolicy::ShowAll, {2048, 768}, {512, 768}, {0, 0}, true},
      {"show all, tall window", FitPolicy::ShowAll, {1024, 1068}, {512, 150 + 384}, {512, 384}, true},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.name);
    director().setView(std::make_unique<HeadlessView>("test", c.frame));
    director().setDesignResolution({1024, 768}, c.policy);
    // Starting from the opposite value makes the row fail if the call leaves the flag unwritten.
    bool inside = !c.inside;
    const Vec2 p = director().viewToScene(c.pixel, &inside);
    EXPECT_NEAR(p.x, c.scene.x, 1e-3);
    EXPECT_NEAR(p.y, c.scene.y, 1e-3);
    EXPECT_EQ(inside, c.inside);
  }
}

// Sharp pictures are taken where the window shows more than one pixel per
// design unit, and only there.
TEST_F(CoreTest, PictureDensityFollowsTheWindowScale) {
  // ShowAll takes the smaller ratio: 1920 x 1080 gives min(1.875, 1.406) = 1.406 and so density 2.
  // At 1030 x 772 the ratio is about 1.005, and the density stays 1.
  const struct {
    Size frame, design;
    FitPolicy policy;
    int density;
  } cases[] = {
      {{1024, 768}, {1024, 768}, FitPolicy::ShowAll, 1},  {{800, 600}, {1024, 768}, FitPolicy::ShowAll, 1},
      {{1920, 1080}, {1024, 768}, FitPolicy::ShowAll, 2}, {{2048, 1536}, {1024, 768}, FitPolicy::Stretch, 2},
      {{1136, 640}, {568, 320}, FitPolicy::ShowAll, 2},   {{1030, 772}, {1024, 768}, FitPolicy::ShowAll, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
    director().setView(std::make_unique<HeadlessView>("test", c.frame));
    director().setDesignResolution(c.design, c.policy);
    EXPECT_EQ(director().assets().pictureDensity(), c.density);
  }
}

}  // namespace
