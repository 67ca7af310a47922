#pragma once
// The base of the docking inspector bars of the program and its plug-ins:
// a bar made from a dialog template of its module that draws its own
// gripper and a small close button, making room for them around the one
// control it hosts while docked, and giving the room back when it floats.

#include <basics/QbString.h>
#include <managers/KxCDialog.h>
#include <platformui/DockPane.h>

#include <memory>

// Where the decorations go; sizes in pixels of the bar's client area.
struct KxDialogBarLayout {
    int marginX = 0, marginY = 0;
    plat::ui::Rect gripper;  // empty while floating
    bool closeShown = false;
    plat::ui::Point close;
    plat::ui::Size bar;     // the bar's new size
    plat::ui::Rect item;    // the hosted item's new place
    bool moveItem = false;  // false: bar and item keep their places
};

// Docked, a hosted item gets 13 pixels more room on the gripper's side;
// floating gives back the saved sizes.
KxDialogBarLayout kxDialogBarLayout(bool floating, bool horizontal, plat::ui::Size current,
                                    bool hosted, plat::ui::Size savedBar, plat::ui::Rect savedItem);

class KxCDialogBar : public plat::ui::DockPane {
public:
    static constexpr plat::ui::ControlId kCloseButton = 99;
    static constexpr int kCloseSize = 12;

    KxCDialogBar(const QbString& module, unsigned int templateId, unsigned int titleId);
    ~KxCDialogBar() override;

    // False when the bar exists already, the parent has no window or the
    // template is missing.
    bool Create(plat::ui::Window* parent);
    // The one control the bar resizes around (a control of the bar's
    // dialog); false without both windows.
    bool SetDlgItem(plat::ui::Window* item);
    void showDialogBar();
    void hideDialogBar();

    KxCDialog& content() { return *content_; }
    const KxDialogBarLayout& decorations() const { return layout_; }

protected:
    void onDockChanged() override { layoutDecorations(); }
    bool onCommand(plat::ui::ControlId id, int code) override;
    void onClose() override { hideDialogBar(); }
    void onPaint(plat::ui::Canvas& canvas) override;

private:
    void layoutDecorations();

    QbString module_;
    unsigned int templateId_, titleId_;
    std::unique_ptr<KxCDialog> content_;
    KxDialogBarLayout layout_;
    bool created_ = false, inLayout_ = false, barSaved_ = false;
    plat::ui::Size savedBar_;
    plat::ui::Window* item_ = nullptr;
    plat::ui::Rect savedItem_;
};
