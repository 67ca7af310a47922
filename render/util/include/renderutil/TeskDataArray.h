#pragma once
// The data arrays of the render interface: a pointer to the player's
// elements and their count. The array never copies or frees the elements;
// the player keeps them alive while any render object uses the array.
// Coordinates and normals are 3 floats, texture coordinates 2, colours 3.

#include <renderutil/TeskObject.h>

class TeskDataArray : public TeskObject {
public:
    virtual void setData(const float* data, int32_t count) {
        data_ = data;
        count_ = data ? count : 0;
        if (count_ < 0) count_ = 0;
    }
    const float* getData() const { return data_; }
    int32_t getCount() const { return count_; }

protected:
    using TeskObject::TeskObject;

private:
    const float* data_ = nullptr;
    int32_t count_ = 0;
};

class TeskCoordArray : public TeskDataArray {
public:
    TeskCoordArray() : TeskDataArray(TESK_COORD_ARRAY) {}
};

class TeskNormalArray : public TeskDataArray {
public:
    TeskNormalArray() : TeskDataArray(TESK_NORMAL_ARRAY) {}
};

class TeskTexCoordArray : public TeskDataArray {
public:
    TeskTexCoordArray() : TeskDataArray(TESK_TEXCOORD_ARRAY) {}
};

class TeskColorArray : public TeskDataArray {
public:
    TeskColorArray() : TeskDataArray(TESK_COLOR_ARRAY) {}
};
