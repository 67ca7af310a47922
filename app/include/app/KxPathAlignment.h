#pragma once
// Lines the selected assets up along the selected path: each asset's centre
// is moved onto the path and, with orientToPath, one of its axes is turned
// along the path. The assets keep their order across the view; one
// alignment is one undo step.

#include <app/KxPathLayout.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec3f.h>

#include <vector>

class KxAsset;
class KxMetaMgr;
class KxPathAsset;

class KxPathAlignment {
public:
    explicit KxPathAlignment(KxMetaMgr* metaMgr);

    // `layoutAxis` runs across the view, left to right: the view direction
    // crossed with its up vector.
    void alignSelection(const SbVec3f& layoutAxis);
    void clear();

    KxPathLayoutMode mode = KxPathLayoutMode::keepSpacing;
    bool orientToPath = true;

private:
    struct Entry {
        KxAsset* asset = nullptr;
        SbMatrix worldToLocal;
        SbVec3f axis{1, 0, 0};
        SbVec3f centre{0, 0, 0};
        KxPathLayoutSpan span;
    };

    void addEntry(KxAsset* asset);
    void place(float t, const Entry& entry, bool first, unsigned int undoId);

    KxMetaMgr* metaMgr;
    KxPathAsset* path = nullptr;
    SbVec3f layoutAxis{1, 0, 0};
    std::vector<Entry> entries;
    SbMatrix pathMatrix;
};
