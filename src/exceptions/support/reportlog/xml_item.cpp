#include "exceptions/support/reportlog/xml_item.h"

#include "platform/runtime/text.h"

namespace {

constexpr std::string_view kIndentStep = "  ";

bool NeedsReference(unsigned char c) {
  return c < 32 || c == '"' || c == '&' || c == '\'' || c == '<' || c == '>' || c > 126;
}

// Tab, line feed and carriage return are the only control characters below 32 that XML allows.
bool AllowedInXml(unsigned char c) {
  return c >= 32 || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

TXMLItems::~TXMLItems() {
  while (!items_.empty()) items_.pop_back();
}

TXMLItem& TXMLItems::Add(std::string_view name) {
  return *items_.emplace_back(std::make_unique<TXMLItem>(name));
}

TXMLItem::TXMLItem(std::string_view name) : name_(name) {}

void TXMLItem::AddAttribute(std::string_view name, std::string_view value) {
  attributes_ += ' ';
  attributes_ += name;
  attributes_ += "=\"";
  attributes_ += EscapeText(value);
  attributes_ += '"';
}

TXMLItem& TXMLItem::AddChild(std::string_view name) {
  TXMLItem& child = children_.Add(name);
  child.parent_ = this;
  return child;
}

std::string TXMLItem::GetXml() {
  std::string output;
  WriteTo(output);
  return output;
}

std::string TXMLItem::EscapeText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (!AllowedInXml(code)) {
      escaped += '?';
    } else if (NeedsReference(code)) {
      escaped += Format("&#%03u;", code);
    } else {
      escaped += c;
    }
  }
  return escaped;
}

void TXMLItem::WriteTo(std::string& output) {
  output += indent_;
  output += '<';
  output += name_;
  output += attributes_;
  if (children_.Count() == 0) {
    output += "/>\r\n";
    return;
  }
  output += ">\r\n";
  for (size_t i = 0; i < children_.Count(); ++i) {
    TXMLItem& child = children_.Get(i);
    child.indent_ = indent_ + std::string(kIndentStep);
    child.WriteTo(output);
  }
  output += indent_;
  output += "</";
  output += name_;
  output += ">\r\n";
}
