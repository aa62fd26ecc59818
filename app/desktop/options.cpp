/*
 * Turns the argument strings into a ParseOutcome and holds the help and version texts.
 * parseOptions reads the arguments from left to right against two tables: switches, which set a
 * bool, and valued flags, whose functions check the value and store it. The first help flag,
 * version flag or error ends the reading; otherwise the action stays Run. Nothing is printed or
 * opened here: the caller acts on the outcome.
 */
#include "app/desktop/options.h"

#include <cctype>
#include <charconv>
#include <functional>
#include <map>

namespace app {

namespace {

// Inclusive, for each side: 16384 passes and 16385 is refused.
constexpr int kMaxScreenSide = 16384;

// Takes decimal digits and nothing else: "42" gives 42, while an empty string, "-1", "0x10" and
// 2^64 fail. A failed parse can still write `out` ("12x" leaves 12), so callers pass a local and
// copy it on success.
bool parseUnsigned(const std::string& s, uint64_t& out) {
  if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool parseScreen(const std::string& s, int& w, int& h) {
  const size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  uint64_t a = 0, b = 0;
  if (!parseUnsigned(s.substr(0, x), a) || !parseUnsigned(s.substr(x + 1), b)) return false;
  // Checked in 64 bits before narrowing: 4294967297 would otherwise become 1 as an int. w and h
  // change only when both sides pass.
  if (a < 1 || b < 1 || a > kMaxScreenSide || b > kMaxScreenSide) return false;
  w = int(a);
  h = int(b);
  return true;
}

bool parseLanguage(const std::string& s, std::string& out) {
  // The casts matter: isalpha and tolower are undefined for a negative char. "EN" becomes "en";
  // "en_US" is refused for its length.
  if (s.size() != 2 || !std::isalpha(static_cast<unsigned char>(s[0])) ||
      !std::isalpha(static_cast<unsigned char>(s[1])))
    return false;
  out = {char(std::tolower(static_cast<unsigned char>(s[0]))), char(std::tolower(static_cast<unsigned char>(s[1])))};
  return true;
}

}  // namespace

ParseOutcome parseOptions(const std::vector<std::string>& args) {
  ParseOutcome out;
  Options& o = out.options;
  auto error = [&](std::string message) {
    out.action = ParseOutcome::Action::Error;
    out.error = std::move(message);
    return out;
  };

  bool verbose = false, quiet = false;
  // The pointers reach into `out` and the two locals, so a switch given twice does the same as
  // once.
  const std::map<std::string, bool*> switches = {{"--headless", &o.headless},     {"--automation", &o.automation},
                                                 {"--fullscreen", &o.fullscreen}, {"--kiosk", &o.kiosk},
                                                 {"--verbose", &verbose},         {"--quiet", &quiet}};
  // Each valued flag checks its value; false means it is not acceptable.
  const std::map<std::string, std::function<bool(const std::string&)>> valued = {
      {"--seed",
       [&](const std::string& v) {
         uint64_t s = 0;
         if (!parseUnsigned(v, s)) return false;
         o.seed = s;
         return true;
       }},
      {"--data-dir",
       [&](const std::string& v) {
         o.dataDir = v;
         return !v.empty();
       }},
      {"--screen", [&](const std::string& v) { return parseScreen(v, o.width, o.height); }},
      {"--lang", [&](const std::string& v) { return parseLanguage(v, o.language); }},
      {"--assets",
       [&](const std::string& v) {
         o.assetDir = v;
         return !v.empty();
       }},
  };
  // Needs the same keys as `valued`: at() throws for a flag that is missing here.
  const std::map<std::string, std::string> expected = {{"--seed", "an unsigned number"},
                                                       {"--data-dir", "a folder"},
                                                       {"--screen", "WxH, e.g. 1024x768"},
                                                       {"--lang", "a two-letter language code"},
                                                       {"--assets", "a folder"}};

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Position counts: "--help --bogus" shows the help, "--bogus --help" is an error.
    if (arg == "--help" || arg == "-h") {
      out.action = ParseOutcome::Action::Help;
      return out;
    }
    if (arg == "--version") {
      out.action = ParseOutcome::Action::Version;
      return out;
    }
    if (auto s = switches.find(arg); s != switches.end()) {
      *s->second = true;
      continue;
    }
    // Without '=', eq is npos and name is the whole argument. "--headless=1" matched no switch
    // above, so it ends in "takes no value".
    const size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    auto v = valued.find(name);
    if (v == valued.end()) {
      if (switches.count(name)) return error(name + " takes no value");
      return error("unknown flag " + name + " (see --help)");
    }
    std::string value;
    if (eq != std::string::npos) {
      // Only the first '=' splits, so "--data-dir=a=b" gives "a=b". "--seed=" gives an empty
      // value, which is refused; the next argument is not used instead.
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      // Taken even when it looks like a flag: "--seed --help" fails as a bad seed. The ++i keeps
      // the loop from reading the value again as a flag.
      value = args[++i];
    } else {
      return error(name + " needs a value: " + expected.at(name));
    }
    if (!v->second(value)) return error(name + ": bad value (expected " + expected.at(name) + ")");
  }
  if (verbose && quiet) return error("--verbose and --quiet cannot be given together");
  if (verbose) o.logLevel = engine::LogLevel::Debug;
  if (quiet) o.logLevel = engine::LogLevel::Warning;
  return out;
}

// Written by hand: a new flag or a changed default in Options has to be entered here too.
std::string usageText() {
  return "usage: plumtoddle [--help] [--version] [--headless] [--automation] [--seed N]\n"
         "                  [--data-dir DIR] [--screen WxH] [--fullscreen] [--kiosk]\n"
         "                  [--lang CODE] [--assets DIR] [--verbose | --quiet]\n"
         "\n"
         "A learning game for pre-school children.\n"
         "\n"
         "  --help             show this help and exit\n"
         "  --version          show the version and exit\n"
         "  --headless         no window: frames are updated, drawn only for screenshots; silent\n"
         "  --automation       read driver commands from standard input, answer in JSON lines\n"
         "  --seed N           seed the random numbers (0 to 2^64-1), so that a run can be repeated\n"
         "  --data-dir DIR     where the settings live (default: $XDG_DATA_HOME/plumtoddle\n"
         "                     or ~/.local/share/plumtoddle)\n"
         "  --screen WxH       the screen size the game starts with (default 1024x768)\n"
         "  --fullscreen       fill the screen\n"
         "  --kiosk            fullscreen, the keyboard kept, the window cannot be closed and\n"
         "                     no link opens: a grown-up quits by holding a corner of the\n"
         "                     screen for 3 seconds, then answering the exit question and the\n"
         "                     question for grown-ups (Escape leaves nothing)\n"
         "  --lang CODE        the device language, two letters (default: the system's preferred\n"
         "                     languages, then LANGUAGE, LC_ALL, LC_MESSAGES, LANG; else en)\n"
         "  --assets DIR       the game's pictures and sounds (default: the installed ones)\n"
         "  --verbose          log more (what the game looks for and finds)\n"
         "  --quiet            log only warnings and errors\n";
}

std::string versionText() { return std::string("plumtoddle ") + PLUMTODDLE_VERSION + "\n"; }

}  // namespace app
