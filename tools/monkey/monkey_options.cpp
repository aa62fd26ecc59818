/*
 * Splits the command line into the monkey's flags and the game's, and lets the game's own parser
 * judge the latter. Its outcome comes before the monkey's requirements, so --help works without
 * --monkey, though a bad event count is reported even earlier. Nothing is printed here: the caller
 * acts on the returned outcome.
 */
#include "tools/monkey/monkey_options.h"

#include <cctype>
#include <charconv>

namespace app {

namespace {

// The first character must be a digit, which rules out signs and spaces. The cast is needed
// because isdigit() is undefined for negative char values.
bool parseCount(const std::string& s, uint64_t& out) {
  if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // "12x" stops at the x and is refused, and so is a number too large for 64 bits.
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

MonkeyParseOutcome parseMonkeyOptions(const std::vector<std::string>& args) {
  MonkeyParseOutcome out;
  auto error = [&](std::string message) {
    out.action = ParseOutcome::Action::Error;
    out.error = std::move(message);
    return out;
  };
  // The monkey's own flags are taken out; the rest are the game's.
  std::vector<std::string> gameArgs;
  // Kept apart from the count, so that --monkey 0 still counts as given.
  bool haveEvents = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--monkey-selftest") {
      out.options.selftest = true;
      continue;
    }
    if (arg == "--monkey" || arg.rfind("--monkey=", 0) == 0) {
      std::string value;
      // "--monkey" has 8 characters, so a longer argument has its value after the "=" at index 8.
      // "--monkey=" gives an empty value, which parseCount() refuses.
      if (arg.size() > 8) {
        value = arg.substr(9);
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it is: in "--monkey --headless" the second flag is
        // read as a bad value.
        value = args[++i];
      } else {
        return error("--monkey needs a value: a number of events");
      }
      if (!parseCount(value, out.options.events)) return error("--monkey: bad value (expected a number of events)");
      haveEvents = true;
      continue;
    }
    gameArgs.push_back(arg);
  }
  const ParseOutcome game = parseOptions(gameArgs);
  out.options.game = game.options;
  if (game.action == ParseOutcome::Action::Help) {
    out.action = game.action;
    return out;
  }
  if (game.action != ParseOutcome::Action::Run) {
    out.action = game.action;
    out.error = game.error;
    return out;
  }
  if (!haveEvents) return error(out.options.selftest ? "--monkey-selftest needs --monkey N" : "--monkey N is needed");
  if (!game.options.headless) return error("--monkey runs headless only: add --headless");
  if (game.options.automation) return error("--monkey and --automation cannot be combined");
  return out;
}

// The game's usage text is cut at its first "  --", leaving out its introduction. Without that
// mark substr() would throw.
std::string monkeyUsageText() {
  return "usage: plumtoddle-monkey --headless --monkey N [--monkey-selftest] [game flags]\n"
         "\n"
         "Sends N random events to the headless game and checks that it holds up.\n"
         "\n"
         "  --monkey N         send N random events and check the game holds up\n"
         "                     (default data folder: a fresh temporary one)\n"
         "  --monkey-selftest  from halfway on the monkey sees input as stuck off, to show that\n"
         "                     it catches that\n"
         "\n"
         "The game's flags, as plumtoddle takes them:\n"
         "\n" +
         usageText().substr(usageText().find("  --"));
}

}  // namespace app
