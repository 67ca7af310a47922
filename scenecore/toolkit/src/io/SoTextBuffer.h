#pragma once
// A growable text buffer shared by one kind of text conversion (a field's
// value, a list value, a container's fields), written through an output
// stream that moves it with the reallocation callback.

#include <scenecore/SbString.h>
#include <scenecore/SoOutput.h>

#include <cstdlib>
#include <string>

template <int Kind>
class SoTextBuffer {
public:
    // Points the output at the buffer, 1028 bytes on first use.
    static void attach(SoOutput& out) {
        if (buffer == nullptr) {
            size = 1028;
            buffer = static_cast<char*>(std::malloc(size));
        }
        out.setBuffer(buffer, size, grow);
        out.setCompact(TRUE);
    }

    static SbString text(const SoOutput& out) {
        void* start;
        size_t length;
        out.getBuffer(start, length);
        return SbString(std::string(static_cast<const char*>(start), length).c_str());
    }

private:
    static void* grow(void* ptr, size_t newSize) {
        void* moved = std::realloc(ptr, newSize);
        if (moved != nullptr) {
            buffer = static_cast<char*>(moved);
            size = newSize;
        }
        return moved;
    }

    static inline char* buffer = nullptr;
    static inline size_t size = 0;
};
