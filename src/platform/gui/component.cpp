#include "platform/gui/component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->Insert(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) owner_->Remove(this);
}

void TComponent::DestroyComponents() {
  destroying_ = true;
  while (!components_.empty()) delete components_.back();  // each one leaves the list
}

void TComponent::Notification(TComponent* /*component*/, Operation /*operation*/) {}

void TComponent::Insert(TComponent* component) {
  components_.push_back(component);
  for (TComponent* other : components_) {
    if (other != component) other->Notification(component, Operation::Insert);
  }
}

void TComponent::Remove(TComponent* component) {
  std::erase(components_, component);
  Notification(component, Operation::Remove);
  for (TComponent* other : components_) other->Notification(component, Operation::Remove);
}
