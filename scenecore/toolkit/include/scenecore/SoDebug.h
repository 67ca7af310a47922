#pragma once
// Debugging aids: environment lookups remembered per name, buffered trace
// output, names for pointers, and quick dumps of nodes and fields. The
// transform manipulators read a debugging switch through GetEnv.

#include <scenecore/SbBasic.h>

class SoBase;
class SoField;
class SoNode;

class SoDebug {
public:
    // The variable's value, looked up once per name (later changes of the
    // environment are not seen); null when it is not set.
    static const char* GetEnv(const char* name);
    // Formatted trace lines to the standard error stream, written in
    // batches of OT_DEBUG_BUFLEN lines (1 when unset).
    static void RTPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Remembers a name for a pointer (the text is not copied).
    static void NamePtr(const char* name, void* ptr);
    // The remembered name, or "<noName>".
    static const char* PtrName(void* ptr);
    // Writes the node's graph to the standard output.
    static void write(SoNode* node);
    // Writes it to a file, "/tmp/debug.ot" when no name is given.
    static void writeFile(SoNode* node, const char* filename);
    // Prints the field's name and, for a field of a node, the node.
    static void writeField(SoField* field);
    static void printName(SoBase* base);
};
