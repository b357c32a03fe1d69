#pragma once

// A small element tree that writes indented XML, every line ending in CR LF. Attribute values are
// escaped; element and attribute names are the caller's constants.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TXMLItem;

/// The children of an element, which it owns.
class TXMLItems {
 public:
  TXMLItems() = default;
  TXMLItems(const TXMLItems&) = delete;
  TXMLItems& operator=(const TXMLItems&) = delete;
  /// Frees the children from the last to the first.
  ~TXMLItems();

  TXMLItem& Add(std::string_view name);
  TXMLItem& Get(size_t index) const { return *items_[index]; }
  size_t Count() const { return items_.size(); }

 private:
  std::vector<std::unique_ptr<TXMLItem>> items_;
};

class TXMLItem {
 public:
  explicit TXMLItem(std::string_view name);
  TXMLItem(const TXMLItem&) = delete;
  TXMLItem& operator=(const TXMLItem&) = delete;

  /// Appends the attribute; a repeated name is not looked for.
  void AddAttribute(std::string_view name, std::string_view value);
  TXMLItem& AddChild(std::string_view name);

  const TXMLItems& Children() const { return children_; }
  TXMLItem* Parent() const { return parent_; }

  /// The element and its children; an element without children is one self-closing line.
  std::string GetXml();

  /// Any bytes as an attribute value: control characters, quotes, "&", "'", "<", ">" and bytes
  /// above 126 as "&#" three decimal digits ";" (a byte is the character of that code). The control
  /// characters that XML forbids even as references become "?".
  static std::string EscapeText(std::string_view text);

 private:
  void WriteTo(std::string& output);

  std::string name_;
  std::string attributes_;
  std::string indent_;
  TXMLItems children_;
  TXMLItem* parent_ = nullptr;
};
