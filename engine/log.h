// One-line log messages to standard error (never standard output, which
// belongs to the automation driver).
#pragma once

#include <string>

namespace engine {

void logLine(const std::string& message);
// Tests can capture log lines.
void setLogSink(void (*sink)(const std::string&));

}  // namespace engine
