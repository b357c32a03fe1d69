#pragma once

struct Handling;

/// Hands the report to the sending code, with copies of all that the send needs. True when a
/// background sender took it: the sender then applies the repeat limit and ends the program
/// when that was asked for, and the handling leaves both to it.
bool StartSending(Handling& handling);
