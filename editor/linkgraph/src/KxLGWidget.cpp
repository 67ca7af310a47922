/*
 * Base classes for the link graph's data on an element. An info object attaches itself to its
 * owner under a name and reaches the meta manager and document through it; a widget adds hit
 * testing, name drawing and masked bitmaps. The name used for drawing passes through fitName, and
 * the outcome is kept in nameIsTruncated.
 */
#include <framework/KxMetaMgr.h>
#include <framework/KxSelectableElement.h>
#include <linkgraph/KxLGWidget.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Image.h>

#include "KxLGLookup.h"

#include <string>

namespace {
// A container of the same name is replaced: the old one is released here,
// since the element's table would only drop the pointer.
KxElement* dropPreviousContainer(KxElement* element, const QbString& name) {
    if (element != nullptr) {
        KxGenericDataContainer* previous = element->removeGenericData(name);
        if (previous != nullptr) {
            previous->destroyMe();
            delete previous;
        }
    }
    return element;
}

std::string utf8(const QbString& text) {
    // The converted string is a temporary that ends with this statement, so its text is copied
    // out.
    return std::string(static_cast<const char*>(QbCharString(text)));
}
}  // namespace

// The old container is dropped while the base's argument is evaluated, before the base constructor
// sees the same name.
KxLGInfo::KxLGInfo(KxElement* owner, const QbString& name)
    : KxGenericDataContainer(dropPreviousContainer(owner, name), name) {}

KxMetaMgr* KxLGInfo::getMetaMgr() const {
    return getElement() != nullptr ? getElement()->getMetaMgr() : nullptr;
}

KxDocServices* KxLGInfo::getDocument() const {
    KxMetaMgr* meta = getMetaMgr();
    return meta != nullptr ? meta->getDoc() : nullptr;
}

KxLGWidget::KxLGWidget(KxElement* owner, const QbString& name) : KxLGInfo(owner, name) {}

// One unit larger than the widget on each side: location 10, 20 with size 30, 40 gives 9, 19, 41,
// 61.
plat::ui::Rect KxLGWidget::getBoundingBox() const {
    return {location.x - 1, location.y - 1, location.x + size.width + 1,
            location.y + size.height + 1};
}

KxSelectableElement* KxLGWidget::getElementAtPoint(plat::ui::Point point) const {
    if (!getBoundingBox().contains(point)) return nullptr;
    return dynamic_cast<KxSelectableElement*>(getElement());
}

QbString KxLGWidget::getElementName() const {
    return getElement() != nullptr ? getElement()->getName() : QbString();
}

// Returns the name unchanged if it is narrower than maxWidth; otherwise shortens it from the end
// and adds dots until it is. The dots may be left alone, and if even they are too wide the result
// is empty, with truncated still true.
QbString KxLGWidget::fitName(plat::ui::Canvas& dc, plat::ui::FontId font, const QbString& name,
                             int32_t maxWidth, bool& truncated) {
    truncated = false;
    if (dc.textExtent(font, utf8(name)).width < maxWidth) return name;
    truncated = true;
    std::string copy = utf8(name);
    std::string shown;
    do {
        if (copy.empty()) return QbString();
        copy.pop_back();
        shown = copy + "...";
    } while (dc.textExtent(font, shown).width >= maxWidth);
    return QbString(shown.c_str());
}

void KxLGWidget::drawName(plat::ui::Canvas& dc, plat::ui::Point at, int32_t maxWidth,
                          plat::ui::Colour colour, int32_t pointSize, int32_t weight) const {
    plat::ui::FontDesc desc;
    desc.face = "";  // the system's sans-serif face
    desc.height = -(dc.dpiY() * pointSize / 72);
    desc.bold = weight >= 700;
    const plat::ui::FontId font = dc.font(desc);
    nameIsTruncated = false;
    QbString name = getElementName();
    // An unnamed element shows string resource 1 instead.
    if (name.getLength() == 0) name = kxlg::loadString(1);
    bool truncated = false;
    const QbString shown = fitName(dc, font, name, maxWidth, truncated);
    nameIsTruncated = truncated;
    if (shown.getLength() == 0) return;
    dc.text(font, at, utf8(shown), colour, plat::ui::TextAnchor::Baseline);
}

void KxLGWidget::drawBitmap(plat::ui::Canvas& dc, plat::ui::Point at, int32_t bitmapId,
                            int32_t maskId) {
    const QbString module(kxlg::moduleName);
    auto image = KxResourceMgr::LoadBitmapA(module, static_cast<unsigned int>(bitmapId));
    auto mask = KxResourceMgr::LoadBitmapA(module, static_cast<unsigned int>(maskId));
    // Image and mask are needed together; if either fails to load, nothing is drawn.
    if (image == nullptr || mask == nullptr) return;
    dc.maskedImage(*image, *mask, at);
}

// KxLGTopLevel::setEffectAsset looks rows up under this same name. As the name is shared, a new
// row on an element replaces its previous one.
KxLGRow::KxLGRow(KxSelectableElement* owner) : KxLGWidget(owner, QbString("Row")) {}
