// One-line log messages with a level. Where they go is the platform's
// choice (the desktop entry installs SDL's log, which reaches the system log
// on a phone); by default they go to standard error, never standard output,
// which belongs to the automation driver.
#pragma once

#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// A warning: what nearly every line of the engine and the game reports.
void logLine(const std::string& message);
void logAt(LogLevel level, const std::string& message);

// Lines below `minimum` are dropped (default: Info).
void setLogLevel(LogLevel minimum);
LogLevel logLevel();

// Where the lines that pass the level go; nullptr: standard error as
// "plumtoddle: <message>". Called under a lock, one whole line at a time.
using LogOutput = void (*)(LogLevel level, const std::string& message);
void setLogOutput(LogOutput output);

// Tests capture every line, whatever its level, instead of the output.
void setLogSink(void (*sink)(const std::string&));

}  // namespace engine
