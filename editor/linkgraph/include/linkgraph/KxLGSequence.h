#pragma once
// The timeline column of an initiator or logic element: one sub-column per
// output, time running left to right from the moment that output fires.
// Effect rows add their connections and moments to the outputs during each
// layout; the root lays sequences out right of the rows.

#include <linkgraph/KxLGConnectionList.h>
#include <linkgraph/KxLGWidget.h>

#include <memory>
#include <set>
#include <vector>

class KxWire;

class KxLGSequenceOutput {
public:
    uint32_t getTapId() const { return tapId; }
    long getTime() const { return time; }
    long getOrigin() const { return origin; }
    long getBitmapId() const { return bitmapId; }
    long getMaskId() const { return maskId; }
    const KxLGMoments& getMoments() const { return moments; }
    const KxLGMoments& getAllMoments() const { return allMoments; }
    const std::vector<long>& getMomentTimes() const { return momentTimes; }
    // Entries at a moment's time, less the output's own entry at time 0.
    long momentSize(long time) const;

private:
    friend class KxLGSequence;
    KxLGSequenceOutput(uint32_t id, long bitmap, long mask, const KxLGTapSpecifier& tap);
    void addMoment(KxLGConnectionListNode* entry) { moments[entry->time].push_back(entry); }
    void addSecondaryMoment(KxLGConnectionListNode* entry) {
        allMoments[entry->time].push_back(entry);
    }
    void sortMoments();

    uint32_t tapId;
    long time = 0;
    long origin = 0;
    long bitmapId;
    long maskId;
    KxLGMoments moments;
    std::vector<long> momentTimes;
    KxLGMoments allMoments;
    std::vector<long> allMomentTimes;
    KxLGConnectionListNode ownEntry;
};

class KxLGSequence : public KxLGWidget {
public:
    explicit KxLGSequence(KxEffect* effect);
    ~KxLGSequence() override;

    void write(QbString& out) override;
    bool read(QbString& text, int fileVersion) override;
    QbString getTypeName() const override { return QbString("Sequence"); }
    long handleClickDown(plat::ui::Point& point) override;
    long handleClickUp(plat::ui::Point& point) override;
    void handleClickCode(int32_t code) override;
    QbString getElementName() const override;

    KxEffect* getEffect() const;
    long getTimeScale() const { return timeScale; }
    void setTimeScale(long scale) { timeScale = scale; }
    bool isExpanded() const { return expanded; }
    void setExpanded(bool on) { expanded = on; }
    bool areMomentsExpanded() const { return momentsExpanded; }
    void setMomentsExpanded(bool on) { momentsExpanded = on; }
    unsigned long getCollapsedOutput() const { return collapsedOutput; }

    uint32_t getOutputTapCount() const { return static_cast<uint32_t>(outputs.size()); }
    // Null for an index out of range.
    const KxLGSequenceOutput* getOutput(uint32_t index) const;
    uint32_t getOutputTapId(uint32_t index) const;
    long getOutputTime(uint32_t index) const;
    void setOutputTime(uint32_t index, long time);
    long getOutputOrigin(uint32_t index) const;
    const KxLGMoments* getOutputMoments(uint32_t index) const;

    void resetOutputs();
    void useOutputTap(const QbString& name, long bitmapId, long maskId);
    void addOutputMoment(uint32_t index, KxLGConnectionListNode* entry);
    void addSecondaryOutputMoment(uint32_t index, KxLGConnectionListNode* entry);

    bool anyOutputIsActive() const;
    bool isExpandable() const;
    bool hasExpandableMoments();
    long layout(plat::ui::Point at);
    long getSpacing() const;
    uint32_t convertClickCodeToTapId(long code) const;
    uint32_t findOutputAtPoint(plat::ui::Point point, long& x,
                               const std::set<uint32_t>& excluded) const;
    bool findWiresAtPoint(plat::ui::Point point, std::vector<KxWire*>& wires) const;

    // The three drawing passes the root interleaves with the rows.
    void drawA(plat::ui::Canvas& dc) const;
    void drawB(plat::ui::Canvas& dc) const;
    void drawC(plat::ui::Canvas& dc);
    // The y of the output icons: the first asset's row, the own row of a
    // logic element, else the sequence's top + 6.
    long getIconY() const { return iconY(); }

protected:
    void setupOutputs();
    // One stripe from `cursor` to x with the rows' cells; cursor becomes x.
    void drawColumn(plat::ui::Canvas& dc, long& cursor, long x, plat::ui::Colour body,
                    plat::ui::Colour cells) const;
    // Ticks every tenth of a second from `from` to `to`, numbered every
    // second; `time` is the ruler's start in pixels of this time scale.
    void drawRuler(plat::ui::Canvas& dc, long time, long from, long to) const;

private:
    void runToggle(bool moments, bool layoutWanted);
    long iconY() const;

    long timeScale = 30;
    std::vector<std::unique_ptr<KxLGSequenceOutput>> outputs;
    unsigned long collapsedOutput = 0;
    bool expanded = true;
    bool momentsExpanded = false;
};

// The on-screen name of a logic element's input tap.
QbString getDisplayableNameForLogicTap(KxEffect* element, long inputIndex);
