#pragma once

/// Puts the dialogs, the screenshot and sending into the handling routine. Called by the
/// library's start-up, after the report steps.
void InstallOutputSteps();
