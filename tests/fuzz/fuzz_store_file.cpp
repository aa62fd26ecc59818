// Fuzz target: the settings file parser, and writing back what it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
  (void)quiet;
  auto values = engine::parseStoreFile(std::string(reinterpret_cast<const char*>(data), size));
  if (values) {
    engine::Store store;
    for (const auto& [key, value] : *values) {
      if (auto* b = std::get_if<bool>(&value))
        store.setBool(key, *b);
      else if (auto* i = std::get_if<int32_t>(&value))
        store.setInt(key, *i);
      else if (auto* f = std::get_if<float>(&value))
        store.setFloat(key, *f);
      else
        store.setString(key, std::get<std::string>(value));
    }
    // What the store shows must parse back to the same keys.
    auto again = engine::parseStoreFile(store.toJson().dump());
    if (!again || again->size() != values->size()) __builtin_trap();
  }
  return 0;
}
