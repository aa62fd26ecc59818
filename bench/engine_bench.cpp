// One frame of the engine core with many animated sprites: the director's
// update (actions, schedules) and the draw-list build, drawn through the
// headless renderer. Each sprite runs a repeat-forever spawn of rotate,
// scale and jump, two levels below the screen layer (layer > group > sprite).
// The budget: 1,000 such sprites in at most 0.3 ms per frame.
#include <benchmark/benchmark.h>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace {

using namespace engine;

constexpr int kSpritesPerGroup = 10;

void buildScene(int sprites, HeadlessServices& services) {
  Director::reset();
  services.textures.setSize("toy.png", 64, 64);
  services.install("bench");
  auto scene = Scene::create();
  Layer* layer = scene->addChild(Layer::create());
  Node* group = nullptr;
  for (int i = 0; i < sprites; ++i) {
    if (i % kSpritesPerGroup == 0) {
      group = layer->addChild(Node::create());
      group->setPosition(float(i % 1000), float(i / 1000 * 70));
    }
    Sprite* s = group->addChild(Sprite::create("toy.png"));
    s->setPosition(float(i % kSpritesPerGroup) * 10, 0);
    // Periods differ so that sprites restart their rounds on different frames.
    const double period = 0.5 + 0.01 * (i % 50);
    s->runAction(RepeatForever::create(Spawn::create(RotateBy::create(period, 360), ScaleTo::create(period, 1.5f),
                                                     JumpBy::create(period, {0, 0}, 30, 2))));
  }
  Director::get().runWithScene(std::move(scene));
}

void BM_EngineFrame(benchmark::State& state) {
  const int sprites = static_cast<int>(state.range(0));
  HeadlessServices services;
  buildScene(sprites, services);
  Director& director = Director::get();
  HeadlessRenderer renderer;
  director.tick(1.0 / 60);  // the scene starts; actions begin
  for (auto _ : state) {
    director.tick(1.0 / 60);
    director.drawFrame(renderer);
  }
  if (renderer.quadsDrawn() != size_t(sprites) * (state.iterations())) state.SkipWithError("wrong quad count");
  state.counters["sprites"] = sprites;
  state.counters["per_sprite"] =
      benchmark::Counter(double(sprites), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Director::reset();
}

BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
