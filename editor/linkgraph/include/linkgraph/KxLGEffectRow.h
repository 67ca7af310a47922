#pragma once
// The wiring view's line for one effect: for every sequence output that
// reaches the effect it keeps a connection list built by backward timing
// searches, draws the effect's bar (local) or a hatched band (global), and
// answers the wiring searches of the gestures and commands.

#include <linkgraph/KxLGConnectionList.h>
#include <linkgraph/KxLGWidget.h>

#include <map>
#include <memory>
#include <vector>

class KxLGSequence;

class KxLGEffectRow : public KxLGRow {
public:
    static const KxEffect::TapType mygTapTypes[6];

    explicit KxLGEffectRow(KxEffect* effect);
    ~KxLGEffectRow() override;

    KxEffect* getEffect() const;
    long handleClickDown(plat::ui::Point& point) override;
    long handleClickUp(plat::ui::Point& point) override;
    void handleClickCode(int32_t) override {}
    plat::ui::Rect getBoundingBox() const override;
    QbString getElementName() const override;

    void buildConnections() override;
    void addMoments() override;
    long layout(plat::ui::Point at, bool expanded) override;
    void draw(plat::ui::Canvas& dc) override;
    void drawWires(plat::ui::Canvas& dc) override;
    void drawTaps(plat::ui::Canvas& dc, bool showTaps) override;
    void findEffectsUniquelyAttachedToSequence(uint32_t elementId,
                                               std::vector<KxEffect*>& effects) override;
    void drawWires(plat::ui::Canvas& dc, KxEffect* sequenceEffect);
    void drawTaps(plat::ui::Canvas& dc, bool showTaps, KxEffect* sequenceEffect);
    void findConnectionsNotInSelection(KxEffect::TapType type, std::vector<KxLGTapSpecifier>& taps);
    bool allRoadsLeadToRome(KxEffect* rome);
    long getRightBound() const { return rightBound; }

    void setLeftBound(int32_t x) { leftBound = std::min<long>(leftBound, x); }
    long getLeftBound() const { return leftBound; }
    void setRightBound(int32_t x) { rightBound = x; }
    void resetConnections();
    bool isGlobal() const { return global; }
    void drawA(plat::ui::Canvas& dc);
    void drawB(plat::ui::Canvas& dc);
    void drawC(plat::ui::Canvas& dc);
    void drawConnectionCells(plat::ui::Canvas& dc, const plat::ui::Pen& pen);
    void drawConnectionCells(plat::ui::Canvas& dc, KxEffect* sequenceEffect,
                             const plat::ui::Pen& pen);
    void buildConnection(KxEffect* sequenceEffect);
    bool isUniquelyAttachedToSequence(uint32_t elementId) const;
    // Output tap id to the list for that output.
    const std::map<uint32_t, std::unique_ptr<KxLGConnectionList>>& getConnections() const {
        return connections;
    }

protected:
    void addConnection(int32_t x, const KxLGTapSpecifier& tap, uint32_t outputTapId,
                       KxLGSequence* sequence, uint32_t outputIndex, bool zeroDurationSeen,
                       bool after);

private:
    template <class Fn>
    void forEachList(KxEffect* sequenceEffect, Fn fn);

    KxLGPtrTo<KxLGNodePool> allocator;
    bool global = false;
    long leftBound = 32000;
    long rightBound = 0;
    std::map<uint32_t, std::unique_ptr<KxLGConnectionList>> connections;
};

// Paints `colour` where the pattern bitmap is white, tiled from the
// rectangle's top-left corner.
void FillRectWithPattern(plat::ui::Canvas& dc, plat::ui::Rect rect, uint32_t patternId,
                         plat::ui::Colour colour);
