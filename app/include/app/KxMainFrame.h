#pragma once
// The authoring program's main window: the menu bar, seven tool bars and
// the status bar of the "tarnel" layouts, the list of child frames, the
// window placement kept in the application defaults between runs, files
// dropped on it, and the status panes of the active document.

#include <app/KxClipartMenu.h>
#include <app/KxDownloadMeter.h>
#include <platformui/Command.h>
#include <platformui/Frame.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class KxChildFrame;
class KxDoc;
class KxMetaMgr;

// The main frame's modeless effects browser, made by the program.
class KxEffectsBrowserHost {
public:
    virtual ~KxEffectsBrowserHost() = default;
    // Shows the window, made on the first call, or hides it.
    virtual void toggle() = 0;
    virtual bool isShown() const = 0;
    // A document became active or inactive.
    virtual void setDocActive(bool active, KxMetaMgr* meta) = 0;
};

class KxMainFrame : public plat::ui::MainWindow {
public:
    static constexpr int kMainToolBar = 59392;
    // The main bar's save button shows whether the active document is saved.
    static constexpr int kSaveCommand = 57603, kSaveModifiedIcon = 78, kSaveCleanIcon = 79;

    KxMainFrame();
    ~KxMainFrame() override;

    // Loads the menu bar, tool bars and status panes; false when a tool bar
    // resource is missing. Places the window from the saved rectangle.
    bool loadFrame();

    void addChildFrame(KxChildFrame* frame);
    void removeChildFrame(KxChildFrame* frame);
    int getChildFrameCount() const { return int(childFrames.size()); }
    KxChildFrame* getChildFrame(int i) const;
    KxChildFrame* getActiveChild() const;

    void onDocActivate(bool activating, KxChildFrame* frame, KxChildFrame* other);
    // Image 2 of the main tool bar shows whether the active project is saved.
    void setSaveIcon(bool modified);
    bool getSaveIconModified() const { return saveIconModified; }

    // Fills the Clip Art pop-up (the one whose first item is 15093) from the
    // clip-art folder, once per process; false when no such pop-up exists.
    bool buildClipartMenu(const std::string& dir);
    const KxClipartMenu& getClipartMenu() const { return clipart; }

    // Shows the property inspector bar; until the inspector is built, the
    // hook set here stands for it.
    void showPropertyInspector() {
        if (propertyInspector) propertyInspector();
    }
    std::function<void()> propertyInspector;

    // The status panes that follow the active document.
    void updateStatusPanes();
    // Stores the window rectangle in the application defaults.
    void saveWindowState();
    // The rectangle the window takes: the saved one when it lies on a screen
    // of `screen` and is more than 20 pixels each way, else (50, 50) with
    // the screen less 100.
    static plat::ui::Rect placement(bool haveSaved, plat::ui::Rect saved, plat::ui::Size screen);

    const plat::ui::CommandMap& commands() const { return commandMap; }
    // Makes the effects browser on the first use of its command (15002);
    // unset, the command does nothing.
    static std::function<std::unique_ptr<KxEffectsBrowserHost>()>& effectsBrowserMaker();
    KxEffectsBrowserHost* getEffectsBrowser() const { return effectsBrowser.get(); }
    // What a dropped project file, image, sound or world does (the shell
    // sets these).
    std::function<void(const std::string&)> openDropped;
    std::function<void(const std::string& path, const std::string& kind)> importDropped;
    // The document of the frame that became active (null: none).
    std::function<void(KxDoc*)> activeDocumentChanged;
    // The window's close box.
    std::function<void()> closeRequested;
    // The asset count of a document (the status pane).
    static long countAssets(KxDoc* doc);
    // The download estimate pane (index 3): the active document's meter
    // writes here. The status bar draws no grey text; the state is kept.
    class MeterPane : public KxDownloadMeter::Pane {
    public:
        explicit MeterPane(plat::ui::StatusBar& b) : bar(b) {}
        void setText(const std::string& text) override;
        void setGreyed(bool on) override { greyed = on; }
        bool isGreyed() const { return greyed; }

    private:
        plat::ui::StatusBar& bar;
        bool greyed = false;
    };
    MeterPane& meterPane() { return downloadPane; }

protected:
    void onDropFiles(const std::vector<std::string>& paths) override;
    // Keys reaching the frame pass the program's key filter first.
    bool preTranslateKey(const plat::ui::KeyEvent& event) override;
    void onClose() override {
        if (closeRequested) closeRequested();
    }

private:
    void toggleBar(int id);
    void releaseMeterPane(KxChildFrame& frame);

    std::vector<KxChildFrame*> childFrames;
    plat::ui::CommandMap commandMap;
    bool saveIconModified = false;
    KxClipartMenu clipart;
    bool clipartBuilt = false;
    MeterPane downloadPane{statusBar()};
    std::unique_ptr<KxEffectsBrowserHost> effectsBrowser;
};
