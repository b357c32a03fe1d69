#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/object.h"

/// A list of texts that announces its changes.
class TStringList : public TObject {
 public:
  /// The virtual operations may be called from another module: the list's own module does the work.
  virtual size_t Count() const;
  virtual const char* Get(size_t index) const;
  virtual void Add(const char* text);
  virtual void Clear();

  const std::vector<std::string>& Strings() const { return strings_; }
  void Assign(std::vector<std::string> strings);

  std::function<void()> OnChange;

 private:
  void Changed() const;

  std::vector<std::string> strings_;
};
