// Dependencies point one way: app -> game -> engine <- platform, and
// app -> platform. Every source file's includes are read and checked
// against its folder's rule, so a wrong include fails the suite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct LayerRule {
  std::string folder;                   // top folder of the source tree
  std::vector<std::string> mayInclude;  // project folders its files may include
  std::vector<std::string> mustNotUse;  // system headers it must never include
};

// The media and host headers that only a backend or an entry point may use.
const std::vector<std::string> kMediaHeaders = {"SDL", "GL/", "GLES", "EGL/", "jni.h", "emscripten"};

const std::vector<LayerRule>& rules() {
  static const std::vector<LayerRule> r = {
      {"engine", {"engine/"}, kMediaHeaders},
      {"platform", {"engine/", "platform/"}, {"jni.h"}},
      {"game", {"engine/", "game/"}, kMediaHeaders},
      // Entry points and tools may include anything of the project.
      {"app", {"engine/", "platform/", "game/", "app/"}, {}},
  };
  return r;
}

// One include that breaks its folder's rule: the file, the line, what it names.
struct Violation {
  std::string file;
  int line = 0;
  std::string included;
};

bool startsWithAny(const std::string& s, const std::vector<std::string>& prefixes) {
  for (const std::string& p : prefixes)
    if (s.rfind(p, 0) == 0) return true;
  return false;
}

// The project's own top folders: an include naming one of them is a
// project include, anything else is a system or library header.
bool isProjectInclude(const std::string& path) {
  return startsWithAny(path, {"engine/", "platform/", "game/", "app/", "tools/", "tests/"});
}

// Checks one file's text against `rule`; `name` is its path for the report.
std::vector<Violation> checkText(const std::string& name, const std::string& text, const LayerRule& rule) {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<Violation> found;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string path = m[1];
    const bool wrongLayer = isProjectInclude(path) && !startsWithAny(path, rule.mayInclude);
    if (wrongLayer || startsWithAny(path, rule.mustNotUse)) found.push_back({name, number, path});
  }
  return found;
}

std::vector<Violation> checkTree(const fs::path& root) {
  std::vector<Violation> all;
  for (const LayerRule& rule : rules()) {
    const fs::path folder = root / rule.folder;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".c")) continue;
      std::ifstream f(entry.path());
      const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      for (Violation& v : checkText(fs::relative(entry.path(), root).string(), text, rule)) all.push_back(std::move(v));
    }
  }
  return all;
}

const LayerRule& ruleFor(const std::string& folder) {
  for (const LayerRule& r : rules())
    if (r.folder == folder) return r;
  throw std::runtime_error("no rule for " + folder);
}

TEST(IncludeLayers, TheCheckerCatchesEachWrongDirection) {
  struct Case {
    std::string folder, include;
    bool allowed;
  };
  const Case cases[] = {
      {"engine", "#include \"engine/node.h\"", true},
      {"engine", "#include <nlohmann/json.hpp>", true},
      {"engine", "#include \"game/shell/host.h\"", false},
      {"engine", "#include \"platform/sdl/sdl_renderer.h\"", false},
      {"engine", "#include <SDL.h>", false},
      {"platform", "#include \"engine/services.h\"", true},
      {"platform", "#include <SDL.h>", true},
      {"platform", "#include \"game/shell/host.h\"", false},
      {"platform", "  #  include \"app/desktop/runtime.h\"", false},
      {"game", "#include \"game/parts/probe.h\"", true},
      {"game", "#include \"platform/sdl/sdl_audio.h\"", false},
      {"game", "#include \"app/desktop/options.h\"", false},
      {"game", "#include <SDL2/SDL.h>", false},
      {"game", "#include <SDL_mixer.h>", false},
      {"game", "#include <jni.h>", false},
      {"game", "#include <GLES2/gl2.h>", false},
      {"game", "#include <emscripten/html5.h>", false},
      {"game", "#include \"tests/support/recording_host.h\"", false},
      {"app", "#include \"tools/monkey/monkey.h\"", false},
      {"app", "#include \"game/shell/host.h\"", true},
  };
  for (const Case& c : cases) {
    const auto found = checkText("x.cpp", c.include + "\n", ruleFor(c.folder));
    EXPECT_EQ(found.empty(), c.allowed) << c.folder << ": " << c.include;
  }
}

TEST(IncludeLayers, EveryIncludeOfTheTreePointsTheRightWay) {
  const auto violations = checkTree(PLUMTODDLE_SOURCE_DIR);
  for (const Violation& v : violations)
    ADD_FAILURE() << v.file << ":" << v.line << " includes " << v.included << ", across its layer";
  EXPECT_TRUE(violations.empty());
}

}  // namespace
