#pragma once
// A list that owns its details: replaced and truncated entries are deleted,
// copies copy every detail. Picked points keep one entry per path node.

#include <scenecore/SbPList.h>

class SoDetail;

class SoDetailList {
public:
    SoDetailList() = default;
    explicit SoDetailList(int initSize) : list(initSize) {}
    SoDetailList(const SoDetailList& other) { copy(other); }
    SoDetailList& operator=(const SoDetailList& other);
    ~SoDetailList() { truncate(0); }

    void append(SoDetail* detail) { list.append(detail); }
    // Deletes what was at the index; the list grows with empty entries.
    void set(int index, SoDetail* detail);
    // Deletes the details from `start` on.
    void truncate(int start);
    // Copies of the other list's details, position by position.
    void copy(const SoDetailList& other);
    int getLength() const { return list.getLength(); }
    // Null past the end.
    SoDetail* operator[](int index) const {
        return index >= 0 && index < list.getLength() ? static_cast<SoDetail*>(list.get(index))
                                                      : nullptr;
    }

private:
    SbPList list;
};
