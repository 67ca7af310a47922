#pragma once
// Making objects by class id: the class's registry entry names the full path
// of its in-process server, which is loaded (only from that path) and asked
// for a class factory. Also the task allocator for memory that one side
// allocates and the other frees.

#include <com/Unknown.h>

#include <cstddef>

namespace com {

// REGDB_E_CLASSNOTREG when the class has no InprocServer32 entry,
// CO_E_DLLNOTFOUND when the entry is not an absolute path or cannot be loaded,
// CO_E_ERRORINDLL when the module lacks DllGetClassObject. Loaded servers stay
// loaded for the life of the process.
HRESULT getClassObject(const Guid& clsid, const Guid& iid, void** out);
HRESULT createInstance(const Guid& clsid, IUnknown* outer, const Guid& iid, void** out);

// Memory handed across a COM call (names, strings); null when size is 0 or
// memory is short. taskMemFree accepts null.
void* taskMemAlloc(size_t size);
void taskMemFree(void* p);

}  // namespace com
