#pragma once
// The document window's 3D editing viewer: the camera the authoring tools
// turn and move, zoom levels, the view basis the camera may turn within,
// undoable view changes, the camera tool gestures, keys and the two scroll
// bars that turn or move the camera.

#include <scenecomp/ZvMultiViewer.h>
#include <view/KxSetViewCmd.h>

#include <platformui/Controls.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KxCmdMgr;
namespace plat::ui {
class Cursor;
class MainWindow;
}  // namespace plat::ui

// What the viewer needs of its document.
class KxViewerDocument {
public:
    virtual ~KxViewerDocument() = default;
    virtual KxMetaMgr* getMetaMgr() = 0;
    virtual KxCmdMgr* getCmdMgr() = 0;
    // The zoom table: the level of a field of view, the field of view of a
    // level (clamped to 0..16; 8 is 100 %) and the nearest level's.
    virtual int getZoomIndex(float fieldOfView) = 0;
    virtual float getZoomFieldOfView(int index) = 0;
    virtual float snapFieldOfView(float fieldOfView) = 0;
    // The page's default viewpoint; false when it has none.
    virtual bool getDefaultViewpoint(SbVec3f& position, SbRotation& orientation,
                                     float& fieldOfView) = 0;
    virtual void doCommand(int command) = 0;
    virtual void keyUp(int key) {}
};

class KxTarnelViewer : public ZvMultiViewer, public KxViewCmdTarget {
public:
    enum Mode { MODE_NONE = 0, MODE_ZOOM = 2, MODE_LOOK = 3, MODE_PAN = 5 };
    enum { DELETE_COMMAND = 15041 };
    static constexpr float kMaxTurn = 0.698f;

    explicit KxTarnelViewer(KxViewerDocument* doc = nullptr, bool scrollTurns = true);
    ~KxTarnelViewer() override;

    // ---- camera ----
    virtual SbVec3f& getViewDirection(SbVec3f& out) const;
    virtual SbVec3f& getCameraPosition(SbVec3f& out) const;
    virtual SbVec3f& getUpVector(SbVec3f& out) const;
    virtual SbRotation& getCameraOrientation(SbRotation& out) const;
    virtual float getFocalDistance() const;
    virtual float getFieldOfView() const;
    virtual float getPageViewDistance() const;
    virtual SbVec2s getWindowSize() const { return getSize(); }
    virtual void zoomStepAtPoint();
    virtual void setFieldOfView(float fieldOfView);
    // left, top, right, bottom in window pixels.
    virtual void zoomToRect(const int rect[4]);
    virtual void centerOnPoint(const SbVec2s& target);
    virtual void setCameraPosition(const SbVec3f& position);
    virtual void setCameraOrientation(const SbRotation& orientation);
    virtual void setCamera(const SbVec3f& position, const SbRotation& orientation,
                           float focalDistance, float fieldOfView);
    virtual void resetToPageViewpoint();
    virtual bool levelCamera();
    virtual void getViewAngles(float& pitch, float& yaw) const;
    virtual void resetToFrontView();
    virtual void setCameraFromViewpoint(const SbVec3f* position, const SbRotation* orientation,
                                        const float* fieldOfView);

    // ---- view basis ----
    virtual void setViewBasis(const SbVec3f& up, const SbVec3f& direction, const SbVec3f& origin,
                              float fieldOfView, int id);
    virtual void applyViewBasis(const SbVec3f& up, const SbVec3f& direction, const SbVec3f& origin,
                                float fieldOfView, int id);
    virtual void getViewBasis(SbVec3f& up, SbVec3f& direction, SbVec3f& origin, float& fieldOfView,
                              int& id) const;
    virtual int getBasisId() const { return basisId; }
    virtual void reapplyViewBasis();
    virtual bool isFrontBasis() const { return basisId == 2; }

    // ---- view changes ----
    virtual void recordViewStart(int which);
    virtual void recordBasisStart(int which);
    virtual void endViewChange(bool chained);
    virtual KxSetViewCmd* getViewChangeCmd() const { return pending.get(); }
    virtual void setViewChangeCmd(KxSetViewCmd* cmd) { pending.reset(cmd); }
    void restoreViewState(const KxViewState& state, bool withBasis) override;

    // ---- tool modes, gestures and keys ----
    // The mode, the cursor shown in it (0: the arrow; an empty module: the
    // program's own) and the cursor shown while Alt is held (0: none).
    virtual void setMode(int mode, int cursorId = 0, const std::string& cursorModule = {},
                         int altCursorId = 0);
    void restoreMode();
    int getMode() const { return mode; }
    // Whether the left button is down in the view, also while a tool of
    // the scene drags.
    bool isButtonDown() const { return buttonDown || sceneButtonDown; }
    static float getDefaultViewDistance() { return 5.0f; }
    // Window points have their origin at the bottom left.
    void buttonPress(const SbVec2s& point, bool alt);
    void pointerMove(const SbVec2s& point);
    void buttonRelease(const SbVec2s& point, bool altNow);
    // Mouse and key events for the nodes of the scene (tools, the picker)
    // while no camera mode runs; true when a node took the event. The tool
    // library installs it; an empty function removes it.
    using SceneEvents = std::function<bool(
        KxTarnelViewer& viewer, const plat::ui::MouseEvent* mouse, const plat::ui::KeyEvent* key)>;
    static void setSceneEvents(SceneEvents relay);
    // Whether tool mode is on: the camera gestures take the mouse.
    bool isToolModeActive() const { return mode != MODE_NONE; }
    // Keys by their virtual-key codes, as the document sends them; true
    // when the viewer took the key.
    enum VirtualKey {
        kKeyBack = 0x08,
        kKeyControl = 0x11,
        kKeyAlt = 0x12,
        kKeyEscape = 0x1B,
        kKeyDelete = 0x2E,
        kKeyF10 = 0x79,
        kKeyF11 = 0x7A
    };
    bool sendKeyDown(int key);
    bool sendKeyUp(int key);
    // The virtual key of a key event; 0 for keys the viewer leaves alone. A
    // modifier pressed alone arrives with only its modifier flag.
    static int virtualKeyOf(const plat::ui::KeyEvent& event);
    // The new client size; the view keeps its pixel scale.
    void resize(int width, int height);
    const SbVec3f& getOrbitCenter() const { return orbitCenter; }

    // ---- cursors ----
    static constexpr int kCursorCacheSize = 16;
    // Makes the cursor of `id` in `module` current, loading it into the
    // cache when it is not there.
    void setCursor(int id, const std::string& module);
    int getCursorId() const { return cursorId; }
    int getAltCursorId() const { return altCursorId; }
    // (id, module) of every cached cursor, in cache order.
    std::vector<std::pair<int, std::string>> cachedCursors() const;
    // The primary cursor and module the last setMode gave (program-wide).
    static int getPrimaryCursorId();
    static const std::string& getCursorModule();

    // ---- context menu ----
    struct MenuEntry {
        int id = 0;
        std::string text;
        bool enabled = false;
        int checked = 0;
        bool separator = false;
    };
    // The context menu's resource for the selection (105, 111, 112 or 115),
    // 0 when the last selection change gives none.
    int contextMenuId() const;
    // The items of the menu's first pop-up with their state along `frame`'s
    // command route; nested pop-ups are walked through.
    static std::vector<MenuEntry> contextMenuEntries(int menuId, const plat::ui::MainWindow& frame);

    // ---- scroll bars (thumbs 0..99) ----
    bool getScrollTurns() const { return scrollTurns; }
    void setScrollTurns(bool on) { scrollTurns = on; }
    // Between turning and moving; the camera goes back to the page view.
    void toggleScrollTurns();
    void scrollStep(int dx, int dy);
    void trackScrollThumb(int position, bool horizontal);
    void updateScrollThumbs();
    int getThumb(bool horizontal) const { return horizontal ? hThumb : vThumb; }
    // A press on a bar opens a view change from the window centre; the
    // thumb-position and end-scroll codes close it.
    void scrollBarPressed();
    void onScrollBar(plat::ui::Scroll code, int position, bool horizontal);

    // The right button's menu at a screen point, for the selection; the
    // chosen command goes along the main frame's route.
    void onContextMenu(plat::ui::Point screen) override;

    // ---- the window: bars 120 and 129 and the corner, hidden at first ----
    enum { VERTICAL_BAR_ID = 120, HORIZONTAL_BAR_ID = 129 };
    bool scrollBarsShown() const;
    void showScrollBars(bool on);
    plat::ui::ScrollBar* getScrollBar(bool horizontal) const { return horizontal ? hBar : vBar; }
    plat::ui::Window* getScrollCorner() const { return corner; }
    // The zoom rectangle drawn over the frame while a zoom drag runs.
    const std::optional<plat::ui::Feedback>& getRubberBand() const { return rubberBand; }

protected:
    bool onKey(const plat::ui::KeyEvent& event) override;
    // Keys reaching the viewer pass the program's key filter first.
    bool preTranslateKey(const plat::ui::KeyEvent& event) override;
    void onSize(plat::ui::Size size) override;
    void onPaint(plat::ui::Canvas& canvas) override;
    bool onMouse(const plat::ui::MouseEvent& event) override;
    void onScroll(plat::ui::Orientation orientation, plat::ui::Scroll code, int position,
                  plat::ui::Window* bar) override;

private:
    struct CachedCursor {
        int id = 0;
        std::string module;
        const plat::ui::Cursor* cursor = nullptr;  // null: could not be loaded
    };
    CachedCursor& loadCursor(int id, const std::string& module);
    KxMetaMgr* metaMgr() const { return doc != nullptr ? doc->getMetaMgr() : nullptr; }
    void createScrollBars();
    void placeScrollBars(int width, int height);
    void syncScrollBars();
    SbVec2s toolkitPoint(plat::ui::Point point) const;
    bool sceneEvent(const plat::ui::MouseEvent* mouse, const plat::ui::KeyEvent* key);
    void eraseRubberBand();
    void drawRubberBand();
    void pickOrbitCenter(const SbVec2s& point);
    void mapPressPointToBasis();
    bool openViewChange(int which);
    void setFocalQuietly(float distance);
    void setOrientationFromAngles(float pitch, float yaw);
    int thumbFor(bool horizontal) const;
    SbVec3f scrollAxis(bool horizontal) const;
    SbRotation rayTurn(const SbVec2f& from, const SbVec2f& to) const;

    KxViewerDocument* doc;
    SbVec3f basisUp{0, 1, 0};
    SbVec3f basisRight{1, 0, 0};
    SbRotation basisRotation = SbRotation::identity();
    SbVec3f basisOrigin{0, 0, 0};
    int basisId = 2;
    float basisFieldOfView;
    std::unique_ptr<KxSetViewCmd> pending;

    int mode = MODE_NONE;
    bool buttonDown = false;
    bool sceneButtonDown = false;
    bool altAtPress = false;
    bool scrollTurns = true;
    SbVec2s pressPoint{0, 0};
    SbVec2s lastPoint{0, 0};
    float savedFocalDistance = 5.0f;
    SbVec3f orbitCenter{0, 0, 0};
    bool hasClientSize = false;
    int hThumb = 50;
    int vThumb = 50;
    std::vector<CachedCursor> cursors;
    int cursorId = 0;
    int altCursorId = 0;
    bool altDown = false;
    plat::ui::ScrollBar* vBar = nullptr;
    plat::ui::ScrollBar* hBar = nullptr;
    plat::ui::Window* corner = nullptr;
    std::optional<plat::ui::Feedback> rubberBand;
};
