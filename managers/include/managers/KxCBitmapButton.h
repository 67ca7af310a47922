#pragma once
// Push buttons that take their images from a module's resources:
// KxCBitmapButton shows a normal and a pressed bitmap whose greys follow the
// system's button colours (the bars' close button); KxCBitmapButtonX draws
// an icon or bitmap and its text where it is told, with an optional colour
// tab and the default-button frame.

#include <basics/QbString.h>
#include <platformui/Controls.h>
#include <platformui/Image.h>

#include <memory>

class KxCBitmapButton : public plat::ui::PushButton {
public:
    explicit KxCBitmapButton(const QbString& module, plat::ui::ControlId id = 0);

    // False, changing nothing, when the normal bitmap is missing; a missing
    // pressed bitmap leaves only the normal one.
    bool loadSchemeBitmaps(unsigned int normalId, unsigned int selectedId);
    const plat::ui::Image* normalBitmap() const { return normal_.get(); }
    const plat::ui::Image* selectedBitmap() const { return selected_.get(); }

protected:
    void onDrawItem(plat::ui::Canvas& canvas, const plat::ui::ItemState& state) override;

private:
    QbString module_;
    std::unique_ptr<plat::ui::Image> normal_, selected_;
};

class KxCBitmapButtonX : public plat::ui::PushButton {
public:
    explicit KxCBitmapButtonX(const QbString& module, plat::ui::ControlId id = 0);

    // Each answers false, changing nothing, when the resource is missing.
    bool SetIcon(unsigned int id, int width, int height);
    bool SetBitmap(unsigned int id, int width, int height);
    // Pixels of the colour `transparent` take the button face (normal) or
    // white (disabled).
    bool SetBitmap(unsigned int id, int width, int height, plat::ui::Colour transparent);
    bool HasImage() const { return icon_ || normal_; }

    void SetColorTab(plat::ui::Colour colour);
    // Makes it the default button of its dialog.
    void SetDefaultButton(bool on);
    void SetImageLeftAligned(bool on);
    void SetImageOffset(int offset);
    // -1 on an axis centres the image on that axis.
    void SetImagePos(int x, int y);
    void SetTextOffset(int offset);
    void SetTextPos(int x, int y);

protected:
    void onDrawItem(plat::ui::Canvas& canvas, const plat::ui::ItemState& state) override;

private:
    bool setBitmap(unsigned int id, int width, int height, const plat::ui::Colour* transparent);

    QbString module_;
    bool imageLeft_ = true, imageOffsetMode_ = true, textOffsetMode_ = true;
    int imageOffset_ = 4, imageX_ = 0, imageY_ = 0;
    int textOffset_ = 8, textX_ = 0, textY_ = 0;
    std::unique_ptr<plat::ui::Image> icon_, normal_, disabled_;
    int imageWidth_ = 0, imageHeight_ = 0;
    bool colourTab_ = false;
    plat::ui::Colour tabColour_ = 0;
    bool hadFocus_ = false;
};
