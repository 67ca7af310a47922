#pragma once
// The motion library's start-up task ("FuncRegisterKxMotionDll", priority
// 10): makes the texts of the module "motion" available.

void RegisterKxMotionDll();
