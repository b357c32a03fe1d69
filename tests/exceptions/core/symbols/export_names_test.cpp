#include "exceptions/core/symbols/export_names.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportNames, WhatEachFormOfNameTells) {
  struct Case {
    const char* name;
    ExportNameKind kind;
    const char *unit, *class_name, *procedure;
  };
  const Case cases[] = {
      {"@Forms@TApplication@HandleException$qqrp14System@TObject", ExportNameKind::Unit,
       "Forms.cpp", "TApplication", "HandleException"},
      {"@Sysutils@Format$qqrx17System@AnsiString", ExportNameKind::Unit, "Sysutils.cpp", "",
       "Format"},
      {"@Unit@@Init$qqrv", ExportNameKind::Unit, "Unit.cpp", "", "_Init"},
      {"@$xp$Foo", ExportNameKind::Nothing, "", "", ""},
      {"@NoDollar@Name", ExportNameKind::Nothing, "", "", ""},
      {"Kernel.Module.Routine@12", ExportNameKind::Unit, "Kernel.cpp", "Module", "Routine"},
      {"Unit.Routine", ExportNameKind::Unit, "Unit.cpp", "", "Routine"},
      {"a.b.c.d", ExportNameKind::Nothing, "", "", ""},
      {"?Method@Class@@QAEXXZ", ExportNameKind::Nothing, "", "", ""},
      {"GetProcAddress", ExportNameKind::Procedure, "", "", "GetProcAddress"},
      {"", ExportNameKind::Nothing, "", "", ""},
  };
  for (const Case& c : cases) {
    const ExportNameParts parts = ParseExportName(c.name);
    EXPECT_EQ(parts.kind, c.kind) << c.name;
    EXPECT_EQ(parts.unit, c.unit) << c.name;
    EXPECT_EQ(parts.class_name, c.class_name) << c.name;
    EXPECT_EQ(parts.procedure, c.procedure) << c.name;
  }
}

}  // namespace
