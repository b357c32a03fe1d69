#pragma once

/// Remembers the current folder, in which a restarted program will start. Called at start-up.
void RememberRestartFolder();

/// Ends the process with exit code 1, first starting it again with its own command line when
/// `restart` is set.
[[noreturn]] void RestartProcess(bool restart);
