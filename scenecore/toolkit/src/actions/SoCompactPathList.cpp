#include <scenecore/SoError.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>

#include <utility>

#include "SoCompactPathList.h"

SoCompactPathList::SoCompactPathList(const SoPathList& list) {
    // Only paths of the first head can be walked from it; filling the
    // others in as well would write past the records counted for.
    std::vector<const SoPath*> paths;
    const SoNode* head = list.getLength() > 0 ? list[0]->getHead() : nullptr;
    bool otherHeads = false;
    size_t size = 1;
    for (int i = 0; i < list.getLength(); ++i) {
        const SoPath* path = list[i];
        if (path->getHead() != head) {
            otherHeads = true;
            continue;
        }
        paths.push_back(path);
        size += 3 * static_cast<size_t>(path->getFullLength() - 1);
    }
    if (otherHeads)
        SoDebugError::postWarning("SoCompactPathList::SoCompactPathList",
                                  "Not all paths have same head node");
    array_.reserve(size);
    fillRecord(paths, 0, paths.size(), 1);
    reset();
}

int SoCompactPathList::fillRecord(const std::vector<const SoPath*>& paths, size_t begin, size_t end,
                                  int depth) {
    int slot = static_cast<int>(array_.size());
    // The group's first path ends here: a tail (the others would extend it).
    if (begin == end || paths[begin]->getFullLength() <= depth) {
        array_.push_back(0);
        return slot;
    }
    // One child per run of equal indices at this depth.
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = begin; i < end; ++i) {
        if (paths[i]->getFullLength() <= depth) continue;  // a list out of order
        if (runs.empty() || paths[i]->getIndex(depth) != paths[runs.back().first]->getIndex(depth))
            runs.emplace_back(i, i + 1);
        else
            runs.back().second = i + 1;
    }
    auto n = static_cast<int>(runs.size());
    array_.push_back(n);
    for (const auto& run : runs) array_.push_back(paths[run.first]->getIndex(depth));
    array_.resize(array_.size() + static_cast<size_t>(n), 0);
    for (int j = 0; j < n; ++j) {
        int child = fillRecord(paths, runs[static_cast<size_t>(j)].first,
                               runs[static_cast<size_t>(j)].second, depth + 1);
        array_[static_cast<size_t>(slot + 1 + n + j)] = child;
    }
    return slot;
}

void SoCompactPathList::reset() {
    curSlot_ = 0;
    stack_.assign(1, 0);
}

void SoCompactPathList::getChildren(int& numIndices, const int*& indices) const {
    numIndices = array_[static_cast<size_t>(curSlot_)];
    indices = array_.data() + curSlot_ + 1;
}

int SoCompactPathList::push(int childIndex) {
    int n = array_[static_cast<size_t>(curSlot_)];
    int next = -1;
    for (int j = 0; j < n; ++j) {
        if (array_[static_cast<size_t>(curSlot_ + 1 + j)] == childIndex) {
            next = array_[static_cast<size_t>(curSlot_ + 1 + n + j)];
            break;
        }
    }
    stack_.push_back(next);
    curSlot_ = next;
    return next < 0 ? -1 : array_[static_cast<size_t>(next)];
}

void SoCompactPathList::pop() {
    if (stack_.size() > 1) stack_.pop_back();
    curSlot_ = stack_.back();
}
