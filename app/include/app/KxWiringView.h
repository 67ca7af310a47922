#pragma once
// The window of a document's wiring view: it owns the link graph's root,
// keeps the rows and sequences in step with the managers' notifications,
// turns the pointer into selections and the graph's gestures, scrolls (also
// by itself while a drag leaves the window), shows the tool tip and the
// context menu, and brings the selected element's row into view. Painting
// and the pointer go through a drawn surface that fills the client area;
// the scroll bars appear when the graph is larger.

#include <basics/QbCallbackObj.h>
#include <linkgraph/KxLGHost.h>
#include <platformui/Canvas.h>
#include <platformui/Controls.h>
#include <platformui/Document.h>

#include <functional>
#include <memory>
#include <string>

class KxDoc;
class KxEffect;
class KxLGRowList;
class KxLGTopLevel;
class KxSelectionMgr;
class KxMetaMgr;
class KxSelectableElement;
class KxTooltip;

class KxWiringView : public plat::ui::ScrollView, public KxLGHost {
public:
    static constexpr int scrollTimerPeriod = 50;
    static constexpr int lineStep = 10;
    static constexpr int tipDuration = 3000;
    static constexpr int nameDelay = 1000;
    static constexpr int problemDelay = 250;

    // `busy` answers whether the document is in a bulk change (opening a
    // file, pasting); null for never.
    KxWiringView(KxMetaMgr* metaMgr, plat::ui::ControlId id, std::function<bool()> busy = {});
    ~KxWiringView() override;

    // Puts the view in the table of the child frame's panes.
    static void registerView();
    // The view made for a document's pane.
    static std::unique_ptr<plat::ui::Window> makeFor(KxDoc& doc, int paneId);

    virtual void setLayoutDirty(bool on) { layoutRequested = on; }
    void setSizeDirty() override { graphChanged = true; }
    // Lays the graph out when both a layout was asked for and the graph changed.
    virtual void updateLayout(bool redraw);
    virtual void scrollToElement(KxSelectableElement* element);
    virtual void invalidateElement(KxSelectableElement* element);
    void onInitialUpdate();

    KxLGTopLevel* getTopLevel() const { return graph.get(); }
    KxTooltip* getToolTip() const { return tip; }
    plat::ui::Size getTotalSize() const { return totalSize; }
    // The client area without the scroll bars.
    plat::ui::Size getClientSize() const;
    bool isGestureArmed() const { return gestureArmed; }
    bool isButtonDown() const { return buttonDown; }
    bool wasProblemReported() const { return problemReported; }
    int getTimerId() const { return timerId; }
    void setScrollToSelection(bool on) { scrollToSelection = on; }

    // What the tool tip says for a point of the graph, and after how long.
    struct Tip {
        std::string text;
        int delay = nameDelay;
    };
    Tip tipAt(plat::ui::Point graphPoint) const;
    // The context menu's resource for the selection (0 when none is shown).
    int contextMenuId() const;

    // ---- KxLGHost ----
    void setLayoutDirty() override { setLayoutDirty(true); }
    void updateLayout() override { updateLayout(true); }
    plat::ui::Point getScrollOrigin() const override { return scrollPosition(); }
    void setCapture(bool on) override;
    void setCursor(unsigned int cursorId) override;
    using plat::ui::Window::setCursor;
    void revealElement(KxSelectableElement* element) override { invalidateElement(element); }
    plat::ui::Window* getWindow() const override;
    plat::ui::Canvas* getFeedbackCanvas() override { return &feedback; }
    plat::ui::Rect getClientRect() const override;

protected:
    void onSize(plat::ui::Size size) override;
    void onPaint(plat::ui::Canvas& canvas) override;
    bool onMouse(const plat::ui::MouseEvent& event) override;
    bool onKey(const plat::ui::KeyEvent& event) override;
    void onTimer(int id) override;
    void onScroll(plat::ui::Orientation o, plat::ui::Scroll code, int pos,
                  plat::ui::Window* bar) override;
    void onContextMenu(plat::ui::Point screen) override;

private:
    class Surface;

    void subscribe();
    void unsubscribe();
    void commandCompleted(void* callData);
    void selectionChanged(void* callData);
    void effectAdded(void* callData);
    void effectDeleted(void* callData);
    void effectAssetChanged(void* callData);
    void wireAdded(void* callData);
    void wireDeleted(void* callData);
    void assetAdded(void* callData);
    void assetDeleted(void* callData);
    void elementChanged(void* callData);
    void checkEffectLists();
    // The notifications reach the view's handlers through these.
    template <void (KxWiringView::*handler)(void*)>
    static void relay(QbCallbackObj*, void* self, void* callData) {
        (static_cast<KxWiringView*>(self)->*handler)(callData);
    }
    // Every subscription of the view, for taking them back.
    void forEachSubscription(void (*each)(QbCallbackObj* sender, const QbCallbackID& id,
                                          QbCallbackObj::Function f, void* self));
    // Gives an effect its widgets and its place; `isNew` for one just added.
    void adoptEffect(KxEffect* effect, bool isNew);
    void adoptSequence(KxEffect* effect, bool isNew);
    // The top group's row list, made when missing; null without a top group.
    KxLGRowList* rootRowList();
    KxSelectionMgr* selection() const;
    KxSelectableElement* firstSelected() const;

    void press(const plat::ui::MouseEvent& event);
    void rightPress(const plat::ui::MouseEvent& event);
    void release(const plat::ui::MouseEvent& event);
    void autoScroll();
    // Moves the scroll position, clamped; answers the change.
    plat::ui::Point scrollBy(int dx, int dy);
    void setScroll(plat::ui::Point to);
    void layoutChildren();
    void updateTip(plat::ui::Point client);
    plat::ui::Point toGraph(plat::ui::Point client) const;

    KxMetaMgr* meta;
    std::function<bool()> isBusy;
    std::unique_ptr<KxLGTopLevel> graph;
    plat::ui::Size totalSize{1, 1};
    bool layoutRequested = false;
    bool graphChanged = true;
    bool buttonDown = false;
    bool gestureArmed = false;
    int timerId = 0;
    bool scrollToSelection = true;
    bool problemReported = false;
    KxTooltip* tip = nullptr;  // a child
    Surface* surface = nullptr;
    plat::ui::ScrollBar* hBar = nullptr;
    plat::ui::ScrollBar* vBar = nullptr;
    // The gestures' marks, painted over the graph until toggled off.
    plat::ui::RecordingCanvas feedback;
    plat::ui::Point lastPointer{0, 0};
    QbCallbackObj* cmdMgr = nullptr;
    QbCallbackObj* selectionMgr = nullptr;
    QbCallbackObj* effectMgr = nullptr;
    QbCallbackObj* assetMgr = nullptr;
};
