#pragma once

#include "exceptions/support/options/module_options.h"

/// The options of a module as the running library keeps them. The running module's own options
/// publish every change in the module's shared block "MODULE", where other modules and tools read
/// them, and their two switches start and stop the freeze watch.
class TOstrelModuleOptionsEx : public TOstrelModuleOptions {
 public:
  using TOstrelModuleOptions::TOstrelModuleOptions;

  void NotifyChange() override;
  void SetActive(bool active) override;
  void SetFreezeActive(bool active) override;
};

/// The shared block's contents: the byte 1, then the options stream.
inline constexpr char kModuleBlockName[] = "MODULE";
inline constexpr unsigned char kModuleBlockFilled = 1;
