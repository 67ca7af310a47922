#pragma once
// The field-setting library's start-up task ("FuncRegisterFieldSheetDll",
// priority 10): makes the texts of the module "fieldsheet" available.

void RegisterFieldSheetDll();
