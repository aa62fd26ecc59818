// The GLES2 renderer's pixel cases, free of any test framework and of EGL,
// so that the same table runs natively (gles_render_test.cpp, on EGL) and in
// a browser (on WebGL). Each case draws through the engine's director into
// offscreen targets, reads the pixels back and reports what differed.
#pragma once

#include <string>
#include <vector>

#include "platform/gles/gles_renderer.h"

namespace gles_cases {

struct CaseResult {
  std::string name;
  bool passed = false;
  std::string message;  // every failed check, one a line; empty when passed
};

// The names of the cases, in table order.
std::vector<std::string> caseNames();
// Runs one case on `renderer`, whose context is current. The director is
// reset before and after, and the renderer's options restored. An unknown
// name fails.
CaseResult runCase(platform::GlesRenderer& renderer, const std::string& name);
// Every case in table order.
std::vector<CaseResult> runAllCases(platform::GlesRenderer& renderer);

}  // namespace gles_cases
