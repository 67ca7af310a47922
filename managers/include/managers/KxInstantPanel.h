#pragma once
// A small modeless pop-up that opens just below (or, without room, just
// above) a control of another dialog, typically a button that stays
// pressed while it is open, and hides when it loses activation. The colour
// and texture inspectors derive from it and fill in their controls.

#include <managers/KxCDialog.h>

namespace plat::ui {
class PushButton;
}

class KxInstantInspector : public KxCDialog {
public:
    KxInstantInspector(const QbString& module, unsigned int templateId);

    // Both need an owner and an anchor with windows; the position window
    // (the owner when null) is the one the pop-up is centred over.
    bool Create(plat::ui::Window* owner, plat::ui::PushButton* button,
                plat::ui::Window* positionWindow);
    bool Create(plat::ui::Window* owner, const plat::ui::Window* anchor,
                plat::ui::Window* positionWindow);
    using KxCDialog::Create;

    // False without its window; else the derived class's answer.
    bool ShowInspector();
    void HideInspector();
    void setAutoHide(bool on) { autoHide_ = on; }
    void setAutoButtonUp(bool on) { autoButtonUp_ = on; }
    void setClosedCallback(void (*callback)(void*), void* data) {
        closed_ = callback;
        closedData_ = data;
    }
    // The anchor in the position window's client coordinates.
    plat::ui::Rect anchorRect() const { return anchor_; }

protected:
    // Loads the controls before the pop-up shows.
    virtual bool OnShowInspector() = 0;
    plat::ui::Window* getOwnerDialog() const { return position_; }
    void onActivate(bool active) override;

private:
    bool createAt(plat::ui::Window* owner, const plat::ui::Window* anchor,
                  plat::ui::Window* positionWindow);

    unsigned int templateId_;
    plat::ui::Window* position_ = nullptr;
    plat::ui::Rect anchor_;
    plat::ui::PushButton* button_ = nullptr;
    bool autoHide_ = true, autoButtonUp_ = true;
    void (*closed_)(void*) = nullptr;
    void* closedData_ = nullptr;
};

// A window's rectangle on the screen (top-level rectangles are on it).
plat::ui::Rect kxScreenRect(const plat::ui::Window& window);
