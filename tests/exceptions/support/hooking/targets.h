#pragma once

// Routines to splice and patch, compiled as the programs are.

extern "C" {
int AddSeven(int value);
int SumOfSquares(int count);
// Written in assembly, to begin with a given instruction:
int ShortJumpFirst();    // jmp over five nops, then returns 42
int CallFirst();         // calls a routine that returns 41, adds 1
int UndecodableFirst();  // ud2
}

class Counter {
 public:
  virtual int Value() const;
  virtual ~Counter() = default;
};

/// Calls Value through the table, as a caller that does not know the class does.
int ValueOf(const Counter& counter);
