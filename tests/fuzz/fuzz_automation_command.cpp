// Fuzz target: the automation driver's command parser. Whatever the line,
// it either parses or gives a one-line error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/driver/driver_command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parsed = app::parseDriverCommand(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.command && (parsed.error.empty() || parsed.error.find('\n') != std::string::npos)) __builtin_trap();
  if (parsed.command && parsed.command->kind == app::DriverCommand::Kind::Step &&
      parsed.command->frames > app::kMaxFrames)
    __builtin_trap();
  return 0;
}
