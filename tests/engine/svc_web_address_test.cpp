/*
 * Runs a table of strings through engine::isWebAddress and compares each answer with the expected
 * one. The accepted rows show that the scheme may be in any letter case; the refused ones include
 * a missing host and characters before the scheme.
 */
#include <gtest/gtest.h>

#include "engine/web_address.h"

namespace {

TEST(WebAddress, OnlyHttpAndHttpsWithAHostAndNoSpacesOrControls) {
  struct Case {
    const char* url;
    bool web;
  };
  const Case cases[] = {
      {"https://example.org", true},
      {"http://example.org/a?b=1&c=2", true},
      {"HTTPS://Example.org/x", true},
      {"hTtP://x", true},
      {"", false},
      {"example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"http://", false},
      {"https:///x", false},
      {"https://a b", false},
      {"https://a\nb", false},
      {"https://a\tb", false},
      {"https://a\x7f", false},
      {"ftp://x.org", false},
      {"-https://x", false},
      {" https://x", false},
      {"xdg-open://x", false},
      {"https:/x", false},
  };
  // EXPECT keeps going after a mismatch, and the streamed URL tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(engine::isWebAddress(c.url), c.web) << c.url;
}

}  // namespace
