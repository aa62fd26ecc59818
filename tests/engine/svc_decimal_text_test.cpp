// Decimal text read and written the same way in every build.
#include "engine/decimal_text.h"

#include <gtest/gtest.h>

namespace {

// Pins down which texts parse as a decimal number and which double a float becomes. Parsing takes
// the whole text or nothing: spaces, trailing characters, a comma, hexadecimal and values beyond
// the range of a double all give nullopt.
TEST(DecimalText, ReadsWholeFiniteDecimalsOnly) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"0", 0.0},
      {"-2.5", -2.5},
      {"+1.5e2", 150.0},
      {"1.", 1.0},
      {".5", 0.5},
      {"3E-2", 0.03},
      {"", std::nullopt},
      {"+", std::nullopt},
      {".", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"+-1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e999", std::nullopt},
      {"12abc", std::nullopt},
      {"1,5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::parseDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(DecimalText, ShortestDecimalIsTheDecimalThatWasWritten) {
  EXPECT_EQ(engine::shortestDecimal(0.1f), 0.1);
  // Merely widening this float would give about 0.3333333433, so the result must come from its
  // shortest decimal form.
  EXPECT_EQ(engine::shortestDecimal(1.0f / 3.0f), 0.33333334);
  EXPECT_EQ(engine::shortestDecimal(-250.0f), -250.0);
  EXPECT_EQ(engine::shortestDecimal(3.0e38f), 3.0e38);
}

}  // namespace
