#pragma once
// An ordered list of names, as the command factories hand out the command
// names they know.

#include <cstddef>
#include <vector>

#include <scenecore/SbName.h>

class ZvNameList {
public:
    void append(const SbName& name) { names_.push_back(name); }
    int getLength() const { return static_cast<int>(names_.size()); }
    const SbName& operator[](int index) const { return names_[static_cast<size_t>(index)]; }
    void truncate(int length) {
        if (length >= 0 && length < getLength()) names_.resize(static_cast<size_t>(length));
    }

private:
    std::vector<SbName> names_;
};
