// QEMU's user-mode emulator hands signal handlers a trap number of -1, which makes Wine take every
// fault for an illegal instruction. Preloaded into Wine, this library fills the number in.
//
// It is built without the C library's i386 headers, so it declares what it needs of that ABI.

enum { kSigIll = 4, kSigTrap = 5, kSigBus = 7, kSigFpe = 8, kSigSegv = 11 };
enum { kSiKernel = 0x80, kFpeIntDiv = 1, kSaSigInfo = 4 };
enum {
  kTrapDivide = 0,
  kTrapDebug = 1,
  kTrapBreakpoint = 3,
  kTrapInvalidOpcode = 6,
  kTrapProtection = 13,
  kTrapPageFault = 14,
  kTrapFloatingPoint = 16,
  kTrapUnknown = -1,
};

struct SignalInfo {
  int number, error, code;
};

struct UserContext {
  unsigned flags, link, stack[3];
  int registers[12];
  int trap_number;
};

typedef void (*Handler)(int, struct SignalInfo*, struct UserContext*);

struct SignalAction {
  Handler handler;
  unsigned mask[32];
  int flags;
  void (*restorer)(void);
};

int __sigaction(int signal, const struct SignalAction* action, struct SignalAction* previous);

static Handler wine_handlers[kSigSegv + 1];

static int TrapNumber(int signal, int code) {
  switch (signal) {
    case kSigSegv:
      return code == kSiKernel ? kTrapProtection : kTrapPageFault;
    case kSigBus:
      return kTrapPageFault;
    case kSigIll:
      return kTrapInvalidOpcode;
    case kSigFpe:
      return code == kFpeIntDiv ? kTrapDivide : kTrapFloatingPoint;
    case kSigTrap:
      return code == kSiKernel ? kTrapBreakpoint : kTrapDebug;
    default:
      return kTrapUnknown;
  }
}

static void OnFault(int signal, struct SignalInfo* info, struct UserContext* context) {
  if (context->trap_number == kTrapUnknown) context->trap_number = TrapNumber(signal, info->code);
  wine_handlers[signal](signal, info, context);
}

int sigaction(int signal, const struct SignalAction* action, struct SignalAction* previous) {
  if (!action || !(action->flags & kSaSigInfo) || TrapNumber(signal, 0) == kTrapUnknown) {
    return __sigaction(signal, action, previous);
  }
  struct SignalAction wrapped = *action;
  wine_handlers[signal] = action->handler;
  wrapped.handler = OnFault;
  return __sigaction(signal, &wrapped, previous);
}
