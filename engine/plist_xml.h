// The XML of a property list read into its top dictionary's entries: each
// <key> with the element that follows it. The desktop and the browser build
// compile this same reader (on rapidxml, header-only).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PlistValue {
  std::string kind;  // the value element's name: "real", "integer", "string", "true", "false", ...
  std::string text;  // its first text (or CDATA), entities replaced
};

// A plist nests three elements deep; deeper documents are refused before
// they are parsed, so that no input can exhaust the parser's stack, and so
// are documents of more elements than any particle file has.
constexpr int kMaxPlistDepth = 64;
constexpr int kMaxPlistElements = 100000;

// The entries of <plist><dict> (or of a bare top <dict>), keys trimmed of
// white space; a later duplicate key wins. nullopt, with `error` saying
// why, when the text is not well-formed XML or has no such dictionary.
std::optional<std::map<std::string, PlistValue>> readPlistDict(std::string_view xml, std::string& error);

}  // namespace engine
