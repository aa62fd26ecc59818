// Prints what the particle reader makes of each file named on the command
// line (a folder stands for its files, in name order): one line per file,
// the file's name, "empty" or the configuration's values and texture size,
// then the reader's log line. The same program built natively and for the
// browser prints the same table when both builds read alike. With
// --memory, a last line gives the process's peak memory in MiB.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/headless.h"
#include "engine/log.h"
#include "engine/particle_loader.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#else
#include <sys/resource.h>
#endif

namespace {

std::string logged;  // the reader's log lines for the current file

double peakMemoryMiB() {
#ifdef __EMSCRIPTEN__
  return double(emscripten_get_heap_size()) / (1024.0 * 1024.0);  // the heap only grows
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in KiB, so one division yields MiB.
  return double(usage.ru_maxrss) / 1024.0;
#endif
}

std::string describe(const engine::ParticleConfig& c) {
  // The values are printed without names, so a value is known by its place in the row alone.
  // Adding or moving an entry shifts the columns after it, and tables made before and after such a
  // change no longer compare.
  const float values[] = {c.duration,
                          c.lifespan,
                          c.lifespanVariance,
                          c.angle,
                          c.angleVariance,
                          c.sourcePositionVariance.x,
                          c.sourcePositionVariance.y,
                          c.startSize,
                          c.startSizeVariance,
                          c.finishSize,
                          c.finishSizeVariance,
                          c.startSpin,
                          c.startSpinVariance,
                          c.endSpin,
                          c.endSpinVariance,
                          c.startColor.r,
                          c.startColor.g,
                          c.startColor.b,
                          c.startColor.a,
                          c.startColorVariance.r,
                          c.startColorVariance.g,
                          c.startColorVariance.b,
                          c.startColorVariance.a,
                          c.finishColor.r,
                          c.finishColor.g,
                          c.finishColor.b,
                          c.finishColor.a,
                          c.finishColorVariance.r,
                          c.finishColorVariance.g,
                          c.finishColorVariance.b,
                          c.finishColorVariance.a,
                          c.gravity.x,
                          c.gravity.y,
                          c.speed,
                          c.speedVariance,
                          c.radialAcceleration,
                          c.radialAccelVariance,
                          c.tangentialAcceleration,
                          c.tangentialAccelVariance,
                          c.maxRadius,
                          c.maxRadiusVariance,
                          c.minRadius,
                          c.minRadiusVariance,
                          c.rotatePerSecond,
                          c.rotatePerSecondVariance};
  std::string out = (c.mode == engine::EmitterMode::Radius ? "radius " : "gravity ") + std::to_string(c.maxParticles);
  char buf[32];
  for (float v : values) {
    // Nine significant digits are enough to tell any two different floats apart, so a difference
    // in the last bit between two builds shows in the table. The longest result, such as a sign,
    // nine digits, a point and a two-digit exponent, stays well below the 32 bytes of the buffer.
    std::snprintf(buf, sizeof buf, " %.9g", double(v));
    out += buf;
  }
  out += " " + std::to_string(c.blendFuncSource) + " " + std::to_string(c.blendFuncDestination);
  out += " [" + c.textureFileName + "]";
  if (c.texture)
    out += " " + std::to_string(c.texture->width()) + "x" + std::to_string(c.texture->height());
  else
    out += " -";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  bool memory = false;
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The flag may stand anywhere among the arguments, as it is picked out before the path checks.
    if (arg == "--memory") {
      memory = true;
    } else if (std::filesystem::is_directory(arg)) {
      // Each folder is sorted on its own and then appended, so the arguments keep their order
      // while the undefined order of directory iteration does not reach the table. Subfolders are
      // not entered.
      std::vector<std::filesystem::path> inFolder;
      for (const auto& entry : std::filesystem::directory_iterator(arg))
        if (entry.is_regular_file()) inFolder.push_back(entry.path());
      std::sort(inFolder.begin(), inFolder.end());
      files.insert(files.end(), inFolder.begin(), inFolder.end());
    } else {
      // Whatever is not a folder is taken as a file without a check; if it cannot be opened, its
      // text is empty and it still gets a row.
      files.emplace_back(arg);
    }
  }
  // Several log lines for one file are joined, so the file keeps a single row: "a" and then "b"
  // become "a | b".
  engine::setLogSink([](const std::string& line) { logged += (logged.empty() ? "" : " | ") + line; });
  // The source is declared before the cache that gets its address, so it is destroyed after the
  // cache.
  engine::HeadlessTextureSource source;
  engine::TextureCache cache;
  cache.setSource(&source);
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    logged.clear();
    // Every file is parsed under the same made-up name, so the row does not depend on the folder
    // the file came from; the real name is printed in the first column.
    const auto config = engine::parseParticlePlist(text, "x.plist", &cache);
    // The string made by describe is a temporary that lives until the end of the whole printf
    // statement, so its c_str stays valid while it is printed.
    std::printf("%s\t%s\t%s\n", file.filename().string().c_str(), config ? describe(*config).c_str() : "empty",
                logged.c_str());
    // All files share one name for the parser, so the cache is emptied to keep the textures of one
    // file from being there for the next.
    cache.clear();
  }
  if (memory) std::printf("peak memory: %.1f MiB\n", peakMemoryMiB());
  return 0;
}
