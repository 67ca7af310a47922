#pragma once
// The plug-in's calls into the browser: one wrapper per browser entry,
// each checking the browser's version before it calls.

#include <playerplugin/NpApi.h>

NPNetscapeFuncs* npBrowserTable();
NPError npnGetURLNotify(NPP npp, const char* url, const char* target, void* notifyData);
NPError npnRequestRead(NPStream* stream, NPByteRange* ranges);
NPError npnNewStream(NPP npp, const char* type, const char* target, NPStream** stream);
int32_t npnWrite(NPP npp, NPStream* stream, int32_t length, void* buffer);
NPError npnDestroyStream(NPP npp, NPStream* stream, NPReason reason);
void npnStatus(NPP npp, const char* message);
const char* npnUserAgent(NPP npp);
void* npnGetJavaEnv();
void npnVersion(int* pluginMajor, int* pluginMinor, int* browserMajor, int* browserMinor);
NPError npnSetKeyFilter(NPP npp, NpKeyFilter filter);
