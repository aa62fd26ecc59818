/*
 * Installs a callback that translates each engine level to an SDL priority and writes the message
 * under the application category.
 */
#include "platform/sdl/sdl_log.h"

#include <SDL.h>

namespace platform {

namespace {

SDL_LogPriority priorityOf(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Debug:
      return SDL_LOG_PRIORITY_DEBUG;
    case engine::LogLevel::Info:
      return SDL_LOG_PRIORITY_INFO;
    case engine::LogLevel::Warning:
      return SDL_LOG_PRIORITY_WARN;
    case engine::LogLevel::Error:
      break;
  }
  // Error lands here, as would a value outside the enum.
  return SDL_LOG_PRIORITY_ERROR;
}

void writeToSdl(engine::LogLevel level, const std::string& message) {
  // The message goes in as an argument, so a percent sign in it is not read as a format.
  SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priorityOf(level), "%s", message.c_str());
}

}  // namespace

void useSdlLog(engine::LogLevel minimum) {
  // SDL filters by priority too: it must let through what the engine passes.
  SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, priorityOf(minimum));
  engine::setLogLevel(minimum);
  engine::setLogOutput(&writeToSdl);
}

}  // namespace platform
