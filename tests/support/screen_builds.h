// Every screen class of the game, built as it normally runs: in the
// game-wide state it is set up in (a coloured train carrying two toys, the
// dispatcher on a step without a game so that it stays), the loading screen
// laid over a dispatcher as the dispatcher does it. For benchmarks and the
// pixel tests that go through every screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/layer.h"

namespace plumtoddle::testing {

const std::vector<std::string>& screenNames();
// The scene of `name` in its usual state; `timedMs` (if given) receives the
// time the screen's own set-up took. nullptr for an unknown name.
std::unique_ptr<engine::Scene> buildScreen(const std::string& name, double* timedMs = nullptr);

}  // namespace plumtoddle::testing
