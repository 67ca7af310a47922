#pragma once
// For one effect row and one sequence output: the times, in pixels after
// the output fires, at which the row effect's taps fire, in time order, plus
// the moment markers of an expanded sequence. From it the row draws its
// bar (a table-driven state machine), the wires that leave its outputs and
// the tap icons. Owned by KxLGEffectRow.

#include <linkgraph/KxLGSearch.h>
#include <linkgraph/KxLGTapId.h>
#include <platformui/Canvas.h>

#include <map>
#include <vector>

struct KxLGConnectionListNode {
    KxLGTapSpecifier tap;
    long time = 0;
    KxLGConnectionListNode* next = nullptr;
    long width = 0;
};

// Moments of a sequence output: time in pixels to the entries firing then.
using KxLGMoments = std::map<long, std::vector<KxLGConnectionListNode*>>;
using KxLGNodePool = KxLGAllocList<KxLGConnectionListNode>;

class KxLGConnectionList {
public:
    // Columns of the state table.
    enum Column { ColStart = 0, ColStop, ColEnd, ColNone, ColMoment, ColOther };
    struct Step {
        int action;
        int next;
    };
    static const int myStateTableInputs[9];
    static const Step myStateTable[7][6];
    static constexpr plat::ui::Colour barColour = plat::ui::rgb(235, 245, 200);
    static plat::ui::Pen cellPen() { return {plat::ui::Pen::Solid, plat::ui::rgb(65, 65, 65), 0}; }

    explicit KxLGConnectionList(const KxLGMoments* moments);
    KxLGConnectionList(const KxLGMoments* moments, const KxLGPtrTo<KxLGNodePool>& pool);
    KxLGConnectionList(const KxLGConnectionList&) = delete;
    KxLGConnectionList& operator=(const KxLGConnectionList&) = delete;

    void setAllocator(const KxLGPtrTo<KxLGNodePool>& pool) { allocator = pool; }
    // Null when an entry of this time and an equal tap is already there.
    KxLGConnectionListNode* addConnection(long time, const KxLGTapSpecifier& tap, bool after);
    void addMoment(long time, KxEffect* effect, long width);
    void addMoments();

    // `pen` stands for the pen the caller selected into the device context.
    void drawCells(plat::ui::Canvas& dc, long originX, long extent, long top, long height,
                   const plat::ui::Pen& pen = cellPen());
    void drawWires(plat::ui::Canvas& dc, long originX, long top, long height);
    void drawTaps(plat::ui::Canvas& dc, long originX, long top, long height,
                  bool showUnwiredCycleEnds);
    bool isLocal();

    KxLGConnectionListNode* getFirst() const { return first; }
    long getMinX() const { return minX; }
    long getMaxX() const { return maxX; }
    long getCellLeft() const { return cellLeft; }
    long getCellRight() const { return cellRight; }
    bool getZeroDurationSeen() const { return zeroDurationSeen; }
    void setZeroDurationSeen(bool on) { zeroDurationSeen = on; }
    bool getRunsOn() const { return runsOn; }
    const KxLGMoments* getMoments() const { return moments; }
    // The actions the last drawCells ran, in order (the closing ones too).
    const std::vector<int>& getLastActions() const { return lastActions; }

private:
    struct Pass {
        plat::ui::Canvas* dc;
        long left, right, top, bottom, half;
        plat::ui::Pen pen;
    };
    int columnOf(const KxLGConnectionListNode* node) const;
    int lookAheadAction(int state, const KxLGConnectionListNode* node) const;
    void drawAction(Pass& p, int action, int lookAhead, long width);
    void drawBreakBox(Pass& p, bool leftEdge);
    bool isLocalAction(int action, int lookAhead, bool& running, bool& seen) const;
    // Position of `node` among the moment's entries at its time, or -1, and
    // the moment's entry count.
    long momentSlot(const KxLGConnectionListNode* node, long& count) const;
    void extendX(long l, long r);

    KxLGPtrTo<KxLGNodePool> allocator;
    KxLGConnectionListNode* first = nullptr;
    long minX = 32000;
    long maxX = 0;
    long cellLeft = 0;
    long cellRight = 0;
    bool zeroDurationSeen = false;
    bool runsOn = false;
    long widthSoFar = 0;
    const KxLGMoments* moments;
    bool endLineDrawn = false;
    bool firstCell = true;
    std::vector<int> lastActions;
};
