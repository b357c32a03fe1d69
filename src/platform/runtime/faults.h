#pragma once

// The exceptions that stand for faults of the processor and exceptions of the operating system.

#include <windows.h>

#include <memory>
#include <string>

#include "platform/runtime/exception.h"
#include "platform/runtime/function_ref.h"

class EExternal : public Exception {
 public:
  EExternal(std::string message, const EXCEPTION_RECORD& record);

  const EXCEPTION_RECORD& ExceptionRecord() const { return record_; }

 private:
  EXCEPTION_RECORD record_;
};

class EAccessViolation : public EExternal {
 public:
  using EExternal::EExternal;
};

class EDivByZero : public EExternal {
 public:
  using EExternal::EExternal;
};

class EIntOverflow : public EExternal {
 public:
  using EExternal::EExternal;
};

class EMathError : public EExternal {
 public:
  using EExternal::EExternal;
};

class EPrivilege : public EExternal {
 public:
  using EExternal::EExternal;
};

class EStackOverflow : public EExternal {
 public:
  using EExternal::EExternal;
};

/// Any code without a class of its own.
class EExternalException : public EExternal {
 public:
  using EExternal::EExternal;
};

/// `module_name` is that of the faulting code; empty when it lies in no module.
std::string AccessViolationText(const EXCEPTION_RECORD& record, const std::string& module_name);

std::unique_ptr<EExternal> CreateFaultException(const EXCEPTION_RECORD& record);

/// Makes the record's exception and throws it, unless `may_throw` refuses the object.
void ThrowFaultException(const EXCEPTION_RECORD& record, FunctionRef<bool(void* object)> may_throw);
