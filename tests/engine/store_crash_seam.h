// The store's test seam: makes the next flushes stop as a crash would, after
// the temporary file is complete and before it replaces the old file.
#pragma once

#include <mutex>

#include "engine/store.h"

namespace engine {

struct StoreCrashSeam {
  static void crashAfterWrite(Store& store) {
    std::lock_guard lock(store.mutex_);
    store.crashAfterWrite_ = true;
  }
};

}  // namespace engine
