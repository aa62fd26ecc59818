// The part of pugixml's interface that the engine's particle loader uses,
// for the browser build (emscripten has no pugixml), on rapidxml: a document
// parsed from a buffer, elements by name, siblings, names and text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

namespace pugi {

enum xml_node_type { node_null, node_document, node_element, node_pcdata, node_cdata, node_other };

class xml_node {
 public:
  xml_node() = default;
  explicit xml_node(rapidxml::xml_node<char>* node) : node_(node) {}
  explicit operator bool() const { return node_ != nullptr; }
  bool operator!() const { return node_ == nullptr; }

  xml_node child(const char* name) const { return xml_node(node_ ? node_->first_node(name) : nullptr); }
  xml_node next_sibling() const { return xml_node(node_ ? node_->next_sibling() : nullptr); }
  xml_node next_sibling(const char* name) const { return xml_node(node_ ? node_->next_sibling(name) : nullptr); }
  const char* name() const { return node_ && node_->type() == rapidxml::node_element ? node_->name() : ""; }
  // The text of the first text child, as pugixml gives it.
  const char* child_value() const {
    if (!node_) return "";
    for (auto* c = node_->first_node(); c; c = c->next_sibling())
      if (c->type() == rapidxml::node_data || c->type() == rapidxml::node_cdata) return c->value();
    return "";
  }
  xml_node_type type() const {
    if (!node_) return node_null;
    switch (node_->type()) {
      case rapidxml::node_document:
        return node_document;
      case rapidxml::node_element:
        return node_element;
      case rapidxml::node_data:
        return node_pcdata;
      case rapidxml::node_cdata:
        return node_cdata;
      default:
        return node_other;
    }
  }

 protected:
  rapidxml::xml_node<char>* node_ = nullptr;
};

struct xml_parse_result {
  bool ok = false;
  std::string error = "no document";
  explicit operator bool() const { return ok; }
  bool operator!() const { return !ok; }
  const char* description() const { return ok ? "No error" : error.c_str(); }
};

class xml_document : public xml_node {
 public:
  // Copies the buffer (rapidxml parses in place and needs a terminator).
  xml_parse_result load_buffer(const void* contents, size_t size) {
    xml_parse_result result;
    text_.assign(static_cast<const char*>(contents), static_cast<const char*>(contents) + size);
    text_.push_back('\0');
    doc_ = std::make_unique<rapidxml::xml_document<char>>();
    try {
      doc_->parse<rapidxml::parse_default>(text_.data());
    } catch (const rapidxml::parse_error& e) {
      node_ = nullptr;
      result.error = e.what();
      return result;
    }
    node_ = doc_.get();
    result.ok = true;
    return result;
  }

 private:
  std::vector<char> text_;
  std::unique_ptr<rapidxml::xml_document<char>> doc_;
};

}  // namespace pugi
