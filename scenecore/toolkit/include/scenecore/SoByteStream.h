#pragma once
// Turns nodes and paths into a block of bytes in the scene file format, and
// such blocks back into paths, so that scene data can be handed around as
// plain bytes.

#include <cstddef>
#include <cstdint>

#include <scenecore/SbBasic.h>

class SoNode;
class SoPath;
class SoPathList;

class SoByteStream {
public:
    SoByteStream() = default;
    ~SoByteStream();
    SoByteStream(const SoByteStream&) = delete;
    SoByteStream& operator=(const SoByteStream&) = delete;

    // Writes a path whose head is the node.
    void convert(SoNode* node, SbBool binary = TRUE);
    void convert(SoPath* path, SbBool binary = TRUE);
    // Writes every path, in order, in one write.
    void convert(SoPathList* pathList, SbBool binary = TRUE);

    void* getData() const { return data_; }
    uint32_t getNumBytes() const { return static_cast<uint32_t>(numBytes_); }

    // Keeps a copy of bytes from elsewhere; such a block is not unconverted.
    void copy(const void* data, size_t numBytes);
    SbBool isRawData() const { return isRaw_; }

    // The paths in the bytes; bytes holding only nodes give one path to a
    // scene of them. The list is the caller's; null for unusable bytes.
    static SoPathList* unconvert(SoByteStream* byteStream);
    static SoPathList* unconvert(const void* data, uint32_t numBytes);

private:
    void clear();

    void* data_ = nullptr;
    size_t numBytes_ = 0;
    SbBool isRaw_ = FALSE;
};
