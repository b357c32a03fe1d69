#pragma once

// Routines to splice and patch, compiled as the programs are.

extern "C" {
int AddSeven(int value);
int SumOfSquares(int count);
// Written in assembly, to begin with a given instruction:
int ShortBranchFirst(int value);  // jecxz out of the first bytes: 7 for 0, else 42
int CallFirst();                  // calls a routine that returns 41, adds 1
int UndecodableFirst();           // ud2
int ReturnsZero();                // xor eax, eax; ret, and Neighbour right after it
int Neighbour();                  // returns 5
int LoopHeadAtTwo();              // counts to 10 in a loop whose head is at byte 2
}

class Counter {
 public:
  virtual int Value() const;
  virtual ~Counter() = default;
};

/// Calls Value through the table, as a caller that does not know the class does.
int ValueOf(const Counter& counter);
