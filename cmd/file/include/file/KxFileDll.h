#pragma once
// The file command library's start-up function: registers the resource
// module "file" (menu names, messages, the temporary-file prefix and the
// import dialog's texts). A start-up task ("FuncRegisterKxFileDll",
// priority 10) runs it while the library is loaded.

void RegisterKxFileDll();
