/*
 * Turns one line of text into a DriverCommand or a one-line error. The line is trimmed, checked
 * for control characters and cut into tokens; the first token picks the form, the number of
 * arguments is checked, then the parse helpers read them. Only the form is judged here: whether a
 * touch is down or a callback exists is found out when the command is executed. The tokens are
 * views into the caller's text, so what the command keeps is copied out of them.
 */
#include "app/driver/driver_command.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "engine/decimal_text.h"

namespace app {

namespace {

using Kind = DriverCommand::Kind;

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Runs of blanks separate tokens, so none is empty; the views stay valid only as long as the text
// behind `s`.
std::vector<std::string_view> tokens(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isSpace(s[i])) ++i;
    const size_t start = i;
    while (i < s.size() && !isSpace(s[i])) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (isSpace(s.front()) || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (isSpace(s.back()) || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

template <class T>
bool parseInteger(std::string_view s, T& out) {
  if (s.empty() || s[0] == '-' || s[0] == '+') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole token must be used: 12x stops early and fails, and 4294967296 is out of range for a
  // uint32_t.
  return ec == std::errc() && end == s.data() + s.size();
}

bool parseReal(std::string_view s, double& out) {
  const auto value = engine::parseDecimal(s);
  if (value) out = *value;
  return value.has_value();
}

bool parseCoordinate(std::string_view s, float& out) {
  double d = 0;
  // Checked as a double first, since converting a value outside float's range is undefined; 1e39
  // is refused here.
  if (!parseReal(s, d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
  out = float(d);
  return true;
}

bool parseSeconds(std::string_view s, double& out) {
  // The bound counts 60 frames a second whatever the real interval is, so the longest duration is
  // about 166,666 seconds.
  return parseReal(s, out) && out >= 0 && out * 60.0 <= double(kMaxFrames);
}

// A token quoted back in an error message, kept short and printable.
std::string shown(std::string_view s) {
  std::string out;
  for (char c : s.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (s.size() > 40) out += "...";
  return out;
}

bool isCallbackName(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

ParsedCommand fail(std::string message) { return {std::nullopt, std::move(message)}; }
ParsedCommand ok(DriverCommand c) { return {std::move(c), {}}; }

}  // namespace

ParsedCommand parseDriverCommand(std::string_view raw) {
  const std::string_view line = trim(raw);
  if (line.empty()) return fail("empty command");
  for (char c : line)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) return fail("control character in command");
  const auto t = tokens(line);
  // The trimmed line is not empty and starts with a non-blank, so there is a first token and the
  // count below cannot wrap.
  const std::string_view name = t[0];
  const size_t args = t.size() - 1;
  // Empty when the count fits, else the failure to return. It must run before t[1] and later
  // tokens are read: "tap 5" fails with "tap takes 2 arguments, got 1".
  auto arity = [&](size_t n) -> std::optional<ParsedCommand> {
    if (args == n) return std::nullopt;
    return fail(std::string(name) + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments") + ", got " +
                std::to_string(args));
  };

  static const std::map<std::string_view, Kind> simple = {
      {"background", Kind::Background}, {"foreground", Kind::Foreground}, {"scene", Kind::Scene},
      {"events", Kind::Events},         {"store", Kind::Store},           {"quit", Kind::Quit}};
  if (auto it = simple.find(name); it != simple.end()) {
    if (auto e = arity(0)) return *e;
    DriverCommand c;
    c.kind = it->second;
    return ok(c);
  }

  static const std::map<std::string_view, Kind> points = {
      {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}, {"tap", Kind::Tap}};
  if (auto it = points.find(name); it != points.end()) {
    if (auto e = arity(2)) return *e;
    DriverCommand c;
    c.kind = it->second;
    if (!parseCoordinate(t[1], c.x1) || !parseCoordinate(t[2], c.y1))
      return fail(std::string(name) + ": bad coordinates (expected two numbers)");
    return ok(c);
  }

  DriverCommand c;
  if (name == "step") {
    if (auto e = arity(1)) return *e;
    c.kind = Kind::Step;
    // Zero is allowed and runs no frames; kMaxFrames itself is still accepted.
    if (!parseInteger(t[1], c.frames) || c.frames > kMaxFrames)
      return fail("step: bad frame count " + shown(t[1]) + " (expected 0.." + std::to_string(kMaxFrames) + ")");
    return ok(c);
  }
  if (name == "wait") {
    if (auto e = arity(1)) return *e;
    c.kind = Kind::Wait;
    if (!parseSeconds(t[1], c.seconds)) return fail("wait: bad duration " + shown(t[1]) + " (expected seconds >= 0)");
    return ok(c);
  }
  if (name == "drag") {
    if (auto e = arity(5)) return *e;
    c.kind = Kind::Drag;
    if (!parseCoordinate(t[1], c.x1) || !parseCoordinate(t[2], c.y1) || !parseCoordinate(t[3], c.x2) ||
        !parseCoordinate(t[4], c.y2))
      return fail("drag: bad coordinates (expected X1 Y1 X2 Y2 S)");
    if (!parseSeconds(t[5], c.seconds)) return fail("drag: bad duration " + shown(t[5]) + " (expected seconds >= 0)");
    return ok(c);
  }
  if (name == "key") {
    if (auto e = arity(1)) return *e;
    if (t[1] != "back") return fail("key: unknown key " + shown(t[1]) + " (only back)");
    c.kind = Kind::KeyBack;
    return ok(c);
  }
  if (name == "host") {
    if (auto e = arity(1)) return *e;
    if (!isCallbackName(t[1])) return fail("host: bad callback name " + shown(t[1]));
    c.kind = Kind::Host;
    c.text = std::string(t[1]);
    return ok(c);
  }
  if (name == "random") {
    if (args == 0) return fail("random needs at least one value");
    c.kind = Kind::Random;
    for (size_t i = 1; i < t.size(); ++i) {
      uint32_t v = 0;
      // One bad value refuses the whole line: the values read before it are dropped with `c`, and
      // nothing is queued.
      if (!parseInteger(t[i], v)) return fail("random: bad value " + shown(t[i]) + " (expected 0..4294967295)");
      c.values.push_back(v);
    }
    return ok(c);
  }
  if (name == "screenshot") {
    // The path is the rest of the line, so it may hold spaces.
    if (args == 0) return fail("screenshot needs a file path");
    c.kind = Kind::Screenshot;
    // Cut from the line, not joined from tokens, so a double space inside the path survives.
    c.text = std::string(trim(line.substr(name.size())));
    return ok(c);
  }
  return fail("unknown command " + shown(name));
}

}  // namespace app
