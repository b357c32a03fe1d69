#pragma once

// The exception dialog by keyboard: Tab goes through the tab control and the page's own view,
// Ctrl+Tab and Ctrl+PgDn turn the pages as in any property sheet, and Enter on a call-stack row
// does what a double click does.

/// Takes the dialog's keys, in the calling thread, before the focused control does.
void StartDialogKeys();
void StopDialogKeys();
