#pragma once
// Shared part of the indexed line set (render object type 14): coordinates
// and colours with their index lists. prepare checks every index against
// the array it reads and turns the lists into a polyline table (and a
// matching colour table) that the back-ends' draw walks.
//
// Polyline table: for each polyline its vertex count, then its coordinate
// indices; position p of the index list sits at entry p + 1 and the count of
// the polyline starting at p at entry p. "0 1 2 -1 2 3" gives 3 0 1 2 2 2 3.

#include <renderutil/TeskDataArray.h>

#include <portcontainer/KqrArrayBase.h>

constexpr uint32_t TESK_LINE_COLOR_PER_VERTEX = 0x8;

class TeskLineSet : public TeskObject {
public:
    ~TeskLineSet() override;

    virtual void releaseArrays();
    // Index lists stay the player's; they must outlive their use here.
    virtual void setCoordIndex(const int32_t* indices, int32_t count);
    virtual void setCoords(TeskCoordArray* coords);
    virtual void setColors(TeskColorArray* colors);
    virtual void setColorIndex(const int32_t* indices, int32_t count);
    virtual bool setFlags(uint32_t value, uint32_t mask);
    // The back-ends draw the polylines.
    virtual bool draw(class TeskView* view) = 0;

    // False when there is nothing to draw or an index is out of range (until
    // the next change). Colours that do not fit their indices are switched
    // off until the next setColors.
    bool prepare();

    int32_t getPolylineCount() const { return polylineCount_; }
    const int32_t* getPolylineTable() const { return polylines_.data(); }
    // Null when colours are off.
    const int32_t* getColorTable() const { return colorData_ ? colorTable_.data() : nullptr; }
    const float* getCoordData() const { return coordData_; }
    const float* getColorData() const { return colorData_; }
    uint32_t getFlags() const { return flags_; }

protected:
    TeskLineSet();

private:
    bool checkColors(int32_t largestIndex);
    bool buildColorTable();

    bool dirty_ = false;
    bool badIndex_ = false;
    const float* coordData_ = nullptr;
    const float* colorData_ = nullptr;
    uint32_t flags_ = 0;
    int32_t polylineCount_ = 0;
    int32_t coordCount_ = 0;
    int32_t colorIndexCount_ = 0;
    int32_t coordIndexCount_ = 0;
    const int32_t* colorIndex_ = nullptr;
    const int32_t* coordIndex_ = nullptr;
    TeskCoordArray* coordArray_ = nullptr;
    TeskColorArray* colorArray_ = nullptr;
    KqrArray<int32_t> polylines_;
    KqrArray<int32_t> colorTable_;
};
