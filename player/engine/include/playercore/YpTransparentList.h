#pragma once
// The transparent shapes a frame holds back for its second pass, each with
// its model matrix, its distance from the eye and the lights that were on
// when it was held back. Entries and their snapshot storage are reused from
// frame to frame.

#include <playercore/YpRenderLight.h>

#include <portmath/KqrMatrix.h>

#include <vector>

class YpNode;
class YpRenderLightList;

struct YpTransparentEntry {
    float distance = 0;
    std::vector<YpRenderLight*> lights;  // referenced
    YpNode* shape = nullptr;             // referenced
    KqrMatrix matrix;
};

class YpTransparentList {
public:
    YpTransparentList() = default;
    ~YpTransparentList();
    YpTransparentList(const YpTransparentList&) = delete;
    YpTransparentList& operator=(const YpTransparentList&) = delete;

    // Appends the shape with a snapshot of the lights; the number of lights
    // recorded.
    int append(YpNode* shape, const KqrMatrix& matrix, float distance,
               const YpRenderLightList& lights);
    // Drops every reference; the storage stays.
    void clear();
    int getCount() const { return count_; }
    YpTransparentEntry& get(int i) { return entries_[size_t(i)]; }
    const YpTransparentEntry& get(int i) const { return entries_[size_t(i)]; }

private:
    std::vector<YpTransparentEntry> entries_;
    int count_ = 0;
};
