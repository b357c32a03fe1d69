#include <gmock/gmock.h>

#include "components/tray_icon.h"
#include "components/version_info.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/menu.h"
#include "shared/fixture_process.h"

class TfTrayTest : public TForm {
 public:
  explicit TfTrayTest(TComponent* owner) : TForm(owner) { TrayIcon = new TZrTrayIcon(this); }
  TZrTrayIcon* TrayIcon;
};

namespace {

using testing::ElementsAre;

std::string ErrorOf(auto action) {
  try {
    action();
  } catch (const Exception& error) {
    return error.Message();
  }
  return "";
}

TEST(VersionInfo, ReadsTheFileVersionInItsOwnWordOrder) {
  TZrVersionInfo info(nullptr);  // the running program, whose resource says 3.0.0.7
  EXPECT_EQ(info.GetProductName(), "Zr Fixture");
  EXPECT_EQ(info.GetFileVersionPart(0), 3);
  EXPECT_EQ(info.GetFileVersionPart(1), 0);
  EXPECT_EQ(info.GetFileVersionPart(2), 7);
  EXPECT_EQ(info.GetFileVersionPart(3), 0);
  EXPECT_EQ(info.GetFileVersionPart(4), 0);
}

TEST(VersionInfo, Failures) {
  TZrVersionInfo info(nullptr);
  EXPECT_EQ(ErrorOf([&] { info.SetFileName("C:\\no such file.exe"); }), "Error opening file");
  info.SetFileName(HostPath(PROGRAM_WITHOUT_VERSION));
  EXPECT_EQ(ErrorOf([&] { info.GetProductName(); }), "File does not contain version info");
}

class TrayIcon : public testing::Test {
 protected:
  TrayIcon() : form_(Application().CreateForm<TfTrayTest>()) {}
  ~TrayIcon() override { Application().FreeForms(); }

  LRESULT Send(UINT message, WPARAM wparam, LPARAM lparam) {
    return SendMessageA(form_->TrayIcon->NotifyWindow(), message, wparam, lparam);
  }

  TfTrayTest* form_;
};

TEST_F(TrayIcon, IsAddedWithItsDefaultMenuAndOnlyOnce) {
  EXPECT_TRUE(form_->TrayIcon->IconAdded());
  std::vector<std::string> captions;
  for (int index = 0; index < form_->TrayIcon->PopupMenu->Items().Count(); ++index) {
    captions.push_back(form_->TrayIcon->PopupMenu->Items().Items(index)->Caption());
  }
  EXPECT_THAT(captions, ElementsAre("&Shutdown", "&Restore"));
  EXPECT_EQ(ErrorOf([] { TZrTrayIcon second(nullptr); }),
            "Cannot have more than one ZrTrayIcon per application");
}

TEST_F(TrayIcon, OnlyTheCallbackMessageCountsAsAClick) {
  std::vector<std::string> events;
  form_->TrayIcon->OnClick = [&](TObject*, TMouseButton, TShiftState) {
    events.push_back("click");
  };
  form_->TrayIcon->OnDblClick = [&](TObject*, TMouseButton button, TShiftState, bool& restore) {
    events.push_back(button == TMouseButton::Left ? "left double" : "other double");
    restore = false;
  };
  Send(TZrTrayIcon::kCallbackMessage, TZrTrayIcon::kIconId, WM_LBUTTONDOWN);
  Send(TZrTrayIcon::kCallbackMessage, TZrTrayIcon::kIconId, WM_LBUTTONDBLCLK);
  Send(TZrTrayIcon::kCallbackMessage, TZrTrayIcon::kIconId, WM_MBUTTONDBLCLK);
  Send(WM_USER + 5, 0, WM_LBUTTONDBLCLK);  // looks like a click, but is not one
  Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("default handling"));
  EXPECT_THAT(events, ElementsAre("click", "left double", "other double"));

  char text[32] = {};
  Send(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "default handling");
  EXPECT_EQ(Send(WM_QUERYENDSESSION, 0, 0), 1);
}

TEST_F(TrayIcon, MinimisingHidesTheFormAndADoubleClickBringsItBack) {
  std::vector<std::string> events;
  form_->TrayIcon->MinimizeToTray = true;
  form_->TrayIcon->HideOnRestore = true;
  form_->TrayIcon->OnMinimize = [&](TObject*) { events.push_back("minimize"); };
  form_->TrayIcon->OnRestore = [&](TObject*) { events.push_back("restore"); };
  form_->Show();

  SendMessageA(form_->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_FALSE(IsWindowVisible(form_->Handle()));
  EXPECT_FALSE(IsIconic(form_->Handle()));

  Send(TZrTrayIcon::kCallbackMessage, TZrTrayIcon::kIconId, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(IsWindowVisible(form_->Handle()));
  EXPECT_FALSE(form_->TrayIcon->IconAdded());  // until the next minimise
  SendMessageA(form_->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(form_->TrayIcon->IconAdded());
  EXPECT_THAT(events, ElementsAre("minimize", "restore", "minimize"));

  form_->TrayIcon->MinimizeToTray = false;  // a normal minimise
  form_->Show();
  SendMessageA(form_->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(form_->Handle()));
}

}  // namespace
