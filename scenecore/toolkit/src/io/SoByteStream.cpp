/*
 * Turns paths into a block of bytes in scene file format and back again. The convert overloads for
 * a node and a single path both end in the path list version, which writes through SoOutput into
 * memory. The stream owns its malloc block, and clear frees it before new contents arrive. Bytes
 * taken in by copy are marked raw, and unconvert refuses a stream marked so.
 */
#include <scenecore/SoByteStream.h>

#include <scenecore/SoDB.h>
#include <scenecore/SoError.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoWriteAction.h>

#include <cstdlib>
#include <cstring>

SoByteStream::~SoByteStream() { clear(); }

void SoByteStream::clear() {
    std::free(data_);
    data_ = nullptr;
    numBytes_ = 0;
    isRaw_ = FALSE;
}

void SoByteStream::convert(SoNode* node, SbBool binary) {
    if (node == nullptr) {
        clear();
        return;
    }
    // The caller's node survives the temporary path even when unreferenced.
    node->ref();
    auto* path = new SoPath(node);
    path->ref();
    convert(path, binary);
    path->unref();
    node->unrefNoDelete();
}

void SoByteStream::convert(SoPath* path, SbBool binary) {
    SoPathList list;
    if (path != nullptr) list.append(path);
    convert(&list, binary);
}

void SoByteStream::convert(SoPathList* pathList, SbBool binary) {
    // The old contents go first, so the stream is empty after any failure below.
    clear();
    if (pathList == nullptr || pathList->getLength() == 0) return;
    // Comes from malloc because the output grows it with realloc and clear releases it with free.
    void* block = std::malloc(128);
    if (block == nullptr) return;
    SoOutput out;
    out.setBuffer(block, 128, [](void* ptr, size_t size) { return std::realloc(ptr, size); });
    out.setBinary(binary);
    SoWriteAction action(&out);
    action.apply(*pathList);
    void* written;
    size_t size;
    // Growing may have moved the block, so from here on only the pointer returned by getBuffer is
    // used.
    out.getBuffer(written, size);
    if (out.hasWriteError()) {
        std::free(written);
        return;
    }
    data_ = written;
    numBytes_ = size;
}

void SoByteStream::copy(const void* data, size_t numBytes) {
    clear();
    if (data == nullptr || numBytes == 0) return;
    data_ = std::malloc(numBytes);
    if (data_ == nullptr) return;
    std::memcpy(data_, data, numBytes);
    numBytes_ = numBytes;
    isRaw_ = TRUE;
}

// A raw or null stream gives null without an error message.
SoPathList* SoByteStream::unconvert(SoByteStream* byteStream) {
    if (byteStream == nullptr || byteStream->isRaw_) return nullptr;
    return unconvert(byteStream->data_, byteStream->getNumBytes());
}

// Returns a new list that the caller must delete. It is empty when the bytes hold neither paths
// nor a readable scene.
SoPathList* SoByteStream::unconvert(const void* data, uint32_t numBytes) {
    if (data == nullptr) {
        SoDebugError::post("SoByteStream::unconvert", "data is NULL");
        return nullptr;
    }
    if (numBytes == 0) {
        SoDebugError::post("SoByteStream::unconvert", "numBytes is 0");
        return nullptr;
    }
    auto* paths = new SoPathList;
    {
        SoInput in;
        in.setBuffer(data, numBytes);
        SoBase* base = nullptr;
        while (SoDB::read(&in, base) && base != nullptr) {
            if (!base->isOfType(SoPath::getClassTypeId())) {
                // Not paths: the bytes hold a scene, read below.
                base->ref();
                base->unref();
                break;
            }
            paths->append(static_cast<SoPath*>(base));
        }
    }
    if (paths->getLength() > 0) return paths;
    // A second input starts again at the first byte, since the first one has already consumed part
    // of the scene.
    SoInput in;
    in.setBuffer(data, numBytes);
    if (SoSeparator* scene = SoDB::readAll(&in)) {
        scene->ref();
        paths->append(new SoPath(scene));
        // The path holds its own reference to the scene, so the scene survives this.
        scene->unref();
    }
    return paths;
}
