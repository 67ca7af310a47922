#pragma once
// The registry procedures both back-ends export as DllRegisterServer and
// DllUnregisterServer: one subkey per back-end under the renderer key of
// the platform registry store, holding the library's "path" and "UIName".

#include <cstdint>

// Writes "path" (the library holding `anchor`, an address inside it) and
// "UIName" under `key`. 0 (S_OK), or E_FAIL when the path is unknown or
// the store refuses.
int32_t teskRegisterBackEnd(const char* key, const char* uiName, const void* anchor);
// Removes "path" and, unless a "debug_path" value stays, every other value;
// the key itself stays. E_FAIL when there is no "path" to remove.
int32_t teskUnregisterBackEnd(const char* key);
