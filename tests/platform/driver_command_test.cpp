/*
 * Covers the parser that turns one line of text into a driver command. Its result carries either a
 * command or an error text, and the tests look at it from three sides: the kind chosen for a
 * keyword, the values placed in the command's fields, and the refusal of malformed lines, which
 * must leave the command empty.
 */
#include "app/driver/driver_command.h"

#include <gtest/gtest.h>

namespace {

using app::DriverCommand;
using Kind = DriverCommand::Kind;

TEST(DriverCommand, ParsesEveryCommand) {
  struct Case {
    const char* line;
    Kind kind;
  };
  const Case cases[] = {
      {"step 3", Kind::Step},
      {"wait 1.5", Kind::Wait},
      {"down 1 2", Kind::Down},
      {"move 1 2", Kind::Move},
      {"up 1 2", Kind::Up},
      {"tap 1 2", Kind::Tap},
      {"drag 1 2 3 4 0.5", Kind::Drag},
      {"key back", Kind::KeyBack},
      {"background", Kind::Background},
      {"foreground", Kind::Foreground},
      {"host AppRated", Kind::Host},
      {"random 1 2", Kind::Random},
      {"scene", Kind::Scene},
      {"events", Kind::Events},
      {"store", Kind::Store},
      {"screenshot /tmp/a.png", Kind::Screenshot},
      {"quit", Kind::Quit},
  };
  for (const Case& c : cases) {
    auto r = app::parseDriverCommand(c.line);
    ASSERT_TRUE(r.command) << c.line << ": " << r.error;
    EXPECT_EQ(r.command->kind, c.kind) << c.line;
  }
}

TEST(DriverCommand, CarriesItsValues) {
  // Blanks in front and a carriage return at the end are dropped. Numbers may have a plus sign or
  // an exponent, so 2e2 arrives as 200.
  auto drag = app::parseDriverCommand("  drag -10.5 2e2 +3 4 0.25\r");
  ASSERT_TRUE(drag.command) << drag.error;
  EXPECT_FLOAT_EQ(drag.command->x1, -10.5f);
  EXPECT_FLOAT_EQ(drag.command->y1, 200.0f);
  EXPECT_FLOAT_EQ(drag.command->x2, 3.0f);
  EXPECT_DOUBLE_EQ(drag.command->seconds, 0.25);

  // 4294967295 is the largest uint32_t; one more is refused in the list further down. A tab
  // separates values as a space does.
  auto random = app::parseDriverCommand("random 0 4294967295\t7");
  ASSERT_TRUE(random.command);
  EXPECT_EQ(random.command->values, (std::vector<uint32_t>{0, 4294967295u, 7}));

  // The path is the rest of the line: its inner space stays, the blanks around it go.
  auto shot = app::parseDriverCommand("screenshot  /tmp/my shots/a.png ");
  ASSERT_TRUE(shot.command);
  EXPECT_EQ(shot.command->text, "/tmp/my shots/a.png");

  auto step = app::parseDriverCommand("step 0");
  ASSERT_TRUE(step.command);
  EXPECT_EQ(step.command->frames, 0u);
}

TEST(DriverCommand, RefusesMalformedLinesWithOneLineErrors) {
  // Several entries sit just past a limit: 4294967296 is one too many for a uint32_t, and 1e39 is
  // a finite double but too large for a float coordinate.
  const char* bad[] = {
      "",
      "   ",
      "jump",
      "STEP 1",
      "step",
      "step 1 2",
      "step -1",
      "step 1.5",
      "step 10000001",
      "step 0x10",
      "wait",
      "wait -1",
      "wait nan",
      "wait inf",
      "wait 1e300",
      "down 1",
      "down 1 2 3",
      "down a b",
      "tap 1e39 0",
      "move nan 1",
      "drag 1 2 3 4",
      "drag 1 2 3 4 -1",
      "key",
      "key home",
      "key back x",
      "host",
      "host App-Rated",
      "host a b",
      "random",
      "random -1",
      "random 4294967296",
      "random 1 x",
      "screenshot",
      "scene 1",
      "quit now",
      "events x",
      "step\x01 1",
      "tap 1\x7f 2",
  };
  for (const char* line : bad) {
    auto r = app::parseDriverCommand(line);
    EXPECT_FALSE(r.command) << '"' << line << '"';
    EXPECT_FALSE(r.error.empty()) << line;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << line;
  }
  // A NUL inside the line is refused too.
  EXPECT_FALSE(app::parseDriverCommand(std::string_view("step 1\0 2", 9)).command);
}

}  // namespace
