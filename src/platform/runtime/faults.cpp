#include "platform/runtime/faults.h"

#include <cxxabi.h>

#include <typeinfo>
#include <utility>

#include "platform/runtime/file_names.h"
#include "platform/runtime/module.h"
#include "platform/runtime/text.h"

namespace {

// The first information word of an access violation: what the instruction tried.
constexpr ULONG_PTR kReadFault = 0;
constexpr ULONG_PTR kExecuteFault = 8;

std::string FaultingModuleName(const EXCEPTION_RECORD& record) {
  const HMODULE module = ModuleOfAddress(record.ExceptionAddress);
  return module ? ExtractFileName(ModuleFileName(module)) : "";
}

/// Calls `use` with the exception, of its own class, that stands for a record.
template <typename Use>
auto WithException(const EXCEPTION_RECORD& record, Use use) {
  switch (record.ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
      return use(EAccessViolation(AccessViolationText(record, FaultingModuleName(record)), record));
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
      return use(EDivByZero("Division by zero", record));
    case EXCEPTION_INT_OVERFLOW:
      return use(EIntOverflow("Integer overflow", record));
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
      return use(EMathError("Floating point division by zero", record));
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_UNDERFLOW:
      return use(EMathError("Invalid floating point operation", record));
    case EXCEPTION_PRIV_INSTRUCTION:
      return use(EPrivilege("Privileged instruction", record));
    case EXCEPTION_STACK_OVERFLOW:
      return use(EStackOverflow("Stack overflow", record));
    default:
      return use(
          EExternalException(Format("External exception %lX", record.ExceptionCode), record));
  }
}

template <typename Fault>
void __thiscall Destroy(void* object) {
  static_cast<Fault*>(object)->~Fault();
}

/// What "throw" compiles to, with a pause between making the object and throwing it.
template <typename Fault>
void ThrowIfAllowed(Fault fault, FunctionRef<bool(void*)> may_throw) {
  auto* const type = const_cast<std::type_info*>(&typeid(Fault));
  void* const object = new (abi::__cxa_allocate_exception(sizeof(Fault))) Fault(std::move(fault));
  abi::__cxa_init_primary_exception(object, type, Destroy<Fault>);
  if (may_throw(object)) abi::__cxa_throw(object, type, Destroy<Fault>);
  Destroy<Fault>(object);
  abi::__cxa_free_exception(object);
}

}  // namespace

EExternal::EExternal(std::string message, const EXCEPTION_RECORD& record)
    : Exception(std::move(message)), record_(record) {
  record_.ExceptionRecord = nullptr;  // a chained record does not outlive the fault's stack
}

std::string AccessViolationText(const EXCEPTION_RECORD& record, const std::string& module_name) {
  const std::string place = module_name.empty() ? "" : " in module '" + module_name + "'";
  const ULONG_PTR operation = record.ExceptionInformation[0];
  return Format("Access violation at address %08lX%s. %s of address %08lX",
                reinterpret_cast<DWORD>(record.ExceptionAddress), place.c_str(),
                operation == kReadFault      ? "Read"
                : operation == kExecuteFault ? "Execution"
                                             : "Write",
                record.ExceptionInformation[1]);
}

std::unique_ptr<EExternal> CreateFaultException(const EXCEPTION_RECORD& record) {
  return WithException(record, [](auto fault) -> std::unique_ptr<EExternal> {
    return std::make_unique<decltype(fault)>(std::move(fault));
  });
}

void ThrowFaultException(const EXCEPTION_RECORD& record, FunctionRef<bool(void*)> may_throw) {
  WithException(record, [&](auto fault) { ThrowIfAllowed(std::move(fault), may_throw); });
}
