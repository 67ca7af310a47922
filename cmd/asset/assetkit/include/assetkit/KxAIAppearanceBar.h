#pragma once
// The appearance inspector bar: a docking bar of the main window whose one
// page is the appearance inspector window, made the first time the bar is
// opened. The document's properties manager drives it through the virtual
// operations below.

#include <basics/QbLinkedListOf.h>
#include <managers/KxCDialogBar.h>

#include <functional>
#include <memory>

class KxAppearanceInspector;
class KxDynamicDlgItem;
class KxMetaMgr;
class KxSelectableElement;

class KxAIInspector : public KxCDialogBar {
public:
    static constexpr unsigned int kTemplate = 164;
    static constexpr unsigned int kTitle = 18;
    static constexpr plat::ui::ControlId kPageHost = 367;
    static constexpr unsigned int kPageTemplate = 168;

    KxAIInspector();
    ~KxAIInspector() override;

    // The bar's window in `parent`; then the page host takes control 367.
    virtual bool Create(plat::ui::Window* parent);

    // The inspector window exists and the bar is shown.
    bool isOpen() const;
    virtual bool isActive() const;
    // True while there is no inspector window to call back.
    virtual bool ignoringCallbacks() const;
    void open();
    virtual void close() { hideDialogBar(); }
    void showDialogBar();
    void hideDialogBar();
    // Inspects the active document's selection (nothing without one).
    void activate();
    virtual void activate(KxMetaMgr* meta, const QbLinkedListOf<KxSelectableElement*>& elements);
    void deactivate();
    // `isOpenNow`: what isOpen answered the caller.
    void toggle(bool isOpenNow);
    virtual void redrawIfDirty();

    KxAppearanceInspector* getInspector() const { return inspector.get(); }

    static void setDirty(int flag) { mygDirtyFlag = flag; }
    static int isDirty() { return mygDirtyFlag; }
    // Refreshes the properties of every document after the bar was shown
    // or hidden (the shell sets it).
    static inline std::function<void()> refreshHook;

protected:
    bool onCommand(plat::ui::ControlId id, int code) override;
    void onClose() override { hideDialogBar(); }

private:
    void refreshVisibility();

    std::unique_ptr<KxDynamicDlgItem> pageHost;
    std::unique_ptr<KxAppearanceInspector> inspector;

    static int mygDirtyFlag;
};
