#include <gtest/gtest.h>

#include "engine/log.h"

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

}  // namespace
