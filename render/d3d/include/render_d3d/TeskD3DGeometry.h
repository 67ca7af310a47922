#pragma once
// The Direct3D back-end's shape objects: the face set (type 7) and line set
// (type 14) add a draw operation to the shared ones, the point set (type 15)
// and the background (type 19) are its own. Each draw picks the appearance
// through the view's beginShape and hands the shape to the view's draw
// entries, which light and fog the vertices (TeskD3DView).

#include <renderutil/TeskBackground.h>
#include <renderutil/TeskFaceSet.h>
#include <renderutil/TeskLineSet.h>
#include <renderutil/TeskPointSet.h>

#include <portmath/KqrMatrix.h>

#include <vector>

class TeskD3DFaceSet : public TeskFaceSet {
public:
    // False without a drawable current material or when the face set
    // cannot be prepared.
    bool draw(TeskView* view) override;
};

class TeskD3DLineSet : public TeskLineSet {
public:
    bool draw(TeskView* view) override;
    // Vertex count of the longest polyline; -1 without polylines.
    int32_t getLongestPolyline() const { return longest_; }

private:
    int32_t longest_ = 0;
};

class TeskD3DPointSet : public TeskPointSet {
public:
    ~TeskD3DPointSet() override;
    void releaseArrays() override;
    void setCoords(TeskCoordArray* coords) override;
    void setColors(TeskColorArray* colors) override;
    bool draw(TeskView* view) override;

    int32_t getCoordCount() const { return coords_ ? coords_->getCount() : 0; }
    int32_t getColorCount() const { return colors_ ? colors_->getCount() : 0; }
    const float* getCoordData() const { return coords_ ? coords_->getData() : nullptr; }
    const float* getColorData() const { return colors_ ? colors_->getData() : nullptr; }

private:
    TeskCoordArray* coords_ = nullptr;  // referenced
    TeskColorArray* colors_ = nullptr;  // referenced
};

class TeskD3DBackground : public TeskBackground {
public:
    TeskD3DBackground() = default;
    ~TeskD3DBackground() override;
    // The range is taken only when near < far; the list is always emptied.
    void reset(float nearDistance, float farDistance) override;
    void setColor(const float rgb[3]) override;
    void setMatrix(const float m[16]) override;
    // The three rows of the 3 × 3 part first, then the translation.
    void setMatrix43(const float m[12]) override;
    void addFaceSet(TeskFaceSet* faceSet, TeskMaterial* material) override;
    // Clears to the colour, then draws the face sets (last added first)
    // with the background's own depth range and no depth test.
    void draw(TeskView* view) override;

    double getNear() const { return near_; }
    double getFar() const { return far_; }
    const KqrMatrix& getViewMatrix() const { return view_; }
    int32_t getFaceSetCount() const { return int32_t(entries_.size()); }

private:
    struct Entry {
        TeskFaceSet* faceSet;
        TeskMaterial* material;
    };
    double near_ = 0.5, far_ = 2.0;
    float color_[3] = {0, 0, 0};
    bool hasColor_ = true;
    bool textured_ = false;
    KqrMatrix view_;
    std::vector<Entry> entries_;
};
