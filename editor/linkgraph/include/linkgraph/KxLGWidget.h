#pragma once
// The bases of everything the wiring view shows: KxLGInfo is the view's
// kind of named data container on an element, KxLGWidget a drawable
// rectangle with hit tests, clicks, its element's name and masked icons,
// KxLGRow one line of a row list. Asset rows, effect rows, sequences and
// row lists build on them.

#include <basics/QbString.h>
#include <framework/KxGenericDataContainer.h>
#include <platformui/Canvas.h>

#include <cstdint>
#include <vector>

class KxDocServices;
class KxEffect;
class KxElement;
class KxLGRowList;
class KxMetaMgr;
class KxSelectableElement;

namespace kxlg {
// A palette-relative RGB value as the wiring view's tables give them.
constexpr plat::ui::Colour colour(int r, int g, int b) { return plat::ui::rgb(r, g, b); }
}  // namespace kxlg

class KxLGInfo : public KxGenericDataContainer {
public:
    // Enters the container under `name`, replacing an entry of that name.
    KxLGInfo(KxElement* element, const QbString& name);

    void destroyMe() override {}
    KxMetaMgr* getMetaMgr() const;
    KxDocServices* getDocument() const;
};

class KxLGWidget : public KxLGInfo {
public:
    KxLGWidget(KxElement* element, const QbString& name);

    virtual long handleClickDown(plat::ui::Point& point) = 0;
    virtual long handleClickUp(plat::ui::Point& point) = 0;
    virtual void handleClickCode(int32_t code) = 0;
    virtual KxSelectableElement* getElementAtPoint(plat::ui::Point point) const;
    virtual plat::ui::Point getLocation() const { return location; }
    virtual plat::ui::Size getSize() const { return size; }
    // Location to location + size, grown by one pixel on each side.
    virtual plat::ui::Rect getBoundingBox() const;
    virtual QbString getElementName() const;

    bool getNameIsTruncated() const { return nameIsTruncated; }
    bool getElementIsNew() const { return elementIsNew; }
    void setElementIsNew() { elementIsNew = true; }

    // Draws the name with its base line starting at `at`, shortened with
    // "..." until it is narrower than maxWidth.
    void drawName(plat::ui::Canvas& dc, plat::ui::Point at, int32_t maxWidth,
                  plat::ui::Colour colour, int32_t pointSize, int32_t weight) const;
    // Draws a bitmap where its mask is white; a missing one draws nothing.
    static void drawBitmap(plat::ui::Canvas& dc, plat::ui::Point at, int32_t bitmapId,
                           int32_t maskId);
    // The shortening rule alone, for a text measured by `measure`.
    static QbString fitName(plat::ui::Canvas& dc, plat::ui::FontId font, const QbString& name,
                            int32_t maxWidth, bool& truncated);

protected:
    plat::ui::Point location{0, 0};
    plat::ui::Size size{0, 0};
    mutable bool nameIsTruncated = false;
    bool elementIsNew = true;
};

class KxLGRow : public KxLGWidget {
public:
    explicit KxLGRow(KxSelectableElement* element);

    QbString getTypeName() const override { return QbString("Row"); }
    void write(QbString& out) override;
    bool read(QbString& text, int fileVersion) override;

    virtual void buildConnections() = 0;
    virtual void addMoments() = 0;
    virtual long layout(plat::ui::Point at, bool expanded) = 0;
    virtual void draw(plat::ui::Canvas& dc) = 0;
    virtual void drawWires(plat::ui::Canvas& dc) = 0;
    virtual void drawTaps(plat::ui::Canvas& dc, bool showTaps) = 0;
    virtual void findEffectsUniquelyAttachedToSequence(uint32_t elementId,
                                                       std::vector<KxEffect*>& effects) = 0;
    virtual KxLGRowList* getParent() const { return parent; }
    void setParent(KxLGRowList* list) { parent = list; }

private:
    KxLGRowList* parent = nullptr;
};
