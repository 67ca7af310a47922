#pragma once
// The velora program's application: start-up in its fixed order (single
// instance, start-up window, the application object's start-up, main
// frame), the File commands through the document manager with the recent
// files, the about box, and shut-down. Tests drive it headless by command id.

#include <platformui/App.h>
#include <platformui/Command.h>
#include <platformui/Document.h>

#include <memory>
#include <string>
#include <vector>

class KxAIInspector;
class KxAboutDlg;
class KxAppImplementation;
class KxChildFrame;
class KxDoc;
class KxInspector;
class KxMetaMgr;
class KxMainFrame;
class KxShellDocument;
class KxSingleInstance;

class KxShellApp : public plat::ui::App {
public:
    // The caption string of the property inspector bar.
    static constexpr unsigned int kInspectorTitle = 61459;
    // The layout of the property inspector bar.
    static constexpr unsigned int kInspectorTemplate = 137;
    static constexpr const char* kRecentKey =
        "HKEY_CURRENT_USER\\Software\\NimbraSoftware\\Velora\\Recent File List";

    // `args` are the command line after the program name; `lockPath` the
    // single-instance lock (empty: the user's default).
    KxShellApp(KxAppImplementation& app, std::vector<std::string> args, std::string lockPath = {});
    ~KxShellApp() override;

    bool initInstance() override;
    int exitInstance(int code) override;
    bool onIdle(long count) override;

    // A command as the menus send it; false when nobody handles it.
    bool command(int id);
    plat::ui::CommandState commandState(int id) const;
    // Asks to save every modified project, then ends the program.
    bool exitApp();

    KxMainFrame* getMainFrame() const { return mainFrame.get(); }
    // The commands the application itself answers, last along the chain.
    const plat::ui::CommandMap& commands() const { return appCommands; }
    KxAIInspector* getAppearanceBar() const { return appearanceBar.get(); }
    plat::ui::DocumentManager& getDocumentManager() { return *documents; }
    KxDoc* getActiveDocument() const;
    KxChildFrame* findFrame(const KxDoc* doc) const;
    bool startupWindowShown() const { return startupShown; }

    // The user's lock file of the single-instance check.
    static std::string defaultLockPath();

private:
    friend class KxShellDocument;
    bool makeFrame(plat::ui::Document& doc);
    void destroyFrames(const KxDoc* doc);
    void closeDocuments();
    KxShellDocument* adapterOf(const KxDoc* doc) const;
    KxShellDocument* activeAdapter() const;
    void buildCommands();

    KxAppImplementation& app;
    std::vector<std::string> args;
    std::string lockPath;
    std::unique_ptr<KxSingleInstance> instance;
    std::unique_ptr<KxMainFrame> mainFrame;
    std::unique_ptr<plat::ui::DocumentManager> documents;
    std::unique_ptr<plat::ui::CommandRouter> router;
    // The property inspector bar and the document whose selection it shows.
    std::unique_ptr<KxInspector> inspector;
    KxMetaMgr* inspected = nullptr;
    // The appearance inspector bar (View menu), hidden until asked for.
    std::unique_ptr<KxAIInspector> appearanceBar;
    plat::ui::CommandMap appCommands;
    bool startupShown = false;
    // The document being made or opened now.
    KxShellDocument* pending = nullptr;
};
