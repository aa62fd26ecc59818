// rapidxml parses recursively and builds every node, so the text is first
// walked the way rapidxml tokenizes it (comments, CDATA, processing
// instructions, DOCTYPE with its [...] subset, quoted attribute values) to
// find its deepest nesting and its number of elements; only text within
// both bounds is parsed.
#include "engine/plist_xml.h"

#include <rapidxml/rapidxml.hpp>

#include <cstring>
#include <exception>
#include <vector>

namespace engine {

namespace {

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string trim(std::string_view s) {
  size_t first = 0, last = s.size();
  while (first < last && isXmlSpace(s[first])) ++first;
  while (last > first && isXmlSpace(s[last - 1])) --last;
  return std::string(s.substr(first, last - first));
}

// Moves `at` past the first `end` that follows the `opening` at `at` (to the
// text's end when there is none): "<!-->" does not close the comment it opens.
void skipPast(std::string_view text, size_t& at, std::string_view opening, std::string_view end) {
  const size_t found = text.find(end, at + opening.size());
  at = found == std::string_view::npos ? text.size() : found + end.size();
}

bool startsWith(std::string_view text, size_t at, std::string_view prefix) {
  return text.substr(at, prefix.size()) == prefix;
}

// True when the text nests at most kMaxPlistDepth elements deep and holds
// at most kMaxPlistElements. Counts as rapidxml reads, up to its end (a
// NUL byte); on text rapidxml refuses it may count more, never less.
bool withinBounds(std::string_view text, std::string& error) {
  text = text.substr(0, text.find('\0'));
  int depth = 0, elements = 0;
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    if (startsWith(text, at, "<?")) {
      skipPast(text, at, "<?", "?>");
    } else if (startsWith(text, at, "<!--")) {
      skipPast(text, at, "<!--", "-->");
    } else if (startsWith(text, at, "<![CDATA[")) {
      skipPast(text, at, "<![CDATA[", "]]>");
    } else if (startsWith(text, at, "<!DOCTYPE") && at + 9 < text.size() && isXmlSpace(text[at + 9])) {
      // Up to a '>' outside the [...] internal subset, brackets counted.
      for (at += 9; at < text.size() && text[at] != '>'; ++at) {
        if (text[at] != '[') continue;
        for (int brackets = 1; brackets > 0 && ++at < text.size();)
          brackets += text[at] == '[' ? 1 : text[at] == ']' ? -1 : 0;
      }
      ++at;
    } else if (startsWith(text, at, "<!")) {
      skipPast(text, at, "<!", ">");
    } else if (startsWith(text, at, "</")) {
      if (depth > 0) --depth;
      skipPast(text, at, "</", ">");
    } else {
      // An element's start tag: up to '>' outside quoted attribute values.
      char quote = 0;
      for (++at; at < text.size() && (quote || text[at] != '>'); ++at) {
        if (quote ? text[at] == quote : text[at] == '"' || text[at] == '\'') quote = quote ? 0 : text[at];
      }
      const bool empty = at < text.size() && text[at - 1] == '/';
      ++at;
      if (++elements > kMaxPlistElements) {
        error = "more than " + std::to_string(kMaxPlistElements) + " elements";
        return false;
      }
      if (!empty && ++depth > kMaxPlistDepth) {
        error = "nested more than " + std::to_string(kMaxPlistDepth) + " elements deep";
        return false;
      }
    }
  }
  return true;
}

// The first text of an element that is not only white space, or its first
// CDATA section.
std::string_view firstText(const rapidxml::xml_node<char>* element) {
  for (auto* c = element->first_node(); c; c = c->next_sibling()) {
    if (c->type() != rapidxml::node_data && c->type() != rapidxml::node_cdata) continue;
    const std::string_view value(c->value(), c->value_size());
    if (c->type() == rapidxml::node_cdata || !trim(value).empty()) return value;
  }
  return {};
}

}  // namespace

std::optional<std::map<std::string, PlistValue>> readPlistDict(std::string_view xml, std::string& error) {
  if (!withinBounds(xml, error)) return std::nullopt;
  // rapidxml parses in place and needs a terminator.
  std::vector<char> text(xml.begin(), xml.end());
  text.push_back('\0');
  rapidxml::xml_document<char> doc;
  try {
    // Entities are replaced; no DTD is read, so nothing external is fetched.
    doc.parse<rapidxml::parse_default | rapidxml::parse_validate_closing_tags>(text.data());
  } catch (const rapidxml::parse_error& e) {
    error = std::string("not XML (") + e.what() + ")";
    return std::nullopt;
  } catch (const std::exception& e) {  // out of memory for the nodes
    error = std::string("not read (") + e.what() + ")";
    return std::nullopt;
  }
  const rapidxml::xml_node<char>* dict = nullptr;
  if (auto* plist = doc.first_node("plist")) dict = plist->first_node("dict");
  if (!dict) dict = doc.first_node("dict");
  if (!dict) {
    error = "no <plist><dict>";
    return std::nullopt;
  }
  std::map<std::string, PlistValue> values;
  for (auto* key = dict->first_node("key"); key; key = key->next_sibling("key")) {
    auto* value = key->next_sibling();
    while (value && value->type() != rapidxml::node_element) value = value->next_sibling();  // stray text
    if (!value || std::strcmp(value->name(), "key") == 0) continue;
    values[trim(firstText(key))] = {std::string(value->name(), value->name_size()), std::string(firstText(value))};
  }
  return values;
}

}  // namespace engine
