// How soon a real window shows its first picture, side by side with a bare
// SDL window with an OpenGL context (bench/bare_window.cpp), run under an X
// server (`xvfb-run -a -s "-screen 0 1024x768x24" build/bench/first_picture_bench`).
// Each run spawns the process and times until it says its first frame is
// shown: the game through its driver in a window (`step 1` answers once
// that frame is presented: the title's pictures decoded and drawn), the
// bare window once its first swap returns. The two alternate, which goes
// first alternating too; medians of 11 runs each. Goal: the game within
// 1.3 times the bare window.
//   --runs N     N runs each instead of 11
//   --also EXE   another build of the game (say, before a change) measured
//                the same way in the same rotation, for a side-by-side figure
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

// Milliseconds from spawning `argv` until it answers `ask` (if any) with a
// line; -1 when it never does.
double untilFirstLine(const std::vector<std::string>& argv, const std::string& ask) {
  const auto start = Clock::now();
  plumtoddle_test::ChildProcess child(argv);
  if (!ask.empty()) child.write(ask);
  const bool answered = child.readLine(30000).has_value();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (!ask.empty()) child.write("quit\n");
  child.closeInput();
  child.wait(30000);
  return answered ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 11;
  std::string also;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--also" && i + 1 < argc) {
      also = argv[++i];
    } else {
      std::fprintf(stderr, "usage: first_picture_bench [--runs N] [--also EXE]\n");
      return 2;
    }
  }
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "first_picture_bench: no X display; run it under xvfb-run\n");
    return 1;
  }
  std::string folder = (std::filesystem::temp_directory_path() / "plumtoddle-first-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  auto gameArgs = [&](const std::string& exe) {
    return std::vector<std::string>{exe,        "--automation",       "--screen", "1024x768", "--data-dir", folder,
                                    "--assets", PLUMTODDLE_ASSET_DIR, "--lang",   "en",       "--quiet"};
  };
  // Each contender in turn, the first of each round turning too.
  std::vector<std::vector<std::string>> contenders = {gameArgs(PLUMTODDLE_EXE), {PLUMTODDLE_BARE_WINDOW}};
  if (!also.empty()) contenders.push_back(gameArgs(also));
  std::vector<std::vector<double>> times(contenders.size());
  for (int i = 0; i < runs; ++i) {
    for (size_t k = 0; k < contenders.size(); ++k) {
      const size_t c = (size_t(i) + k) % contenders.size();
      times[c].push_back(untilFirstLine(contenders[c], c == 1 ? "" : "step 1\n"));
    }
  }
  std::filesystem::remove_all(folder);
  const double o = median(times[0]), p = median(times[1]);
  std::printf("first_picture_bench: spawn to first picture in a 1024 x 768 window, median of %d runs each\n\n", runs);
  std::printf("%-44s %8.1f ms\n", "the game (title drawn and presented)", o);
  std::printf("%-44s %8.1f ms\n", "a bare SDL window with a GL context", p);
  const double ratio = p > 0 && o > 0 ? o / p : 0;
  std::printf("%-44s %8.2f     goal <= 1.3   %s\n", "ratio", ratio, ratio > 0 && ratio <= 1.3 ? "met" : "MISSED");
  if (!also.empty()) {
    const double a = median(times[2]);
    std::printf("%-44s %8.1f ms\n", "the other build (--also)", a);
    std::printf("%-44s %8.2f\n", "its ratio to the bare window", p > 0 && a > 0 ? a / p : 0);
  }
  return o > 0 && p > 0 ? 0 : 1;
}
