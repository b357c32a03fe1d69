#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/component.h"

/// One entry of a menu; it may hold entries of its own, which open as a sub-menu. A caption "-"
/// makes a separator. Items belong to their owner component; a menu lists them in order.
class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner, std::string caption = "");
  ~TMenuItem() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Checked() const { return checked_; }
  /// Checking a radio item unchecks the other radio items of its group beside it.
  void SetChecked(bool checked);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  bool RadioItem = false;
  int GroupIndex = 0;
  /// The item starts a new column.
  bool Break = false;
  int Tag = 0;
  std::function<void(TObject* sender)> OnClick;

  void Add(TMenuItem* item);
  void Remove(TMenuItem* item);
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_[index]; }
  TMenuItem* ParentItem() const { return parent_; }
  /// The identifier that WM_COMMAND carries for the item.
  UINT Command() const { return command_; }

  /// What choosing the item does.
  virtual void Click();

  /// Runs the item that a WM_COMMAND names; false when no item has that identifier.
  static bool DispatchCommand(UINT command);

  /// A new menu handle with the items below this one.
  HMENU BuildPopup() const;
  void AppendTo(HMENU menu) const;

 private:
  std::string caption_;
  bool checked_ = false;
  bool enabled_ = true;
  UINT command_;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
};

/// The items of a menu; Items() is the root, whose caption is not shown.
class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* owner);

  TMenuItem& Items() { return items_; }
  /// Adds an item at the end of the top level and returns it.
  TMenuItem* Add(const std::string& caption, std::function<void(TObject*)> on_click = nullptr);

 private:
  TMenuItem items_;
};

enum class TPopupAlignment { Left, Right, Center };

/// A context menu. It pops up on a right click of a control whose PopupMenu it is, when
/// AutoPopup is on, and wherever Popup is called.
class TPopupMenu : public TMenu {
 public:
  using TMenu::TMenu;

  bool AutoPopup = true;
  TPopupAlignment Alignment = TPopupAlignment::Left;
  /// The component that the menu was last shown for.
  TComponent* PopupComponent = nullptr;
  /// Runs just before the menu opens.
  std::function<void(TObject* sender)> OnPopup;

  /// Shows the menu at a point of the screen and runs the item that the user chooses, if any,
  /// before it returns.
  virtual void Popup(int x, int y);
};
