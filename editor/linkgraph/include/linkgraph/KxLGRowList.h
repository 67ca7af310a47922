#pragma once
// The ordered rows shown below one group asset: the group's child assets and
// the effects shown as rows of their own. Lays them out with an indent per
// nesting level, draws the tree lines, answers hit tests and drop sites, and
// follows the group's membership through its callbacks. Nested lists hang
// on the member groups as their own "RowList" containers.

#include <basics/QbDictionaryOf.h>
#include <framework/KxElement.h>
#include <linkgraph/KxLGWidget.h>

#include <vector>

class KxAsset;
class KxBasicGroupAsset;
class KxEffect;
class KxLGRow;
class QbCallbackObj;

class KxLGRowList : public KxLGInfo {
public:
    static KxSelectableElement* const atEnd;  // the "append" marker of addElement

    explicit KxLGRowList(KxBasicGroupAsset* group);
    ~KxLGRowList() override;

    void destroyMe() override;
    void write(QbString& out) override;
    bool read(QbString& text, int fileVersion) override;
    QbString getTypeName() const override { return QbString("RowList"); }

    KxBasicGroupAsset* getGroup() const;
    const std::vector<KxSelectableElement*>& getMembers() const { return members; }
    void setExpanded(bool on) { expandedFlag = on; }
    bool isExpanded() const { return expandedFlag; }
    bool isExpandable() const { return !members.empty(); }

    virtual void addElement(KxSelectableElement* member, KxSelectableElement* previous);
    virtual KxSelectableElement* removeElement(KxSelectableElement* member);
    virtual KxSelectableElement* getElementPrevious(KxSelectableElement* member) const;
    virtual KxSelectableElement* moveElement(KxSelectableElement* member,
                                             KxSelectableElement* previous);
    virtual void buildConnections();
    virtual void addMoments();
    virtual long layout(plat::ui::Point origin, bool visible);
    virtual void reparentEffects();
    virtual void reconstruct(const KxElementIdMap& saved);

    void findEffectsUniquelyAttachedToSequence(uint32_t elementId, std::vector<KxEffect*>& effects);
    void draw(plat::ui::Canvas& dc);
    void drawWires(plat::ui::Canvas& dc);
    void drawTaps(plat::ui::Canvas& dc, bool visible);
    void drawColumn(plat::ui::Canvas& dc, long left, long right, plat::ui::Colour colour,
                    bool visible);
    KxSelectableElement* getElementAtPoint(plat::ui::Point point) const;
    bool getRowListAtPoint(plat::ui::Point point, KxSelectableElement*& owner,
                           KxSelectableElement*& previous) const;
    KxSelectableElement* findFirstElementOfType(KxElementType type) const;
    KxSelectableElement* findNthElementOfType(uint32_t* counter, KxElementType type) const;
    long getHeight() const;
    bool contains(KxSelectableElement* member) const;
    // The display order read from a file, waiting for reconstruct.
    void setSavedIds(std::vector<uint32_t> ids) { savedIds = std::move(ids); }
    const std::vector<uint32_t>& getSavedIds() const { return savedIds; }

    static void addAssetCB(QbCallbackObj* sender, void* clientData, void* callData);
    static void removeAssetCB(QbCallbackObj* sender, void* clientData, void* callData);

private:
    static KxLGRow* rowOf(const KxSelectableElement* member);

    std::vector<KxSelectableElement*> members;
    bool expandedFlag = true;
    std::vector<uint32_t> savedIds;
};
