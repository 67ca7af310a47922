/*
 * Two owner-drawn push buttons that take their pictures from the resources of a named module.
 * Loading prepares finished images and stores them; onDrawItem then just picks one and places it,
 * so pixel work happens at load time and not while painting. The first button shows its bitmaps at
 * their own size, with greys mapped to the system colours. The second scales an icon or a bitmap,
 * remembers the resulting size and works out image and text positions on each paint. Setters
 * change stored state and call invalidate, so the new look appears with the next paint.
 */
#include <managers/KxCBitmapButton.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Backend.h>
#include <platformui/Canvas.h>

#include <algorithm>

namespace {
plat::ui::Colour buttonColour(int index) {
    return plat::ui::Backend::current().screen().systemColour(index);
}

// The classic greys of button bitmaps take the current scheme's colours.
std::unique_ptr<plat::ui::Image> mapSchemeGreys(std::unique_ptr<plat::ui::Image> image) {
    // Null passes straight through, so callers can hand over the result of a failed load without
    // testing it first.
    if (!image) return image;
    const plat::ui::Colour face = buttonColour(plat::ui::sys::BtnFace),
                           shadow = buttonColour(plat::ui::sys::BtnShadow);
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            // The top byte is kept apart from the colour: comparisons ignore it and a recoloured
            // pixel gets it back unchanged.
            const plat::ui::Colour c = image->pixel(x, y), rgb = c & 0xFFFFFFu,
                                   alpha = c & ~0xFFFFFFu;
            if (rgb == plat::ui::rgb(192, 192, 192))
                image->setPixel(x, y, alpha | (face & 0xFFFFFFu));
            // This tests the colour read before the first replacement. A face colour that happens
            // to be the 128 grey is therefore not turned into the shadow colour in a second step.
            if (rgb == plat::ui::rgb(128, 128, 128))
                image->setPixel(x, y, alpha | (shadow & 0xFFFFFFu));
        }
    return image;
}

// Nearest-pixel copy at another size, one colour replaced.
std::unique_ptr<plat::ui::Image> scaledCopy(const plat::ui::Image& from, int width, int height,
                                            const plat::ui::Colour* key, plat::ui::Colour with) {
    // A width or height of zero or less means the source's own, decided for each axis separately,
    // so one axis can be stretched alone.
    if (width <= 0) width = from.width();
    if (height <= 0) height = from.height();
    auto out = std::make_unique<plat::ui::Image>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer division maps the target pixel back to the source. Going from 16 to 32 wide,
            // x = 31 reads column 31 * 16 / 32 = 15, the last one, so the index stays inside the
            // source.
            plat::ui::Colour c = from.pixel(x * from.width() / width, y * from.height() / height);
            if (key && (c & 0xFFFFFFu) == (*key & 0xFFFFFFu))
                c = (c & ~0xFFFFFFu) | (with & 0xFFFFFFu);
            out->setPixel(x, y, c);
        }
    return out;
}

// Image and text positions on one axis: -1 centres in the client extent.
int centredOr(int position, int client, int extent) {
    // A client of 100 and an extent of 33 give 67 >> 1 = 33. An extent larger than the client
    // gives a negative start, so the overhang is shared by both sides. As -1 is the marker, it
    // can't be used as a real coordinate.
    return position == -1 ? (client - extent) >> 1 : position;
}

constexpr plat::ui::Colour kNoKey = 0xFFFFFFFFu;
}  // namespace

KxCBitmapButton::KxCBitmapButton(const QbString& module, plat::ui::ControlId id)
    : PushButton(id), module_(module) {
    setOwnerDraw(true);
}

bool KxCBitmapButton::loadSchemeBitmaps(unsigned int normalId, unsigned int selectedId) {
    // The normal bitmap is loaded into a local first, so a failure returns with both earlier
    // images still in place.
    auto normal = mapSchemeGreys(KxResourceMgr::LoadBitmapA(module_, normalId));
    if (!normal) return false;
    normal_ = std::move(normal);
    // A missing selected bitmap is not a failure. selected_ becomes null and onDrawItem shows the
    // normal picture in the pressed state too.
    selected_ = mapSchemeGreys(KxResourceMgr::LoadBitmapA(module_, selectedId));
    invalidate();
    return true;
}

void KxCBitmapButton::onDrawItem(plat::ui::Canvas& canvas, const plat::ui::ItemState& state) {
    // With no image loaded the button still draws a standard face, pressed or raised.
    const plat::ui::Image* image = state.selected && selected_ ? selected_.get() : normal_.get();
    if (image)
        canvas.keyedImage(*image, {state.rect.left, state.rect.top}, kNoKey);
    else
        canvas.buttonFace(state.rect, state.selected);
}

KxCBitmapButtonX::KxCBitmapButtonX(const QbString& module, plat::ui::ControlId id)
    : PushButton(id), module_(module) {
    setOwnerDraw(true);
}

bool KxCBitmapButtonX::SetIcon(unsigned int id, int width, int height) {
    const plat::ui::ImageEntry* entry = KxResourceMgr::LoadIconA(module_, id);
    std::unique_ptr<plat::ui::Image> icon = entry ? plat::ui::Image::readPng(entry->file) : nullptr;
    if (!icon) return false;
    // icon_ is replaced after the file has been decoded, so a failed call keeps the current
    // picture.
    icon_ = scaledCopy(*icon, width, height, nullptr, 0);
    // The size is read from the copy and not from the arguments, which may be zero to ask for the
    // source's size.
    imageWidth_ = icon_->width();
    imageHeight_ = icon_->height();
    // The icon takes over from the bitmap. disabled_ can stay, because onDrawItem looks at icon_
    // first and setBitmap refills both bitmaps together.
    normal_.reset();
    invalidate();
    return true;
}

bool KxCBitmapButtonX::SetBitmap(unsigned int id, int width, int height) {
    return setBitmap(id, width, height, nullptr);
}

bool KxCBitmapButtonX::SetBitmap(unsigned int id, int width, int height,
                                 plat::ui::Colour transparent) {
    return setBitmap(id, width, height, &transparent);
}

bool KxCBitmapButtonX::setBitmap(unsigned int id, int width, int height,
                                 const plat::ui::Colour* transparent) {
    std::unique_ptr<plat::ui::Image> bitmap = KxResourceMgr::LoadBitmapA(module_, id);
    if (!bitmap) return false;
    // Transparency is settled here by painting the key colour over: with the button face for the
    // normal copy, with white for the disabled one. A null key leaves the two copies alike.
    normal_ = scaledCopy(*bitmap, width, height, transparent, buttonColour(plat::ui::sys::BtnFace));
    disabled_ = scaledCopy(*bitmap, width, height, transparent, plat::ui::rgb(255, 255, 255));
    imageWidth_ = normal_->width();
    imageHeight_ = normal_->height();
    // The icon has to go, since onDrawItem prefers it and would never show the new bitmap.
    icon_.reset();
    invalidate();
    return true;
}

void KxCBitmapButtonX::SetColorTab(plat::ui::Colour colour) {
    colourTab_ = true;
    tabColour_ = colour;
    invalidate();
}

void KxCBitmapButtonX::SetDefaultButton(bool on) {
    // The default mark is cleared on push buttons directly under the same parent. That loop can
    // reach this button as well, so its own setDefault must come after it.
    if (on && parent())
        for (plat::ui::Window* sibling : parent()->children())
            if (auto* button = dynamic_cast<plat::ui::PushButton*>(sibling))
                button->setDefault(false);
    setDefault(on);
    invalidate();
}

void KxCBitmapButtonX::SetImageLeftAligned(bool on) {
    // Takes effect in the offset modes alone, where it picks the edge that image and text are
    // measured from.
    imageLeft_ = on;
    invalidate();
}

void KxCBitmapButtonX::SetImageOffset(int offset) {
    // Offset mode measures from the left or right edge and centres vertically. SetImagePos
    // switches back to coordinates, so the later of the two calls decides.
    imageOffsetMode_ = true;
    imageOffset_ = offset;
    invalidate();
}

void KxCBitmapButtonX::SetImagePos(int x, int y) {
    imageOffsetMode_ = false;
    imageX_ = x;
    imageY_ = y;
    invalidate();
}

void KxCBitmapButtonX::SetTextOffset(int offset) {
    // The text has its own mode, independent of the image's, and its offset is counted from the
    // far side of the image.
    textOffsetMode_ = true;
    textOffset_ = offset;
    invalidate();
}

void KxCBitmapButtonX::SetTextPos(int x, int y) {
    textOffsetMode_ = false;
    textX_ = x;
    textY_ = y;
    invalidate();
}

void KxCBitmapButtonX::onDrawItem(plat::ui::Canvas& canvas, const plat::ui::ItemState& state) {
    const plat::ui::Rect client = state.rect;
    // A pressed button moves its tab, image and text one pixel right and down.
    const int shift = state.selected ? 1 : 0;
    plat::ui::Rect r = client;
    // A default button gives its outermost pixel to the black outline, so the face shrinks by one
    // on each side.
    if (state.isDefault) r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};

    if (!state.focusOnly) {
        if (state.isDefault)
            canvas.rectangle(client, plat::ui::Pen{plat::ui::Pen::Solid, 0, 1},
                             plat::ui::Brush{plat::ui::Brush::Hollow, 0, 0});
        canvas.buttonFace(r, state.selected);
        if (colourTab_) {
            const plat::ui::Pen pen{plat::ui::Pen::Solid, tabColour_, 1};
            const int x = r.left + shift + 1, y = r.top + shift + 1;
            // The rows shorten by one pixel each, from x to x + 7 at the top down to a line that
            // starts and ends at x, which fills a triangle in the upper left corner.
            for (int row = 0; row < 8; ++row)
                canvas.line({x, y + row}, {x + 7 - row, y + row}, pen);
        }
    }

    // An icon has no separate disabled picture and is drawn the same in both states.
    const plat::ui::Image* image =
        icon_ ? icon_.get() : (state.disabled ? disabled_.get() : normal_.get());
    if (image) {
        int x = 0, y = 0;
        if (imageOffsetMode_) {
            // With a right edge of 100, an offset of 4 and an image 16 wide, the right-aligned
            // image starts at 80.
            x = imageLeft_ ? r.left + imageOffset_ : r.right - imageOffset_ - imageWidth_;
            y = centredOr(-1, client.height(), imageHeight_);
        } else {
            x = centredOr(imageX_, client.width(), imageWidth_);
            y = centredOr(imageY_, client.height(), imageHeight_);
        }
        canvas.keyedImage(*image, {x + shift, y + shift}, kNoKey);
    }

    if (!text().empty()) {
        const plat::ui::FontId font = canvas.font(dialogFont());
        const plat::ui::Size extent = canvas.textExtent(font, text());
        int x = 0, y = 0;
        if (textOffsetMode_) {
            // The text clears the image: an image offset of 4, a width of 16 and a text offset of
            // 6 put it 26 pixels from the edge.
            const int gap = textOffset_ + imageWidth_ + imageOffset_;
            x = imageLeft_ ? r.left + gap : r.right - extent.width - gap;
            y = centredOr(-1, client.height(), extent.height) - 1;
        } else {
            x = centredOr(textX_, client.width(), extent.width);
            y = centredOr(textY_, client.height(), extent.height);
            // Centred text sits one pixel higher, as in offset mode, while an explicit textY_ is
            // used as given.
            if (textY_ == -1) --y;
        }
        const plat::ui::Colour colour = state.disabled ? buttonColour(plat::ui::sys::BtnShadow)
                                                       : buttonColour(plat::ui::sys::BtnText);
        canvas.text(font, {x + shift, y + shift}, text(), colour, plat::ui::TextAnchor::TopLeft);
    }

    // The focus frame inverts, so a frame drawn last time is drawn again to go.
    if (!state.disabled && (state.focus || hadFocus_)) {
        // The inset is a quarter of the shorter side but at most 3, so a face 8 pixels high gets 2
        // and small buttons keep room for the frame.
        const int inset = std::min(std::min(r.width(), r.height()) / 4, 3);
        canvas.rectangle({r.left + inset, r.top + inset, r.right - inset, r.bottom - inset},
                         plat::ui::Pen{plat::ui::Pen::Dot, 0, 1},
                         plat::ui::Brush{plat::ui::Brush::Hollow, 0, 0});
    }
    // Stored after the test above, which needs the value from the previous paint.
    hadFocus_ = state.focus;
}
