// The GLES2 renderer's pixel cases (tests/gles/render_cases) on the
// browser's WebGL 1: a page of their own, run by tests/web/page_test.mjs.
// Its answer is window.glesCases (JSON: [{name, passed, message}]).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>

#include "platform/gles/gles_renderer.h"
#include "tests/gles/render_cases.h"

int main() {
  nlohmann::json results = nlohmann::json::array();
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.majorVersion = 1;
  a.antialias = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &a);
  std::string error;
  std::unique_ptr<platform::GlesRenderer> renderer;
  if (context > 0 && emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS)
    renderer = platform::GlesRenderer::create(&error);
  if (!renderer) {
    results.push_back({{"name", "renderer"}, {"passed", false}, {"message", "no WebGL renderer: " + error}});
  } else {
    auto cases = gles_cases::glesCaseRenderer(*renderer);
    for (const gles_cases::CaseResult& r : gles_cases::runAllCases(*cases))
      results.push_back({{"name", r.name}, {"passed", r.passed}, {"message", r.message}});
  }
  const std::string text = results.dump();
  EM_ASM({ window.glesCases = UTF8ToString($0); }, text.c_str());
  return 0;
}
