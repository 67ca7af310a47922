#pragma once
// Base of every render object a back-end hands to the player: a type code
// and a reference count. The creator owns the first reference; the object
// is destroyed when its last holder releases it. Render objects are used on
// the rendering thread only and lock nothing.

#include <cstdint>

enum TeskType : int32_t {
    TESK_VIEW = 1,
    TESK_TEXTURE = 2,
    TESK_MATERIAL = 3,
    TESK_COORD_ARRAY = 5,
    TESK_NORMAL_ARRAY = 6,
    TESK_FACE_SET = 7,
    TESK_RESERVED_9 = 9,  // reported as supported, never made
    TESK_LIGHT = 11,
    TESK_TEXCOORD_ARRAY = 12,
    TESK_FOG = 13,
    TESK_LINE_SET = 14,
    TESK_POINT_SET = 15,
    TESK_COLOR_ARRAY = 16,
    TESK_PICK_RAY = 18,
    TESK_BACKGROUND = 19,
};

class TeskObject {
public:
    TeskObject(const TeskObject&) = delete;
    TeskObject& operator=(const TeskObject&) = delete;

    int32_t getType() const { return type_; }
    int32_t getRefCount() const { return refCount_; }
    void ref() { ++refCount_; }
    // Drops one reference; the last one destroys the object.
    void release() {
        if (refCount_-- == 1) delete this;
    }

protected:
    explicit TeskObject(int32_t type) : type_(type) {}
    virtual ~TeskObject() = default;

private:
    int32_t type_;
    int32_t refCount_ = 1;
};

// Stores value in slot: references the new object first, then releases the
// one it replaces (so assigning the object already held keeps it alive).
template <class T>
void teskAssign(T*& slot, T* value) {
    if (value) value->ref();
    if (slot) slot->release();
    slot = value;
}
