#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "fixtures/failures/failure_messages.h"
#include "platform/gui/application.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/form.h"
#include "platform/gui/menu.h"
#include "platform/gui/panel.h"
#include "platform/gui/timer.h"
#include "platform/runtime/exception.h"
#include "shared/box_answerer.h"

constexpr UINT kAbort = kFirstOwnMessage;

class TfGuiTest : public TForm {
 public:
  explicit TfGuiTest(TComponent* owner) : TForm(owner) {
    SetText("Gui Test");
    SetClientSize(300, 200);
    status_ = new TPanel(this);
    status_->SetHeight(20);
    status_->SetAlign(TAlign::Bottom);
    status_->SetParent(this);
    view_ = new TPanel(this);
    view_->SetAlign(TAlign::Client);
    view_->SetParent(this);
  }

  void WndProc(TMessage& message) override {
    if (FailOnRequest(message.Msg, "thrown in a window procedure")) return;
    if (message.Msg == kAbort) throw EAbort();
    TForm::WndProc(message);
  }

  TPanel* status_;
  TPanel* view_;
};

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Handles messages until the condition holds; false after ten seconds.
template <typename Condition>
bool PumpUntil(Condition condition) {
  for (const DWORD start = GetTickCount(); !condition(); Sleep(1)) {
    if (GetTickCount() - start > 10'000) return false;
    Application().ProcessMessages();
  }
  return true;
}

class Gui : public testing::Test {
 protected:
  Gui() {
    Application().OnException = [this](TObject*, const std::exception& exception) {
      exceptions_.emplace_back(exception.what());
    };
    form_ = Application().CreateForm<TfGuiTest>();
  }
  ~Gui() override {
    Application().OnException = nullptr;
    Application().FreeForms();
  }

  TfGuiTest* form_;
  std::vector<std::string> exceptions_;
};

TEST_F(Gui, AFormIsFoundByTheNameOfItsClassAndLaysOutItsControls) {
  const HWND found = FindWindowA("TfGuiTest", "Gui Test");
  EXPECT_EQ(found, form_->Handle());
  EXPECT_FALSE(IsWindowVisible(found));
  EXPECT_EQ(Application().MainForm(), form_);

  RECT client;
  GetClientRect(found, &client);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 200);
  EXPECT_EQ(form_->status_->Top(), 180);
  EXPECT_EQ(form_->status_->Width(), 300);
  EXPECT_EQ(form_->view_->Height(), 180);

  form_->status_->Hide();  // a hidden control takes no room
  EXPECT_EQ(form_->view_->Height(), 200);
}

TEST_F(Gui, ExceptionsAndFaultsInAWindowProcedureEndInTheApplicationsHandler) {
  const HWND window = form_->Handle();
  for (int round = 0; round < 2; ++round) {  // and the program goes on
    SendMessageA(window, kThrow, 0, 0);
    SendMessageA(window, kFault, 0, 0);
    SendMessageA(window, kFaultInSystemDll, 0, 0);
    SendMessageA(window, kAbort, 0, 0);  // shows nothing
  }
  ASSERT_EQ(exceptions_.size(), 6U);
  EXPECT_EQ(exceptions_[0], "thrown in a window procedure");
  EXPECT_THAT(exceptions_[1], HasSubstr("Write of address 00000000"));
  EXPECT_THAT(exceptions_[2], HasSubstr(".dll'. Write of address 0000000"));
  EXPECT_EQ(exceptions_[3], exceptions_[0]);
}

TEST_F(Gui, WithoutAnExceptionEventTheMessageIsShown) {
  Application().OnException = nullptr;
  BoxAnswerer user("gui_test");
  SendMessageA(form_->Handle(), kThrow, 0, 0);
  ASSERT_EQ(user.Boxes().size(), 1U);
  EXPECT_EQ(user.Boxes()[0].text, "thrown in a window procedure");
}

TEST_F(Gui, ATimerTicksOnAfterAnException) {
  auto* const timer = new TTimer(form_);
  int ticks = 0;
  timer->SetInterval(10);
  timer->OnTimer = [&](TObject*) {
    if (++ticks == 1) throw Exception("in a timer");
  };
  EXPECT_TRUE(PumpUntil([&] { return ticks >= 3; }));
  timer->SetEnabled(false);
  EXPECT_THAT(exceptions_, ElementsAre("in a timer"));
}

TEST_F(Gui, MenuCommandsReachTheirItemsAndRadioItemsExcludeEachOther) {
  auto* const menu = new TPopupMenu(form_);
  std::vector<std::string> clicks;
  TMenuItem* const fast = menu->Add("Fast", [&](TObject*) { clicks.push_back("fast"); });
  TMenuItem* const precise = menu->Add("Precise", [&](TObject*) { clicks.push_back("precise"); });
  for (TMenuItem* item : {fast, precise}) {
    item->RadioItem = true;
    item->GroupIndex = 1;
  }
  fast->SetChecked(true);
  precise->SetChecked(true);
  EXPECT_FALSE(fast->Checked());

  SendMessageA(form_->Handle(), WM_COMMAND, precise->Command(), 0);
  SendMessageA(form_->Handle(), WM_COMMAND, fast->Command(), 0);
  EXPECT_THAT(clicks, ElementsAre("precise", "fast"));
}

TEST_F(Gui, ClosingTheMainFormEndsTheLoopAndFreesTheForms) {
  bool destroyed = false;
  form_->OnDestroy = [&](TObject*) { destroyed = true; };
  form_->Show();
  EXPECT_TRUE(IsWindowVisible(form_->Handle()));
  PostMessageA(form_->Handle(), WM_CLOSE, 0, 0);
  Application().Run();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Application().MainForm(), nullptr);
  EXPECT_FALSE(FindWindowA("TfGuiTest", nullptr));
}

TEST(Clipboard, TakesTextInPlaceOfWhatWasThere) {
  OpenClipboard(nullptr);
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, GlobalAlloc(GMEM_MOVEABLE, 16));
  CloseClipboard();

  Clipboard().SetAsText("some text");
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  OpenClipboard(nullptr);
  const HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "some text");
  GlobalUnlock(data);
  CloseClipboard();
}

}  // namespace
