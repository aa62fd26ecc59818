// Child process of the crash-safety test: writes and flushes the settings
// store in a tight loop until it is killed. After each flush returns it
// prints the number it made durable, so the parent knows the last value
// that must survive.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/store.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: store_crash_writer STORE_FILE FIRST_VALUE\n");
    return 2;
  }
  engine::Store store(argv[1]);
  for (long i = std::atol(argv[2]);; ++i) {
    // Two keys that must always agree: a torn write would show a mismatch.
    store.setInt("counter", static_cast<int32_t>(i));
    store.setString("payload", std::string(2000 + i % 977, static_cast<char>('a' + i % 26)) + std::to_string(i));
    store.flush();
    std::printf("%ld\n", i);
    std::fflush(stdout);
  }
}
