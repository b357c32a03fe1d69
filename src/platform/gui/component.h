#pragma once

#include <string>
#include <vector>

#include "platform/runtime/object.h"

/// Something that an owner frees: forms own their controls, menus, timers and components.
///
/// An owner frees what it owns, newest first, before its own members go. A component that is freed
/// first leaves its owner's list, and every component of the owner hears of it through
/// Notification, so that no reference to it outlives it.
class TComponent : public TObject {
 public:
  enum class Operation { Insert, Remove };

  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  const std::vector<TComponent*>& Components() const { return components_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// Set while the owner is taking it down: work that would touch other components is skipped.
  bool Destroying() const { return destroying_; }

  /// Called once the owner has made and set up all of its components, in the order they were
  /// made. The base does nothing.
  virtual void Loaded() {}

 protected:
  /// Another component of the same owner arrives or goes away.
  virtual void Notification(TComponent* component, Operation operation);

  /// For a derived destructor that must free what it owns while it is still itself.
  void DestroyComponents();

 private:
  void Insert(TComponent* component);
  void Remove(TComponent* component);

  TComponent* owner_;
  std::vector<TComponent*> components_;
  std::string name_;
  bool destroying_ = false;
};
