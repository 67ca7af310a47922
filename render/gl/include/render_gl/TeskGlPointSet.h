#pragma once
// The point set (render object type 15) of the OpenGL back-end: points drawn
// as a vertex array, in their colours when every point has one, else in the
// material's unlit emissive colour.

#include <renderutil/TeskPointSet.h>

class TeskGlPointSet : public TeskPointSet {
public:
    TeskGlPointSet() = default;
    ~TeskGlPointSet() override;

    void releaseArrays() override;
    void setCoords(TeskCoordArray* coords) override;
    void setColors(TeskColorArray* colors) override;
    bool draw(TeskView* view) override;

private:
    TeskCoordArray* coords_ = nullptr;
    TeskColorArray* colors_ = nullptr;
};
