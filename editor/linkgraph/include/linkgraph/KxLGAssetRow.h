#pragma once
// The wiring view's line for one asset: icon, name plate, the triangle
// that opens the asset's effect rows below it, and a grey band across the
// sequences. Forwards the row operations to the effect rows of the asset.

#include <linkgraph/KxLGWidget.h>

class KxAsset;
class KxEffect;
class QbCallbackObj;

class KxLGAssetRow : public KxLGRow {
public:
    struct Icon {
        const char* className;
        int32_t bitmap;
        int32_t mask;
    };
    // Asset kinds tested in order, derived kinds before their bases.
    static const Icon myIcons[18];

    explicit KxLGAssetRow(KxAsset* asset);

    KxAsset* getAsset() const;
    void destroyMe() override;
    void write(QbString& out) override;
    bool read(QbString& text, int fileVersion) override;
    long handleClickDown(plat::ui::Point& point) override;
    long handleClickUp(plat::ui::Point& point) override;
    void handleClickCode(int32_t code) override;
    KxSelectableElement* getElementAtPoint(plat::ui::Point point) const override;
    void buildConnections() override;
    void addMoments() override;
    long layout(plat::ui::Point at, bool expanded) override;
    void draw(plat::ui::Canvas& dc) override;
    void drawWires(plat::ui::Canvas& dc) override;
    void drawTaps(plat::ui::Canvas& dc, bool showTaps) override;
    void findEffectsUniquelyAttachedToSequence(uint32_t elementId,
                                               std::vector<KxEffect*>& effects) override;

    virtual void drawEffects(plat::ui::Canvas& dc) const;
    virtual long getHeight() const;
    virtual KxSelectableElement* getEffectPrevious(KxEffect* effect) const;
    // Puts the effect after `after` (the front for null); answers what
    // preceded it before.
    virtual KxSelectableElement* moveEffect(KxEffect* effect, KxSelectableElement* after);

    void setExpanded(bool on) { expanded = on; }
    bool isExpanded() const { return expanded; }
    bool isExpandable() const { return expandable; }
    void drawA(plat::ui::Canvas& dc) const;
    void drawB(plat::ui::Canvas& dc) const;
    void drawC(plat::ui::Canvas& dc) const;
    KxSelectableElement* getPreceedingElementAtPoint(plat::ui::Point point) const;
    // The icon drawn for the asset's kind; 0 ids when none.
    Icon iconFor() const;

    static void elementChangedCB(QbCallbackObj* sender, void* clientData, void* callData);

private:
    bool expanded = false;
    bool expandable = false;
};
