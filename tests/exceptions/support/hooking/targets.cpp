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
  .globl _ShortJumpFirst
_ShortJumpFirst:
  jmp 1f
  nop; nop; nop; nop; nop
1:
  movl $42, %eax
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
)");

[[gnu::noipa]] int ValueOf(const Counter& counter) {
  return counter.Value();
}
