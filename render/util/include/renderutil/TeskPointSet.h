#pragma once
// The point set both back-ends implement (render object type 15): points
// with optional colours, drawn with the material's emissive colour when
// they have none.

#include <renderutil/TeskDataArray.h>

class TeskView;

class TeskPointSet : public TeskObject {
public:
    virtual void releaseArrays() = 0;
    // Referenced; null removes the array.
    virtual void setCoords(TeskCoordArray* coords) = 0;
    virtual void setColors(TeskColorArray* colors) = 0;
    virtual bool draw(TeskView* view) = 0;

protected:
    TeskPointSet() : TeskObject(TESK_POINT_SET) {}
};
