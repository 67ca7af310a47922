#pragma once
// The document window's preview pane: it loads the player control on its
// first paint, shows the page as the published world would play, scaled
// down to fit the pane in page mode, and runs the clear, play, pause and
// slow actions. The preview commands hand it their temporary worlds
// (KxPreviewViewServices). What it needs of the document comes through
// KxPreviewDocLink, so this library links no authoring library.

#include <framework/KxPreviewViewServices.h>
#include <platformui/Controls.h>
#include <platformui/GlWindow.h>
#include <platformui/Window.h>

#include <com/Guid.h>

#include <memory>
#include <string>
#include <vector>

class KxPreviewCntrItem;
class KxPreviewEAI;

// What the view asks of its document.
class KxPreviewDocLink {
public:
    virtual ~KxPreviewDocLink() = default;
    // Runs the "Preview" command (or "Preview Clear") with the view.
    virtual void runPreview(bool clear, KxPreviewViewServices* view) = 0;
    // Warns about sounds and runs the "PreviewInBrowser" command.
    virtual void runPreviewInBrowser() = 0;
    virtual void focusViewer() = 0;
    // The status pane's scale: -1 none, else 1, 2, 4, 8 or 16.
    virtual void setPreviewDivisor(int divisor) = 0;
    // The child frame's client width (-1 without a frame) and the preview
    // pane's width in it.
    virtual int frameClientWidth() = 0;
    virtual void setPreviewPaneWidth(int width) = 0;
    virtual void postMessage(unsigned long id, unsigned long flags) = 0;
    virtual void doCommand(int command) = 0;
};

class KxPreviewView : public plat::ui::CanvasWindow, public KxPreviewViewServices {
public:
    enum PreviewState { kNone = 0, kCleared = 1, kPlaying = 2, kPaused = 3, kSlow = 4 };
    static constexpr float kSlowTempo = 0.1667f;
    // A shutdown refused by the lock is tried again this many times, each
    // from a posted call, before the client is given up.
    static constexpr int kShutdownRetries = 50;

    // `doc` null: a view without a document, which never loads the control.
    explicit KxPreviewView(KxPreviewDocLink* document, plat::ui::ControlId id = 0);
    ~KxPreviewView() override;

    bool canDoAction(unsigned action) const;
    bool doAction(unsigned action);
    bool togglePause();
    bool toggleSlow();
    void previewInBrowser();
    std::string getPlayerName();
    std::string getPlayerVersion();
    float getFrameRate();
    void setPageSize(int pageMode, unsigned width, int height, bool fitPane);
    plat::ui::Rect getViewRect() const { return clientRect; }
    // Asks the control for a frame (the view's timer does this while shown).
    void tick();
    // What the window's destruction runs; safe to call more than once.
    void shutdownPreview();

    // KxPreviewViewServices
    void setWorldUrl(const std::string& url) override;
    void deleteTempFiles() override { deleteTempFilesCount(); }
    void addTempFile(const std::string& path) override { tempFiles.push_back(path); }
    // The number of files still listed.
    size_t deleteTempFilesCount();

    int getState() const { return state; }
    plat::ui::Rect getItemRect() const { return itemRect; }
    const std::vector<std::string>& getTempFiles() const { return tempFiles; }
    plat::ui::GlWindow& itemWindow() { return *itemPane; }
    KxPreviewCntrItem* getControlItem() const { return controlItem.get(); }
    bool hasEAI() const { return eai != nullptr; }
    // The divisor layoutPage chose last (-1 outside page mode).
    int layoutPage();

    // The status pane's texts: "Preview: 50%" ... "Preview: 6.25%" for
    // divisors 2 to 16 and nothing else; "%.0f fps", nothing when negative.
    static std::string scaleText(int divisor);
    static std::string frameRateText(float rate);

    // Whether some process file descriptor of ours refers to `path`: the
    // player still has the file open.
    static bool fileIsOpen(const std::string& path);

protected:
    void onPaint(plat::ui::Canvas& canvas) override;
    void onSize(plat::ui::Size size) override;
    bool onKey(const plat::ui::KeyEvent& event) override;
    void onTimer(int id) override;
    void onDestroy() override { shutdownPreview(); }
    // Makes and activates the control of `clsid`; null when it cannot be made.
    virtual std::unique_ptr<KxPreviewCntrItem> createControlByClsid(const com::Guid& clsid);

private:
    std::unique_ptr<KxPreviewCntrItem> loadPlayerControl();
    std::unique_ptr<KxPreviewCntrItem> createControlById(const std::string& id);
    void firstPaint();
    void drawBusyFrame(bool on);
    void placeItem();
    void resetState();
    static void retryShutdown(std::shared_ptr<KxPreviewEAI> client,
                              std::shared_ptr<KxPreviewCntrItem> control, int triesLeft);

    KxPreviewDocLink* doc;
    int controlTried = 0;
    std::unique_ptr<KxPreviewCntrItem> controlItem;
    long srcDispId = -1;
    int state = kNone;
    std::unique_ptr<KxPreviewEAI> eai;
    float lastFrameRate = -1.0f;
    plat::ui::Rect clientRect;
    plat::ui::Rect itemRect;
    plat::ui::Rect pageRect;
    int pageMode = 0;
    std::vector<std::string> tempFiles;
    plat::ui::GlWindow* itemPane = nullptr;  // the control's window, a child
    bool busy = false;
};
