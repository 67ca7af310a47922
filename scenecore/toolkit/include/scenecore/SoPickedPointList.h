#pragma once
// A list that owns its picked points: replaced and truncated entries are
// deleted, copies copy every point. The ray pick action keeps its hits in one.

#include <scenecore/SbPList.h>

class SoPickedPoint;

class SoPickedPointList {
public:
    SoPickedPointList() = default;
    explicit SoPickedPointList(int initSize) : list(initSize) {}
    SoPickedPointList(const SoPickedPointList& other);
    SoPickedPointList& operator=(const SoPickedPointList&) = delete;
    ~SoPickedPointList() { truncate(0); }

    void append(SoPickedPoint* point) { list.append(point); }
    void insert(SoPickedPoint* point, int addBefore) { list.insert(point, addBefore); }
    // Deletes the point held at the index.
    void set(int index, SoPickedPoint* point);
    // Deletes the points from `start` on.
    void truncate(int start);
    int getLength() const { return list.getLength(); }
    // Null outside the list.
    SoPickedPoint* operator[](int index) const {
        return index >= 0 && index < list.getLength() ? static_cast<SoPickedPoint*>(list.get(index))
                                                      : nullptr;
    }

private:
    SbPList list;
};
