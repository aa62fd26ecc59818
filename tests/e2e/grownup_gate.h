// The parental gate answered through the driver, as a grown-up reading the
// English question would: its number words are the game's own table's.
#pragma once

#include <string>

#include "driver_session.h"

namespace plumtoddle_test {

// Whether the gate's layer is up in the running scene.
bool gateShown(DriverSession& d);
// Taps the digits of the answers (all of them when `right`, else one wrong
// digit); false when no gate is up or its question cannot be read.
bool answerGate(DriverSession& d, bool right = true);
// Whether a layer of `layerClass` is in the running scene.
bool layerShown(DriverSession& d, const std::string& layerClass);

}  // namespace plumtoddle_test
