#pragma once
// Helpers shared by the image object and the gzip decoder: the debugger
// channel, literal file names for the image-format library, and the count of
// files they hold open (the format database must not unload modules under them).

#include <cstdint>
#include <string>

class kvlFile;

// Where the debug texts go. By default they reach standard error only when
// KVL_DEBUG is set; tests install their own sink.
using YpDebugSink = void (*)(const char* text);
void ypDebugOutput(const char* text);
YpDebugSink ypSetDebugSink(YpDebugSink sink);

// The name with '#', '%' and ':' doubled, so that the image-format library
// reads it as a file name and nothing else.
std::string ypLiteralFileSpec(const std::string& name);

// Ends an output file whose data went in with status `written`, closing it
// in every case: 1, or the code of the failing step (-2 writing, -3 flushing,
// -4 closing).
int32_t ypFinishOutput(kvlFile* out, int32_t written);

void ypFileOpened();
void ypFileClosed();
int ypOpenFileCount();
