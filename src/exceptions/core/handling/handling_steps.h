#pragma once

// The steps of the handling routine, in the order in which it takes them.

#include "exceptions/core/handling/handling.h"

/// Marks this thread as the one that suspends others, takes the snapshot of the thread registry
/// and notes the address.
void BeginHandling(Handling& handling);
/// The working options: a copy of the options of the module of the exception. Fills the record.
void ChooseOptions(Handling& handling);
/// The dialog's switches, and the program's window to the front when a dialog will show.
void PrepareOutput(Handling& handling);
/// Whether the exception filter takes the exception: its message, if any, is shown, and that is
/// all that is done with it.
bool IsFiltered(Handling& handling);
/// The thread's stack and context where the caller gave none.
void CompleteParameters(Handling& handling);
/// Contexts and stacks of the other threads whose call stacks the report shows.
void TakeCallStacks(Handling& handling);

/// Suspends the threads that the options say to pause while the report is made; they are resumed
/// by ResumePausedThreads, also when a step fails.
void PauseThreads(Handling& handling);
void ResumePausedThreads(Handling& handling);
/// Call stack, report text and module list into the record; the log's purge and the duplicate
/// check; the screen capture.
void BuildReport(Handling& handling);
/// On the waiting thread; false when a handler took the exception over.
bool RaiseNotifyEvent(Handling& handling);

void NoteCrashTime(Handling& handling);
void RequestCustomData(Handling& handling);
void CountHandling(Handling& handling);
/// Dialog, console line or web page, between the action events.
void ShowReport(Handling& handling);
void OfferRequestDialog(Handling& handling);
void KeepScreenshot(Handling& handling);
/// The report log and the clipboard.
void SaveReport(Handling& handling);
/// Starts sending, and applies the repeat limit unless a background sender will.
void SendReport(Handling& handling);
void FreeCallStacks(Handling& handling);

/// Ends the program, restarting it first when so set, once termination has been requested.
void EndProgramIfRequested(Handling& handling);
/// Frees the snapshot and clears this thread's suspending mark.
void EndHandling(Handling& handling);
