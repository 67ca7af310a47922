#pragma once
// The undoable edits of a path asset's points and handles that the path
// tools issue: add, append, insert and delete points, move a point, add,
// delete and update handles, scale the whole path and open or close it.
// A copy carries a command's settings but none of its undo state.

#include <path/KxPathCmd.h>
#include <path/KxPathPoint.h>
#include <scenecore/SbVec3f.h>

#include <memory>
#include <vector>

// Inserts a copy of its template point at an index (the end by default).
class KxPathAddPointCmd : public KxPathCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathAddPointCmd(const QbString& name, KxMetaMgr* meta);
    KxPathAddPointCmd(const KxPathAddPointCmd& other);
    ~KxPathAddPointCmd() override;
    void setPoint(const SbVec3f& position);
    void setPoint(const SbVec3f& position, const SbVec3f& left, const SbVec3f& right);
    void setPoint(const KxPathPoint* point);
    void setLeftHandle(const SbVec3f& handle);
    void setRightHandle(const SbVec3f& handle);
    void setIndex(unsigned long at);

private:
    std::unique_ptr<KxPathPoint> pointTemplate;
    uint32_t index = kUnresolved;
    bool indexGiven = false;
    // Ours while it is out of the path (after an undo).
    KxPathPoint* inserted = nullptr;
    bool insertedInPath = false;
};

class KxPathAppendPointCmd : public KxPathCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathAppendPointCmd(const QbString& name, KxMetaMgr* meta);
    KxPathAppendPointCmd(const KxPathAppendPointCmd& other);
    ~KxPathAppendPointCmd() override;
    void setPoint(const SbVec3f& position);
    void setPoint(const SbVec3f& position, const SbVec3f& left, const SbVec3f& right);
    void setPoint(const KxPathPoint* point);
    void setLeftHandle(const SbVec3f& handle);
    void setRightHandle(const SbVec3f& handle);

private:
    std::unique_ptr<KxPathPoint> pointTemplate;
    KxPathPoint* appended = nullptr;
    bool appendedInPath = false;
    uint32_t index = kUnresolved;
};

// Splits the path where it passes nearest a position.
class KxPathInsertPointCmd : public KxPathCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathInsertPointCmd(const QbString& name, KxMetaMgr* meta);
    KxPathInsertPointCmd(const KxPathInsertPointCmd& other);
    void setPoint(const SbVec3f& position) { where = position; }

private:
    SbVec3f where{0, 0, 0};
    uint32_t index = kUnresolved;
    SbVec3f oldRight{0, 0, 0};
    SbVec3f oldLeft{0, 0, 0};
};

// Removes a run of consecutive points. Their selection goes with them and
// comes back on undo.
class KxPathDeletePointsCmd : public KxPathCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathDeletePointsCmd(const QbString& name, KxMetaMgr* meta);
    KxPathDeletePointsCmd(const KxPathDeletePointsCmd& other);
    ~KxPathDeletePointsCmd() override;
    void setStartingIndex(unsigned long at) { start = static_cast<uint32_t>(at); }
    void setNumPoints(unsigned long count) { numPoints = static_cast<uint32_t>(count); }

private:
    uint32_t start = kUnresolved;
    uint32_t numPoints = 1;
    std::vector<KxPathPoint*> removed;
    std::vector<KxPathPoint*> wasSelected;
    std::vector<std::pair<KxPathPoint*, KxPathPoint*>> segmentsWere;
};

// A command on one point of a path: the point is named by pointer until the
// first run, then by index, so that redo finds it after undo re-created it.
class KxPathPointCmd : public KxPathCmd {
public:
    using KxPathCmd::KxPathCmd;
    // The index is only meaningful after a run: copies resolve it again.
    KxPathPointCmd(const KxPathPointCmd& other) : KxPathCmd(other), point(other.point) {}
    void setPoint(KxPathPoint* p) { point = p; }

protected:
    // The point, resolving its index on the first run; null when gone.
    KxPathPoint* resolvePoint(KxPathAsset* path);
    // The point at the resolved index; null without a path or point.
    KxPathPoint* pointAt(KxPathAsset* path) const;
    // After adding or removing handles: new curve and arc-length tables.
    void handlesChanged(KxPathAsset* path) const;

    bool isResolved() const { return index != kUnresolved; }

private:
    KxPathPoint* point = nullptr;
    uint32_t index = kUnresolved;
};

class KxPathPointMoveCmd : public KxPathPointCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathPointMoveCmd(const QbString& name, KxMetaMgr* meta);
    KxPathPointMoveCmd(const KxPathPointMoveCmd& other);
    void setPosition(const SbVec3f& position) { newPosition = position; }

private:
    SbVec3f newPosition{0, 0, 0};
    SbVec3f oldPosition{0, 0, 0};
};

class KxPathPointAddHandlesCmd : public KxPathPointCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathPointAddHandlesCmd(const QbString& name, KxMetaMgr* meta);
    KxPathPointAddHandlesCmd(const KxPathPointAddHandlesCmd& other);
    void addLeftHandle(const SbVec3f& handle) { left = handle, addLeft = true; }
    void addRightHandle(const SbVec3f& handle) { right = handle, addRight = true; }

private:
    bool addLeft = false;
    bool addRight = false;
    SbVec3f left{0, 0, 0};
    SbVec3f right{0, 0, 0};
    bool leftMissing = false;
    bool rightMissing = false;
    SbVec3f leftOffset{0, 0, 0};
    SbVec3f rightOffset{0, 0, 0};
};

class KxPathPointDeleteHandlesCmd : public KxPathPointCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathPointDeleteHandlesCmd(const QbString& name, KxMetaMgr* meta);
    KxPathPointDeleteHandlesCmd(const KxPathPointDeleteHandlesCmd& other);
    void deleteLeft(bool on) { removeLeft = on; }
    void deleteRight(bool on) { removeRight = on; }

private:
    bool removeLeft = false;
    bool removeRight = false;
    bool hadLeft = false;
    bool hadRight = false;
    SbVec3f oldLeft{0, 0, 0};
    SbVec3f oldRight{0, 0, 0};
};

// Sets handle positions; an intermediate update (during a drag) leaves the
// arc-length tables to the end of the edit bracket.
class KxPathPointUpdateHandlesCmd : public KxPathPointCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathPointUpdateHandlesCmd(const QbString& name, KxMetaMgr* meta);
    KxPathPointUpdateHandlesCmd(const KxPathPointUpdateHandlesCmd& other);
    void setLeftHandle(const SbVec3f& handle) { left = handle, setLeft = true; }
    void setRightHandle(const SbVec3f& handle) { right = handle, setRight = true; }
    void setIntermediate(bool on) { intermediate = on; }

private:
    bool setLeft = false;
    bool setRight = false;
    bool intermediate = false;
    SbVec3f left{0, 0, 0};
    SbVec3f right{0, 0, 0};
    SbVec3f newLeftOffset{0, 0, 0};
    SbVec3f newRightOffset{0, 0, 0};
    SbVec3f oldLeftOffset{0, 0, 0};
    SbVec3f oldRightOffset{0, 0, 0};
};

// Scales points, handles and the "scale" property; a factor with a zero
// component is refused, since undo divides by it.
class KxPathScalePointsCmd : public KxPathCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathScalePointsCmd(const QbString& name, KxMetaMgr* meta);
    KxPathScalePointsCmd(const KxPathScalePointsCmd& other) = default;
    void setScaleFactor(const SbVec3f& factor) { scaleFactor = factor; }

private:
    Result scaleBy(const SbVec3f& factor, bool multiply);
    SbVec3f scaleFactor{1, 1, 1};
};

class KxPathClosePathCmd : public KxPathCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathClosePathCmd(const QbString& name, KxMetaMgr* meta);
    KxPathClosePathCmd(const KxPathClosePathCmd& other);
    void setClose(int closed) { requested = closed; }

private:
    int requested = 1;
    int found = 0;
};
