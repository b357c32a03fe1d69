#include "exceptions/support/hooking/targets.h"

extern "C" {

[[gnu::noipa]] int AddSeven(int value) {
  return value + 7;
}

[[gnu::noipa]] int SumOfSquares(int count) {
  int sum = 0;
  for (int i = 1; i <= count; ++i) sum += i * i;
  return sum;
}

}  // extern "C"

[[gnu::noipa]] int Counter::Value() const {
  return 1;
}

asm(R"(
  .text
  .globl _ShortBranchFirst
_ShortBranchFirst:
  movl 4(%esp), %ecx
  jecxz 1f
  movl $42, %eax
  ret
1:
  movl $7, %eax
  ret

  .globl _CallFirst
_CallFirst:
  call FortyOne
  addl $1, %eax
  ret
FortyOne:
  movl $41, %eax
  ret

  .globl _UndecodableFirst
_UndecodableFirst:
  ud2
  ret

  .globl _ReturnsZero
_ReturnsZero:
  xorl %eax, %eax
  ret
  .globl _Neighbour
_Neighbour:
  movl $5, %eax
  ret

  .globl _LoopHeadAtTwo
_LoopHeadAtTwo:
  xorl %eax, %eax
2:
  incl %eax
  cmpl $10, %eax
  jl 2b
  ret
)");

[[gnu::noipa]] int ValueOf(const Counter& counter) {
  return counter.Value();
}
