#include <gmock/gmock.h>

#include "components/tray_icon.h"
#include "components/version_info.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/image_list.h"
#include "platform/gui/menu.h"
#include "platform/runtime/module.h"
#include "shared/fixture_process.h"

class TfTrayTest : public TForm {
 public:
  explicit TfTrayTest(TComponent* owner) : TForm(owner) { TrayIcon = new TZrTrayIcon(this); }
  TZrTrayIcon* TrayIcon;
};

/// Icons of one colour each, so that a test can tell which one is shown.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr int kIconSize = 16;

UniqueIcon SolidIcon(COLORREF colour) {
  const WindowDc screen(nullptr);
  const UniqueDc dc(CreateCompatibleDC(screen.get()));
  const UniqueBitmap colour_bits(CreateCompatibleBitmap(screen.get(), kIconSize, kIconSize));
  const UniqueBitmap mask(CreateBitmap(kIconSize, kIconSize, 1, 1, nullptr));
  {
    const Selection selected(dc.get(), colour_bits.get());
    const UniqueBrush brush(CreateSolidBrush(colour));
    const RECT all{0, 0, kIconSize, kIconSize};
    FillRect(dc.get(), &all, brush.get());
  }
  {
    const Selection selected(dc.get(), mask.get());
    PatBlt(dc.get(), 0, 0, kIconSize, kIconSize, BLACKNESS);  // opaque everywhere
  }
  ICONINFO info{TRUE, 0, 0, mask.get(), colour_bits.get()};
  return UniqueIcon(CreateIconIndirect(&info));
}

/// The colour in the middle of an icon; CLR_INVALID for none.
COLORREF ColourOf(HICON icon) {
  if (!icon) return CLR_INVALID;
  const WindowDc screen(nullptr);
  const UniqueDc dc(CreateCompatibleDC(screen.get()));
  const UniqueBitmap bits(CreateCompatibleBitmap(screen.get(), kIconSize, kIconSize));
  const Selection selected(dc.get(), bits.get());
  DrawIconEx(dc.get(), 0, 0, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
  return GetPixel(dc.get(), kIconSize / 2, kIconSize / 2);
}

/// A form whose icon comes from an image list of red, green and blue, showing green.
class TfImageTrayTest : public TfTrayTest {
 public:
  explicit TfImageTrayTest(TComponent* owner) : TfTrayTest(owner) {
    Images = new TImageList(this);
    for (const COLORREF colour : {kRed, kGreen, kBlue}) Images->AddIcon(SolidIcon(colour).get());
    TrayIcon->SetImages(Images);
    TrayIcon->SetImageIndex(1);
  }
  TImageList* Images;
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

TEST(VersionInfo, ReadsTheFileOnceUntilItsNameChanges) {
  const std::string copy = "versioned copy.exe";
  ASSERT_TRUE(CopyFileA(ModuleFileName().c_str(), copy.c_str(), FALSE));
  TZrVersionInfo info(nullptr);
  info.SetFileName(copy);
  EXPECT_EQ(info.GetProductName(), "Zr Fixture");

  // The file loses its version resource; what was read stays, also for the same name again.
  ASSERT_TRUE(CopyFileA(HostPath(PROGRAM_WITHOUT_VERSION).c_str(), copy.c_str(), FALSE));
  EXPECT_EQ(info.GetFileVersionPart(2), 7);
  info.SetFileName(copy);
  EXPECT_EQ(info.GetProductName(), "Zr Fixture");

  info.SetFileName("");  // the running program, then the copy again: read anew
  info.SetFileName(copy);
  EXPECT_EQ(ErrorOf([&] { info.GetProductName(); }), "File does not contain version info");
  DeleteFileA(copy.c_str());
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

TEST(TrayIconImages, TheIconComesFromTheImageListUnlessItHasItsOwn) {
  auto* const form = Application().CreateForm<TfImageTrayTest>();
  TZrTrayIcon& icon = *form->TrayIcon;
  EXPECT_EQ(ColourOf(icon.CurrentIcon()), kGreen);
  icon.SetImageIndex(2);
  EXPECT_EQ(ColourOf(icon.CurrentIcon()), kBlue);

  // Animation runs through the list from its start, round and round; stopping it shows image
  // ImageIndex again.
  std::vector<COLORREF> shown;
  icon.SetInterval(10);
  icon.SetAnimate(true);
  for (const DWORD deadline = GetTickCount() + 10'000;
       shown.size() < 5 && GetTickCount() < deadline;) {
    MSG message;  // one at a time, so that no tick goes unseen
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    const COLORREF now = ColourOf(icon.CurrentIcon());
    if (shown.empty() || shown.back() != now) shown.push_back(now);
    Sleep(1);
  }
  EXPECT_THAT(shown, ElementsAre(kBlue, kRed, kGreen, kBlue, kRed));
  icon.SetAnimate(false);
  EXPECT_EQ(ColourOf(icon.CurrentIcon()), kBlue);

  // An icon of its own wins over the list.
  icon.SetIcon(SolidIcon(kRed).get());
  EXPECT_EQ(ColourOf(icon.CurrentIcon()), kRed);
  icon.SetAnimate(true);
  icon.SetAnimate(false);
  EXPECT_EQ(ColourOf(icon.CurrentIcon()), kRed);

  delete form->Images;  // the icon forgets the list, and asks for one
  EXPECT_EQ(icon.Images(), nullptr);
  EXPECT_EQ(ErrorOf([&] { icon.SetImageIndex(0); }), "ImageList is not assigned");
  Application().FreeForms();
}

}  // namespace
