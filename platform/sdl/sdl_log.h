// The engine's log lines through SDL's log: each with its priority, shown on
// standard error on a desktop and in the system log on a phone.
#pragma once

#include "engine/log.h"

namespace platform {

// Sends every line of `minimum` and above to SDL's log from now on.
void useSdlLog(engine::LogLevel minimum);

}  // namespace platform
