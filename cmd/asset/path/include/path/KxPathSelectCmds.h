/*
 * Declares the undoable commands that change what is selected or shown on a path, and its facet
 * count. A caller builds a command and names its target through the setters; the shared base
 * KxPathCmd then looks the path up by id. Point and segment commands hold raw pointers to points
 * that the path owns and deletes, so such a pointer is good only while the path keeps that point.
 * The deselect variants for a point and a segment derive from their select counterparts and add no
 * data.
 */
#pragma once
// The path tools' undoable sub-selection of a path's points and segments,
// the edit bracket around a drag (the arc-length tables are rebuilt once at
// its end, and once more when it is undone), the handle and parts feedback,
// and the path's resolution.

#include <path/KxPathCmd.h>

#include <utility>
#include <vector>

class KxPathPoint;

// Select (or, with `deselect`, deselect) one point; 0 when the path refuses it.
class KxPathSelectPointCmd : public KxPathCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathSelectPointCmd(const QbString& name, KxMetaMgr* meta);
    KxPathSelectPointCmd(const KxPathSelectPointCmd& other);
    // KxPathAsset::selectPoint finds a point by its address, so this must be the path's own
    // object; a copy at the same position is refused.
    void setPoint(KxPathPoint* p) { point = p; }

protected:
    KxPathSelectPointCmd(const QbString& name, KxMetaMgr* meta, unsigned int nameId, bool select);
    Result apply(bool select);

private:
    KxPathPoint* point = nullptr;
    uint32_t index = kUnresolved;
    bool selects = true;
};

class KxPathDeselectPointCmd : public KxPathSelectPointCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathDeselectPointCmd(const QbString& name, KxMetaMgr* meta);
    KxPathDeselectPointCmd(const KxPathDeselectPointCmd& other) = default;
};

class KxPathSelectSegmentCmd : public KxPathCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathSelectSegmentCmd(const QbString& name, KxMetaMgr* meta);
    KxPathSelectSegmentCmd(const KxPathSelectSegmentCmd& other);
    // The order matters: KxPathAsset::selectSegment accepts only an end that directly follows its
    // start, so in a closed path of 4 points the last segment is point 3, then point 0.
    void setSegment(KxPathPoint* start, KxPathPoint* end) { first = start, second = end; }

protected:
    KxPathSelectSegmentCmd(const QbString& name, KxMetaMgr* meta, unsigned int nameId, bool select);
    Result apply(bool select, bool refuse);

private:
    KxPathPoint* first = nullptr;
    KxPathPoint* second = nullptr;
    uint32_t firstIndex = kUnresolved;
    uint32_t secondIndex = kUnresolved;
    bool selects = true;
};

class KxPathDeselectSegmentCmd : public KxPathSelectSegmentCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathDeselectSegmentCmd(const QbString& name, KxMetaMgr* meta);
    KxPathDeselectSegmentCmd(const KxPathDeselectSegmentCmd& other) = default;
};

// Clears the whole sub-selection; undo selects the points and segments again.
class KxPathDeselectAllCmd : public KxPathCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathDeselectAllCmd(const QbString& name, KxMetaMgr* meta);
    KxPathDeselectAllCmd(const KxPathDeselectAllCmd& other);

private:
    std::vector<KxPathPoint*> selectedPoints;
    std::vector<std::pair<KxPathPoint*, KxPathPoint*>> selectedSegments;
};

// While a point moves, KxPathAsset::updatePathPoint redraws the line but does not touch the
// arc-length tables, which is what makes a closing step necessary.
class KxPathStartEditCmd : public KxPathCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathStartEditCmd(const QbString& name, KxMetaMgr* meta);
    KxPathStartEditCmd(const KxPathStartEditCmd& other) = default;
};

class KxPathEndEditCmd : public KxPathCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathEndEditCmd(const QbString& name, KxMetaMgr* meta);
    KxPathEndEditCmd(const KxPathEndEditCmd& other) = default;
};

class KxPathPointShowHandlesCmd : public KxPathCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathPointShowHandlesCmd(const QbString& name, KxMetaMgr* meta);
    KxPathPointShowHandlesCmd(const KxPathPointShowHandlesCmd& other);
    void setPoint(KxPathPoint* p) { point = p; }
    // Each setter also marks its side as requested. The values start as true, so without that mark
    // a side nobody asked about would look like one to show.
    void showLeft(bool show) { leftValue = show, leftRequested = true; }
    void showRight(bool show) { rightValue = show, rightRequested = true; }

private:
    KxPathPoint* point = nullptr;
    uint32_t index = kUnresolved;
    bool leftValue = true;
    bool rightValue = true;
    bool leftRequested = false;
    bool rightRequested = false;
    bool leftShown = false;
    bool leftHidden = false;
    bool rightShown = false;
    bool rightHidden = false;
};

class KxPathShowFeedbackCmd : public KxPathCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathShowFeedbackCmd(const QbString& name, KxMetaMgr* meta);
    KxPathShowFeedbackCmd(const KxPathShowFeedbackCmd& other) = default;
    void setIsShowing(int on) { showing = on; }
    int isShowing() const { return showing; }

private:
    int showing = 0;
};

class KxPathSetResCmd : public KxPathCmd {
    KX_PATH_CMD_HEADER()
public:
    KxPathSetResCmd(const QbString& name, KxMetaMgr* meta);
    KxPathSetResCmd(const KxPathSetResCmd& other);
    void setAssetId(const KxElementId* newId) { setPathId(newId); }
    // Takes the count unchecked; KxPathAsset::getNumFacets limits what it returns to 1 to 1000.
    void setNumFacets(unsigned long count) { numFacets = count; }

private:
    unsigned long numFacets = 0;
    int saved = 0;
};
