#pragma once
// Referencing list of paths, with sorting and removal of paths that run
// through an earlier one (used to apply actions to several paths at once).

#include <scenecore/SoBaseList.h>

class SoFullPath;
class SoPath;

class SoPathList : public SoBaseList {
public:
    SoPathList() = default;
    explicit SoPathList(int size) : SoBaseList(size) {}
    SoPathList(const SoPathList& other) = default;
    SoPathList& operator=(const SoPathList& other) = default;

    void append(SoPath* path);
    SoPath* operator[](int index) const { return get(index); }
    SoPath* get(int index) const { return static_cast<SoPath*>(SbPList::get(index)); }

    // Index of the first path equal to `path`, or -1.
    int findPath(const SoPath& path) const;
    // Orders by head address, then child indices, shorter paths first.
    void sort();
    // On a sorted list, drops every path that continues an earlier one.
    void uniquify();

private:
    static int comparePaths(const SoPath* a, const SoPath* b);
};

// The same kind of list, seen through full paths (tails and lengths that
// count the hidden children too).
class SoFullPathList : public SoBaseList {
public:
    void append(SoFullPath* path);
    SoFullPath* operator[](int index) const { return get(index); }
    SoFullPath* get(int index) const { return static_cast<SoFullPath*>(SbPList::get(index)); }
};
