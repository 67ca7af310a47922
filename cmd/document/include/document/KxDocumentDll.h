#pragma once
// The document command library's start-up function: registers the resource
// module "document" that holds the commands' menu names and tool tips. A
// start-up task ("FuncRegisterDocumentDll", priority 10) runs it while the
// library is loaded.

void RegisterDocumentDll();
