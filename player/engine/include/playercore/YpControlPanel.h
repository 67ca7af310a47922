#pragma once
// The dashboard of a player view: the control strip under the 3D window with
// its 36 items, their looks and texts, where they sit for a strip width and
// artwork size, and what the pointer, the navigation and the log do to them.
// The view owns one; the window classes of the player user interface derive
// from it and do the drawing. Without a window it keeps its state only, which
// is all the headless engine needs.

#include <playerbase/YpConsole.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class YpPrefs;
class YpPrefStore;
class YpString;
class YpView;
struct YpWindowDescription;

// The navigation settings of the world being viewed that the preference
// panel shows and changes.
struct YpRenderSettings {
    YpRenderSettings();
    int collision = 1;
    int headlight = 1;
    int speedChoice = -3;
    float customSpeed = 0.0f;
    int mayChangeCollision = 1;
    int mayChangeSpeed = 1;
    int mayChangeHeadlight = 0;
    // The application's preferences (not owned).
    YpPrefs* prefs = nullptr;
};

// What the preference panel reaches through its host.
class YpPrefPanelHost {
public:
    virtual ~YpPrefPanelHost() = default;
    virtual void showConsoleNow() = 0;
    virtual void openFeedbackPage() = 0;
    virtual void setCollision(int on) = 0;
    virtual int getCollision() = 0;
    virtual void setHeadlight(int on) = 0;
    virtual int getHeadlight() = 0;
    virtual int getSpeedChoice() = 0;
    virtual float getCustomSpeed() = 0;
    virtual void setSpeedChoice(int choice) = 0;
    virtual void setCustomSpeed(float factor) = 0;
    virtual int mayChangeCollision() = 0;
    virtual int mayChangeSpeed() = 0;
    virtual int mayChangeHeadlight() = 0;
};

class YpControlPanel : public YpConsoleOwner, public YpPrefPanelHost {
public:
    static constexpr int kItemCount = 36;
    // Item ids.
    enum {
        kGravity = 0,
        kFloat,
        kGo,
        kSlide,
        kTilt,
        kRotate,
        kPan,
        kZoom,
        kToExamine,
        kToMovement,
        kUndo,
        kRedo,
        kSeek,
        kCurrentVp,
        kVpList,
        kPrevVp,
        kNextVp,
        kStraighten,
        kPrefs,
        kHelp,
        kLogo,
        kErrorLeft,
        kErrorRight,
        kWarningLeft,
        kWarningRight,
        kUnused,
        kMinimise,
        kShowLabels,
        kHideLabels,
        kShowHelpRow,
        kHideHelpRow,
        kMiddle,
        kRightEnd,
        kControlTile,
        kLabelTile,
        kHelpTile
    };
    enum { kSelected = 0, kNormal = 1, kAlternate = 2, kDisabled = 3 };
    // Navigation modes as the user navigator uses them.
    enum {
        kModeGo = 0,
        kModeExamine = 1,
        kModeNone = 2,
        kWalk = 3,
        kPanMode = 4,
        kTiltMode = 5,
        kRotateMode = 6,
        kExPan = 7,
        kZoomMode = 8,
        kUndefined = 99
    };
    enum { kSeekOff = 0, kSeekOneShot = 1, kSeekPerpetual = 2 };
    // Requests: message 1025 + number.
    enum {
        kReqViewpointString = 0,
        kReqNumberOfViewpoints,
        kReqCameraOnViewpoint,
        kReqModeSwitch,
        kReqGravityEnabled,
        kReqStraighten,
        kReqUndo,
        kReqRedo,
        kReqVisible,
        kReqGravityState,
        kReqNavMode,
        kReqCursor,
        kReqSeekDone,
        kReqSeekMode,
        kReqShowConsole,
        kReqHelpText,
        kReqModifier,
        kReqNoneViewer,
        kReqMessage,
        kReqEditPreferences
    };
    static constexpr unsigned kFirstMessage = 1025;
    static constexpr int kLabelRowHeight = 14, kHelpRowHeight = 16;
    static constexpr size_t kMaxNameShown = 50;
    static constexpr size_t kMaxConsoleText = 3072;
    static constexpr int kBlinkMs = 350;
    static constexpr int kMenuFirstId = 3000;

    // What the dashboard asks of the user navigator.
    enum NavCall {
        kNavSetGravity,
        kNavSetMode,
        kNavStraighten,
        kNavUndo,
        kNavRedo,
        kNavSetSeek,
        kNavPrevVp,
        kNavNextVp,
        kNavReturnToVp,
        kNavGotoVp,
        kNavShowHelp,
        kNavShowHome
    };

    struct Item {
        int32_t id = -1;
        int16_t top = 0, left = 0, height = 0, width = 0;
        int32_t state = 1;
        int32_t kind = kNormal;
        int32_t shown = 1;
        bool contains(int x, int y) const {
            return x >= left && x <= left + width && y >= top && y <= top + height;
        }
    };

    // The artwork's tables for one size (see the art loader).
    struct ArtTables {
        std::vector<uint32_t> spritePositions;  // 36 x 12
        std::vector<uint32_t> maskPositions;    // 36 x 12
        std::vector<uint32_t> sizes;            // 36: height << 16 | width
        std::vector<uint32_t> positions;        // 36: top << 16 | x
        bool valid() const;
    };

    explicit YpControlPanel(YpView* view);
    ~YpControlPanel() override;
    YpControlPanel(const YpControlPanel&) = delete;
    YpControlPanel& operator=(const YpControlPanel&) = delete;

    // ---- items and layout
    const Item& item(int id) const { return items_[id]; }
    static int artSizeForWidth(int width);
    virtual int panelHeight() const;
    int artSize() const { return artSize_; }
    int originX() const { return x0_; }
    int width() const { return width_; }
    // A new string with the item's label or help text (free with ypDeleteString).
    virtual YpString* labelText(int id) const;
    virtual YpString* helpText(int id) const;
    // The item under (x, y), or -1.
    int itemAt(int x, int y);
    // Table entries for the item's id and look; 0x80008000 without tables.
    uint32_t picturePosition(int id) const;
    uint32_t maskPosition(int id) const;
    void layout();
    void resize(int width, int height);
    // Takes the artwork's tables (the window's artwork load, or tests).
    void setArtTables(const ArtTables& tables);

    // Whether the dashboard paints a strip of pixels (the drawn one does),
    // and that strip at its size as RGBA rows, top row first.
    virtual bool drawsStrip() const { return false; }
    virtual bool drawStrip(std::vector<uint8_t>& rgba, int& width, int& height) { return false; }

    // ---- window life
    // The view's window is ready: measures, makes the window, loads the art,
    // lays out and draws. The window's result.
    virtual int attach(const YpWindowDescription& parent);
    virtual void closeWindow() { shutdown(); }
    // Requests are dropped from now on.
    void shutdown();
    bool isShutdown() const { return shutdown_; }

    // ---- mouse (the window calls these)
    void onMouseMove(int x, int y);
    void onButtonDown(int x, int y);
    void onButtonUp(int x, int y);
    void onDoubleClick(int x, int y);
    void onMouseLeave();
    void blinkTick();

    // ---- notifications (any thread)
    virtual void setViewpointString(const char* text);
    virtual void setNumberOfViewpoints(int n);
    virtual void setCameraOnViewpoint(bool on);
    virtual void setModeSwitchEnabled(bool on);
    virtual void setGravityEnabled(bool on);
    virtual void setStraightenEnabled(bool on);
    virtual void setUndoEnabled(bool on);
    virtual void setRedoEnabled(bool on);
    virtual void setVisible(bool on);
    virtual void setGravityState(bool on);
    virtual void setNavMode(int mode, int subMode);
    virtual void setCursor(int n);
    virtual void seekDone();
    virtual void setSeekMode(int mode);
    virtual void showConsole(bool on);
    virtual void showHelpText(const char* text);
    virtual void setModifierState(bool on);
    virtual void setNoneViewer(bool on, int mode);
    virtual void messageArrived(int kind);
    virtual void editPreferences(int page);
    virtual void sceneLoaded();
    // Kept for the views: request 19 with its argument.
    void request(int code, int value) { sendRequest(code, value, 0); }

    // Runs a request on the UI thread: sent there, posted from elsewhere.
    void sendRequest(int n, intptr_t a, intptr_t b);
    // The handler of message 1025 + n (UI thread).
    virtual void processMessage(int n, intptr_t a, intptr_t b);
    // Handles requests posted to the dashboard's own queue (the window
    // classes post through their window instead).
    void pumpRequests();
    std::thread::id uiThread() const { return uiThread_; }
    void setUiThread(std::thread::id id) { uiThread_ = id; }

    // ---- log and indicator
    void logMessage(int kind, const char* text);
    void clearIndicator(int flag, int kind);

    // ---- drag feedback in the 3D window
    void beginDragFeedback(int x, int y);
    void updateDragFeedback(int x, int y);
    void endDragFeedback();
    virtual void redrawDragFeedback();

    // ---- the console's host
    void notify(int kind) override { clearIndicator(0, kind); }
    void getPlacement(int* x, int* y, int* width, int* height) override;
    void setPlacement(int x, int y, int width, int height) override;

    // ---- the preference panel's host
    void showConsoleNow() override { sendRequest(kReqShowConsole, 1, 0); }
    void openFeedbackPage() override { sendFeedback(); }
    void setCollision(int on) override { settings_.collision = on; }
    int getCollision() override { return settings_.collision; }
    void setHeadlight(int on) override { settings_.headlight = on; }
    int getHeadlight() override { return settings_.headlight; }
    int getSpeedChoice() override { return settings_.speedChoice; }
    float getCustomSpeed() override { return settings_.customSpeed; }
    void setSpeedChoice(int choice) override { settings_.speedChoice = choice; }
    void setCustomSpeed(float factor) override { settings_.customSpeed = factor; }
    int mayChangeCollision() override { return settings_.mayChangeCollision; }
    int mayChangeSpeed() override { return settings_.mayChangeSpeed; }
    int mayChangeHeadlight() override { return settings_.mayChangeHeadlight; }

    // The feedback page: address built from the console text and opened
    // through the host. The address it opened ("" when none).
    std::string sendFeedback();
    // The page address for a console text (exposed for tests).
    std::string feedbackAddress(const std::string& page, const std::string& consoleText);
    // %xx (lower-case) for every byte that cannot stand in a query value.
    static std::string escapeForUrl(const std::string& text);

    // One entry of the viewpoint menu: command id 3000 + index, the name,
    // the current one checked, a new column at every 25th entry.
    struct MenuEntry {
        int id;
        std::string text;
        bool checked;
        bool columnBreak;
    };
    static std::vector<MenuEntry> viewpointMenu(const std::vector<std::string>& names, int current);

    // ---- state
    // Takes another preference object (not owned) and copies its dashboard
    // values.
    void usePreferences(YpPrefs* prefs);
    YpView* getView() const { return view_; }
    YpPrefs* getPrefs() const { return settings_.prefs; }
    YpConsole* getConsole() const { return console_.get(); }
    YpRenderSettings& getSettings() { return settings_; }
    int controlSet() const { return controlSet_; }
    int movementMode() const { return movementMode_; }
    int examineMode() const { return examineMode_; }
    int seekMode() const { return seekMode_; }
    bool isVisible() const { return visible_; }
    bool isMinimised() const { return minimised_; }
    bool labelsShown() const { return labelsShown_; }
    bool helpRowShown() const { return helpShown_; }
    bool errorShown() const { return errorShown_; }
    bool warningShown() const { return warningShown_; }
    bool isBlinking() const { return blinking_; }
    bool feedbackActive() const { return fb_.active; }
    const std::string& viewpointName() const { return vpName_; }
    bool cameraOnViewpoint() const { return cameraOnVp_; }
    int numberOfViewpoints() const { return vpCount_; }
    int currentCursor() const { return cursor_; }
    int labelItem() const { return labelItem_; }
    int helpItem() const { return helpItem_; }
    const std::string& helpRowText() const { return helpRowText_; }
    bool rightEndShown() const { return rightEndShown_; }
    bool nameShown() const { return nameShown_; }

protected:
    // ---- what a window implements (no-ops without one)
    virtual int createWindow(const YpWindowDescription& parent) { return 0; }
    virtual void drawItem(int id, bool direct) {}
    virtual void redraw() {}
    virtual void drawViewpointName(bool direct) {}
    // Opens the viewpoint menu at (x, y); the chosen id, or 0.
    virtual int showViewpointMenu(int x, int y);
    virtual void clearLabelRow() {}
    virtual void clearHelpRow() {}
    virtual void drawLabel(int id) {}
    virtual void drawHelp(int id, const std::string& text) {}
    virtual void setBlinking(bool on) {}
    virtual bool pixelTest(int id, int x, int y) { return true; }
    virtual void applyCursor(int n) {}
    virtual void showWindow(bool on) {}
    virtual bool loadArtwork() { return tables_.valid(); }
    // Whether a dashboard window exists.
    virtual bool hasWindow() const { return false; }
    // Copies the off-screen picture to the window.
    virtual void copyToWindow() {}
    // A dashboard drag sends the 3D window's input devices a press (1), a
    // move (2) or a release (0) at a dashboard point.
    virtual void dragInput(int kind, int x, int y) {}
    // Whether a pointing sensor holds the pointer now.
    virtual bool pointingSensorActive();
    // Posts message 1025 + n to the UI thread.
    virtual void postRequest(int n, intptr_t a, intptr_t b);
    // The menu: names and the current index; the chosen index or -1.
    virtual int trackViewpointMenu(const std::vector<std::string>& names, int current, int x,
                                   int y) {
        return -1;
    }
    // Drawing of the feedback in the 3D window (toggle: twice erases).
    virtual void toggleCrosshair(int x, int y) {}
    virtual void toggleLine(int x0, int y0, int x1, int y1) {}
    // The user navigator (on the transaction thread, the caller waiting).
    virtual void toNavigator(NavCall call, int a, int b);
    virtual void getViewpointList(std::vector<std::string>& names, int& current);
    // Runs the preference panel; whether it was confirmed.
    virtual bool runPreferencePanel(int page);
    // Opens an address in a new window of the host.
    virtual void openUrl(const std::string& url);
    // The text of the system description for the feedback page.
    virtual std::string systemDescription();

    void drawAll();
    // Held while a request is handled: a dashboard without a window handles
    // them on the thread that makes them, so its painting takes it too.
    std::recursive_mutex& stateLock() { return stateMutex_; }
    // Row tops.
    int labelRowTop() const;
    int helpRowTop() const { return labelRowTop() + kLabelRowHeight; }

    Item items_[kItemCount];
    ArtTables tables_;

private:
    void setItem(int id, int kind, int state);
    void setNormal(int id) { setItem(id, kNormal, 1); }
    void setDisabled(int id) { setItem(id, kDisabled, 8); }
    void show(int id, bool on) { items_[id].shown = on ? 1 : 0; }
    static int restingLook(const Item& item);
    static int hoverLook(const Item& item);
    static int pressedLook(const Item& item);
    void loadRectangles();
    void centre();
    void place();
    void fit();
    void viewLayout();
    void storeSwitch(const char* key, bool value);
    bool readSwitch(const char* key) const;
    void applyGravityLooks();
    void applyViewpointItems();
    void applyAllItems();
    void applyRowItems();
    void applyModeItems();
    void applySeekLook();
    void selectItem(int id);
    void handleNavMode(int mode, int subMode);
    void handleModifier(bool on);
    void handleNoneViewer(bool on, int mode);
    void stopBlinking();
    bool feedbackLineWanted() const;
    std::string takeText(int n);
    void setControlSet(int set, bool tellNavigator);
    void setMinimised(bool on);
    void setVisibleNow(bool on);
    void hover(int id);
    void clearRows();
    bool modifierAlternate(int id) const;
    void itemAction(int id);
    void dragNavigate(int x, int y);
    void endPress(int x, int y);
    void showIndicator(int kind);
    void blinkLook(int look);
    void selectSubMode(int id);
    void handle(int n, intptr_t a, intptr_t b);
    void copyPreferences();
    std::string consoleText();

    YpView* view_;
    YpPrefStore* store_ = nullptr;
    YpRenderSettings settings_;
    std::unique_ptr<YpConsole> console_;
    std::thread::id uiThread_;
    bool shutdown_ = false;
    std::mutex queueMutex_;
    std::recursive_mutex stateMutex_;
    struct Pending {
        int n = 0;
        intptr_t a = 0, b = 0;
    };
    std::deque<Pending> queue_;
    std::string pendingName_, pendingHelp_;

    int width_ = 0, height_ = 0, artSize_ = 0, x0_ = 0, controlRowHeight_ = 62;
    int controlSet_ = 0, movementMode_ = kWalk, examineMode_ = kRotateMode;
    bool gravityOn_ = true, gravityEnabled_ = true, modeSwitchEnabled_ = true;
    int seekMode_ = kSeekOff;
    bool cameraOnVp_ = false;
    int vpCount_ = 0;
    std::string vpName_;
    bool modifier_ = false;
    bool noneViewer_ = false;
    int noneFallback_ = kUndefined;
    bool visible_ = false, minimised_ = false, minimisedBeforeNone_ = false;
    bool labelsShown_ = true, helpShown_ = true, hostForbids_ = false;
    bool errorShown_ = false, warningShown_ = false, warningWaits_ = false, blinkPhase_ = false;
    bool blinking_ = false;
    int hovered_ = -1, pressed_ = -1, pressedSavedLook_ = 1, labelItem_ = -1, helpItem_ = -1;
    int lastFound_ = -1;
    bool buttonDown_ = false, overLogo_ = false, ignoreNextUp_ = false;
    bool dragging_ = false, seekSuspended_ = false, sliderMoved_ = false;
    int modeBeforeDrag_ = kWalk, splitY_ = 0, sliderSet_ = 0;
    struct Feedback {
        bool active = false, lineDrawn = false, crosshairPending = false, crosshairDrawn = false;
        bool moved = false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    } fb_;
    int dragFeedback_ = 2, showConsoleType_ = 0, mouse_ = 0;
    int cursor_ = 9;
    bool rightEndShown_ = true, nameShown_ = true;
    std::string helpRowText_;
};
