#include <gtest/gtest.h>

#include "engine/log.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Standard output carries the automation driver's responses: a log line must
// never appear there.
TEST(Log, LinesGoToStandardErrorOnly) {
  engine::setLogSink(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  engine::logLine("store: something happened");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "");
  EXPECT_NE(err.find("store: something happened\n"), std::string::npos);
}

std::vector<std::pair<engine::LogLevel, std::string>> g_written;

// The installed output gets each line with its level; lines under the
// chosen level are dropped before it (--quiet, --verbose).
TEST(Log, OutputGetsLevelledLinesAtOrAboveTheMinimum) {
  engine::setLogSink(nullptr);
  g_written.clear();
  engine::setLogOutput([](engine::LogLevel level, const std::string& m) { g_written.emplace_back(level, m); });
  engine::setLogLevel(engine::LogLevel::Warning);
  engine::logAt(engine::LogLevel::Info, "hidden");
  engine::logLine("store: shown");
  engine::logAt(engine::LogLevel::Error, "worse");
  engine::setLogLevel(engine::LogLevel::Debug);
  engine::logAt(engine::LogLevel::Debug, "detail");
  engine::setLogLevel(engine::LogLevel::Info);
  engine::setLogOutput(nullptr);
  using L = engine::LogLevel;
  EXPECT_EQ(g_written, (std::vector<std::pair<L, std::string>>{
                           {L::Warning, "store: shown"}, {L::Error, "worse"}, {L::Debug, "detail"}}));
}

}  // namespace
