#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "exceptions/core/events/event_handlers.h"
#include "exceptions/core/events/event_steps.h"
#include "exceptions/core/events/event_values.h"
#include "exceptions/core/events/exported_events.h"
#include "exceptions/core/events/foreign_record.h"
#include "exceptions/core/events/module_events.h"
#include "platform/runtime/exception.h"

namespace {

using testing::ElementsAre;

class Events_ : public testing::Test {
 protected:
  void SetUp() override { CreateEventHandlers(); }
  void TearDown() override { FreeEventHandlers(); }
};

std::vector<std::string> calls;

TEST_F(Events_, HandlersRunLatestFirstThenTheGlobalRoutineEachSeeingThePreviousFlag) {
  calls.clear();
  TOstrelLogHandler first, second, empty;
  first.OnActionNotify = [](const TOstrelExceptionRecord&, EventAction, bool& flag) {
    calls.push_back(std::string("first saw ") + (flag ? "on" : "off"));
  };
  second.OnActionNotify = [](const TOstrelExceptionRecord&, EventAction action, bool& flag) {
    calls.push_back("second " + std::to_string(static_cast<int>(action)));
    flag = false;
  };
  EventHandlers()->Add(&first);
  EventHandlers()->Add(&empty);  // no handler in that slot
  EventHandlers()->Add(&second);
  GlobalEventHandlers().action_notify = [](const TOstrelExceptionRecord&, EventAction, bool& flag) {
    calls.push_back("global");
    flag = true;
  };

  Events().execute = true;
  EXPECT_TRUE(RaiseActionNotify(EventAction::BeforeLog));
  EXPECT_THAT(calls, ElementsAre("second 2", "first saw off", "global"));
}

TEST_F(Events_, WithoutHandlersTheStepRuns) {
  Events().execute = true;
  EXPECT_TRUE(RaiseActionNotify(EventAction::BeforeShow));
  Events().handled = true;
  EXPECT_TRUE(RaiseExceptionNotify());
  EXPECT_FALSE(RaiseErrorNotify(EventAction::AfterMail));
}

TEST_F(Events_, TheTerminateButtonCarriesTheTerminateFlag) {
  TOstrelLogHandler handler;
  handler.OnActionNotify = [](const TOstrelExceptionRecord&, EventAction, bool& flag) {
    flag = false;
  };
  EventHandlers()->Add(&handler);
  Events().execute = true;
  Events().terminate = true;
  EXPECT_FALSE(RaiseActionNotify(EventAction::TerminateButton));
  EXPECT_FALSE(Events().terminate);
  EXPECT_TRUE(Events().execute);
}

TEST_F(Events_, AnExportedPasswordIsCutToTheCallersLength) {
  TOstrelLogHandler handler;
  handler.OnPasswordRequest = [](const TOstrelExceptionRecord&, std::string& password) {
    password += "-and-more";
  };
  EventHandlers()->Add(&handler);
  for (const int length : {0, 5, 300}) {
    ShortText buffer{};
    StoreShortText(buffer, "secret", kShortTextCapacity);
    OstrelLog_PasswordRequestEvent(buffer, length);
    EXPECT_EQ(ShortTextValue(buffer), std::string("secret-and-more").substr(0, length));
  }
}

TEST_F(Events_, ACallersListsAreUsedForItsCallOnly) {
  TOstrelLogHandler handler;
  handler.OnAttachedFilesRequest = [](const TOstrelExceptionRecord&, TStringList& files) {
    files.Add("added.txt");
  };
  handler.OnCustomFieldsRequest = [](const TOstrelExceptionRecord&, TStringList& first,
                                     TStringList& second) {
    first.Add("name");
    second.Add("value");
  };
  EventHandlers()->Add(&handler);
  TOstrelExceptionRecord record{};
  TStringList files, names, values;
  OstrelLog_AttachedFilesRequestEvent(&record, &files);
  OstrelLog_CustomFieldsRequestEvent(&record, &names, &values);
  EXPECT_THAT(files.Strings(), ElementsAre("added.txt"));
  EXPECT_THAT(names.Strings(), ElementsAre("name"));
  EXPECT_THAT(values.Strings(), ElementsAre("value"));
  EXPECT_EQ(Events().attached_files, &OwnAttachedFiles());
  EXPECT_EQ(Events().custom_fields[0], &OwnCustomFields(0));
  EXPECT_EQ(Events().custom_fields[1], &OwnCustomFields(1));

  RaiseAttachedFilesRequest();  // the library's own list, not the caller's
  EXPECT_THAT(files.Strings(), ElementsAre("added.txt"));
  EXPECT_THAT(OwnAttachedFiles().Strings(), ElementsAre("added.txt"));
}

TEST_F(Events_, AFailingHandlerNeitherLeavesTheExportNorKeepsTheCallersRecord) {
  TOstrelLogHandler handler;
  handler.OnExceptionNotify = [](const TOstrelExceptionRecord& record, bool& handled) {
    handled = false;
    static_cast<Exception*>(record.ExceptionObject)->SetMessage("changed by a handler");
    throw Exception("handler failed");
  };
  EventHandlers()->Add(&handler);
  Exception callers("the caller's");
  TOstrelExceptionRecord own{};
  own.ThreadId = 1;
  CurrentRecord() = own;
  TOstrelExceptionRecord record{};
  record.ExceptionObject = &callers;
  record.ThreadId = 2;

  unsigned char handled = 1;
  OstrelLog_ExceptionNotifyEvent(&record, &handled);
  EXPECT_EQ(handled, 1);  // the call ended with the failure
  EXPECT_EQ(CurrentRecord().ThreadId, 1U);
  EXPECT_EQ(callers.Message(), "changed by a handler");
}

TEST_F(Events_, ACustomDataAnswerStaysValidUntilTheNextRequest) {
  TOstrelLogHandler handler;
  handler.OnCustomDataRequest = [](const TOstrelExceptionRecord&, std::string& data) {
    data += " and more";
  };
  EventHandlers()->Add(&handler);
  TOstrelExceptionRecord record{};
  const char* text = "data";
  OstrelLog_CustomDataRequestEvent(&record, &text);
  EXPECT_STREQ(text, "data and more");
}

TEST(ForeignObjects, AnObjectOfThisModuleIsUsedAsItIs) {
  Exception own("own");
  bool created = true;
  EXPECT_EQ(TranslateForeignObject(&own, created), &own);
  EXPECT_FALSE(created);
}

TEST(ModuleEvents, AnExceptionOfThisModuleIsNotForwarded) {
  // The record's address lies in this module: forwarding would call our own export.
  TOstrelExceptionRecord record{};
  record.ExceptionAddress = reinterpret_cast<const void*>(&RaiseExceptionNotify);
  bool handled = true;
  CreateEventHandlers();
  TOstrelLogHandler handler;
  handler.OnExceptionNotify = [](const TOstrelExceptionRecord&, bool& flag) { flag = !flag; };
  EventHandlers()->Add(&handler);
  ForwardExceptionNotify(record, handled);
  EXPECT_TRUE(handled);
  FreeEventHandlers();
}

}  // namespace
