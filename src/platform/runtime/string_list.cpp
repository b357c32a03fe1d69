#include "platform/runtime/string_list.h"

#include <utility>

size_t TStringList::Count() const {
  return strings_.size();
}

const char* TStringList::Get(size_t index) const {
  return strings_.at(index).c_str();
}

void TStringList::Add(const char* text) {
  strings_.emplace_back(text);
  Changed();
}

void TStringList::Clear() {
  Assign({});
}

void TStringList::Assign(std::vector<std::string> strings) {
  strings_ = std::move(strings);
  Changed();
}

void TStringList::Changed() const {
  if (OnChange) OnChange();
}
