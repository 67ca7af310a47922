/*
 * Runs the shell around the application object: start-up, main frame, document manager, inspector
 * bars, commands and shutdown. A KxShellDocument links an entry of the document manager to a KxDoc
 * that the application object owns. Opening passes from a command through the manager and the
 * adapter to the application object, which calls back through documentCreated so that the frame
 * exists early. Closing takes the frames first, then the document. The callbacks capture the
 * shell, so the order of steps in initInstance and the destructor matters.
 */
#include <app/KxAboutDlg.h>
#include <app/KxAppImplementation.h>
#include <app/KxChildFrame.h>
#include <app/KxClipboardSlots.h>
#include <app/KxDeleteSlots.h>
#include <app/KxDoc.h>
#include <app/KxInsertionFixup.h>
#include <app/KxKeyFilter.h>
#include <app/KxMainFrame.h>
#include <app/KxMainView.h>
#include <app/KxMemoryReserve.h>
#include <app/KxPastePropertiesCmd.h>
#include <app/KxPropertiesDialog.h>
#include <app/KxPropertiesMgr.h>
#include <app/KxPropertyBar.h>
#include <app/KxShellApp.h>
#include <app/KxSingleInstance.h>
#include <assetkit/KxAIAppearanceBar.h>
#include <assetkit/KxAppearanceWindow.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <platform/Registry.h>
#include <platformui/Backend.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

using plat::ui::CommandState;

// The document manager's view of a project: the application object owns
// the KxDoc, this only drives it.
class KxShellDocument : public plat::ui::Document {
public:
    explicit KxShellDocument(KxShellApp& owner) : shell(owner) {}
    bool isModified() const override { return doc != nullptr && doc->IsModified(); }
    bool onNewDocument() override {
        // While this is set, documentCreated knows which adapter the new KxDoc belongs to and can
        // make its frame before newDocument returns. It is cleared right after, so documents
        // created outside such a call are not tied to an adapter.
        shell.pending = this;
        doc = shell.app.newDocument();
        shell.pending = nullptr;
        return doc != nullptr;
    }
    bool onOpenDocument(const std::string& path) override {
        shell.pending = this;
        // The result replaces whatever documentCreated stored, so a failed open leaves doc null
        // and reports false.
        doc = shell.app.openDocumentFile(path);
        shell.pending = nullptr;
        return doc != nullptr;
    }
    bool onSaveDocument(const std::string& path) override {
        const bool saved = doc != nullptr && doc->onSaveDocument(path);
        if (saved) shell.mainFrame->setSaveIcon(false);
        if (KxChildFrame* frame = shell.findFrame(doc)) frame->onUpdateFrameTitle();
        return saved;
    }
    void onCloseDocument() override {
        KxDoc* closing = doc;
        // Cleared before the close begins, so adapterOf no longer finds this adapter should
        // documentClosing fire meanwhile. It also makes a second call return at once, which
        // closeDocuments relies on when it runs in both exitInstance and the destructor.
        doc = nullptr;
        if (closing == nullptr) return;
        // The frames go first: they still talk to their document.
        shell.destroyFrames(closing);
        shell.app.closeDocument(closing);
    }
    KxShellApp& shell;
    KxDoc* doc = nullptr;
};

KxShellApp::KxShellApp(KxAppImplementation& application, std::vector<std::string> arguments,
                       std::string lock)
    : app(application), args(std::move(arguments)), lockPath(std::move(lock)) {
    if (lockPath.empty()) lockPath = defaultLockPath();
}

KxShellApp::~KxShellApp() {
    // The inspector and the property windows follow documents: they go first.
    if (inspector) inspector->setDocActive(false, inspected);
    inspected = nullptr;
    for (const auto& held : app.getDocuments())
        KxInspector::closePropertySheets(held->getMetaMgr());
    inspector.reset();
    // The shared pointer and the hook go before the bar is destroyed, so neither can be used to
    // reach it afterwards.
    KxPropertiesMgr::setAppearanceInspector(nullptr);
    KxAIInspector::refreshHook = nullptr;
    appearanceBar.reset();
    KxKeyFilter::install({});
    KxKeyFilter::reset();
    // The application object is held by reference and can outlive the shell, while these callbacks
    // capture this. Unsetting them first also means that closeDocuments below runs without them.
    app.documentClosing = nullptr;
    app.documentCreated = nullptr;
    app.statusPane = nullptr;
    closeDocuments();
    documents.reset();
    // The installed function holds a plain pointer to the main frame, so it has to go before the
    // frame does.
    kxInsertionSlots().clipartPath = {};
    kxRemoveDeleteSlots();
    KxPastePropertiesCmd::removeSlot();
    kxRemoveClipboardSlots();
    // Late in the order because closeDocuments needs the frame to find and remove the child
    // windows.
    mainFrame.reset();
}

// Every frame goes while every document lives: removing one activates the
// next, which talks to its own document. Then the documents close.
void KxShellApp::closeDocuments() {
    while (mainFrame && mainFrame->getChildFrameCount() > 0) {
        // Index 0 each time: a removal shortens the list, so counting upwards would skip frames.
        KxChildFrame* frame = mainFrame->getChildFrame(0);
        if (KxShellDocument* adapter = adapterOf(&frame->getDocument()))
            adapter->removeFrame(frame);
        mainFrame->mdi().removeFrame(*frame);
    }
    if (!documents) return;
    // The entries stay in the manager's list and only give up their KxDoc, so running over them
    // again changes nothing.
    for (const auto& d : documents->documents())
        static_cast<KxShellDocument*>(d.get())->onCloseDocument();
}

// Takes the first usable base directory: XDG_CONFIG_HOME, then .config below HOME, then the
// temporary directory. A variable set to an empty text counts as unset. With only HOME=/srv/demo
// set, the result is /srv/demo/.config/nimbra/velora.lock.
std::string KxShellApp::defaultLockPath() {
    std::filesystem::path dir;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        dir = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        dir = std::filesystem::path(home) / ".config";
    else
        dir = std::filesystem::temp_directory_path();
    dir /= "nimbra";
    std::error_code ec;
    // With an error code the call reports failure instead of throwing; the path is returned either
    // way.
    std::filesystem::create_directories(dir, ec);
    return (dir / "velora.lock").string();
}

// Returns false at the first step that fails and leaves what was built so far to the destructor,
// which for that reason has to cope with members that are still null.
bool KxShellApp::initInstance() {
    instance = std::make_unique<KxSingleInstance>(lockPath);
    // Asked before the application object starts, so a second instance ends with a message and
    // opens no project.
    if (!instance->isFirst()) {
        KxErrorMgr::postErrorMessage(96, nullptr, 0);
        return false;
    }
    // The about box stands as the start-up window until start-up ends.
    KxAboutDlg startup;
    startupShown = startup.show(true, "Nimbra Velora") == 1;
    if (!app.initInstance()) return false;

    mainFrame = std::make_unique<KxMainFrame>();
    if (!mainFrame->loadFrame()) return false;
    // The clip-art items insert the files their menu was built from.
    kxInsertionSlots().clipartPath = [frame = mainFrame.get()](int id) {
        return frame->getClipartMenu().getClipartPath(id);
    };
    kxInstallDeleteSlots();
    KxPastePropertiesCmd::installSlot();
    kxInstallClipboardSlots();
    if (plat::ui::Backend::current().screen().depth() <= 8) {
        KxErrorMgr::postErrorMessage(61497, nullptr, 0);
        return false;
    }
    plat::ui::DocumentManager::Template t;
    t.makeDocument = [this] { return std::make_unique<KxShellDocument>(*this); };
    t.makeFrame = [this](plat::ui::Document& d) { return makeFrame(d); };
    // The casts to KxShellDocument here and in the other functions hold because makeDocument
    // creates nothing else.
    t.activate = [this](plat::ui::Document& d) {
        if (KxChildFrame* f = findFrame(static_cast<KxShellDocument&>(d).doc))
            mainFrame->mdi().activate(f);
    };
    t.filters = {{"Velora Projects (*.vlr)", "*.vlr"}, {"All Files (*.*)", "*"}};
    t.defaultExtension = "vlr";
    QbString openTitle;
    // Without the resource string the template keeps its own title.
    if (KxResourceMgr::loadString(QbString("tarnel"), 61440, openTitle))
        t.openTitle = kxUtf8(openTitle);
    documents = std::make_unique<plat::ui::DocumentManager>(std::move(t));
    documents->loadRecent(plat::Registry::instance(), kRecentKey);

    // A document the application object closes by itself (the untitled start
    // document giving way to an opened one) leaves its window and list entry.
    // The frame is made when the document is, before it reads its project.
    app.documentCreated = [this](KxDoc* doc) {
        if (pending == nullptr) return;
        // Linked before makeFrame, which reads adapter.doc and refuses a null one. If no frame can
        // be made, the link is taken back.
        pending->doc = doc;
        if (!makeFrame(*pending)) pending->doc = nullptr;
    };
    app.documentClosing = [this](KxDoc* doc) {
        if (doc != nullptr) {
            // The bar has to let go of the meta manager while the closing document can still
            // supply it.
            if (appearanceBar && appearanceBar->isActive() &&
                appearanceBar->getInspector()->getMetaMgr() == doc->getMetaMgr())
                appearanceBar->deactivate();
            // The inspector may follow a document it was opened on without
            // being the active one's: it lets go of whichever closes.
            KxPropertiesDialog* shown = inspector ? inspector->getDialog() : nullptr;
            if (inspector && (doc->getMetaMgr() == inspected ||
                              (shown != nullptr && shown->follows(doc->getMetaMgr())))) {
                inspector->setDocActive(false, doc->getMetaMgr());
                if (doc->getMetaMgr() == inspected) inspected = nullptr;
            }
            KxInspector::closePropertySheets(doc->getMetaMgr());
        }
        // The document is closing while its own new or open call is still running. The entry is
        // not forgotten here, because the manager is still working with that adapter and gets the
        // outcome from the call's result.
        if (pending != nullptr && pending->doc == doc) {
            pending->doc = nullptr;
            destroyFrames(doc);
            return;
        }
        if (KxShellDocument* adapter = adapterOf(doc)) {
            // Unlinked before forget, so an onCloseDocument call on this adapter finds no document
            // and returns instead of closing it again.
            adapter->doc = nullptr;
            destroyFrames(doc);
            documents->forget(*adapter);
        }
    };
    app.statusPane = [this](int pane, const std::string& text) {
        mainFrame->statusBar().setPaneText(pane, text);
    };
    // Only a document the application holds can be its active one (a
    // document being read is not yet).
    mainFrame->activeDocumentChanged = [this](KxDoc* doc) {
        for (const auto& held : app.getDocuments())
            if (held.get() == doc) {
                app.setActiveDocument(doc);
                // Only a real change of document is passed on. The old one is switched off first,
                // because KxInspector::setDocActive(false, ...) empties the inspector; in the
                // reverse order it would clear the pages of the document just activated.
                if (inspector && inspected != doc->getMetaMgr()) {
                    if (inspected != nullptr) inspector->setDocActive(false, inspected);
                    inspected = doc->getMetaMgr();
                    inspector->setDocActive(true, inspected);
                }
                // An open appearance inspector follows the active document.
                if (appearanceBar && appearanceBar->isOpen()) appearanceBar->activate();
            }
    };
    mainFrame->openDropped = [this](const std::string& path) {
        if (app.canOpenAnotherDocument()) documents->openDocument(path);
    };
    mainFrame->closeRequested = [this] { exitApp(); };
    KxKeyFilter::reset();
    KxKeyFilter::install([this] { return getActiveDocument(); });
    // The handlers read inspector and appearanceBar when they run, so they can be registered
    // before either bar exists.
    buildCommands();
    // Lists the command maps from the innermost target outwards: view, document, child frame, main
    // frame, application. The list is built anew at each call, so it follows the active child;
    // without one, the first three entries are null.
    router = std::make_unique<plat::ui::CommandRouter>([this] {
        KxChildFrame* child = mainFrame->getActiveChild();
        KxMainView* view = child ? KxMainView::of(&child->getDocument()) : nullptr;
        return std::vector<const plat::ui::CommandMap*>{
            view ? &view->commands() : nullptr, child ? &child->getDocument().commands() : nullptr,
            child ? &child->commands() : nullptr, &mainFrame->commands(), &appCommands};
    });
    mainFrame->setRouter(router.get());
    // Hidden while its parts are built; it is shown once a document has been opened.
    mainFrame->show(false);
    mainFrame->create();
    // The property inspector bar, hidden until asked for.
    inspector =
        std::make_unique<KxInspector>(QbString("tarnel"), kInspectorTemplate, kInspectorTitle);
    if (inspector->Create(mainFrame.get())) {
        inspector->hide();
        mainFrame->propertyInspector = [this] { inspector->show(); };
    } else {
        // Start-up goes on without the bar: the handlers of 16133 test for null and the item is
        // disabled. The appearance bar and 15009 follow the same rule.
        inspector.reset();
    }
    // The appearance inspector bar, docked and hidden until asked for.
    appearanceBar = std::make_unique<KxAIInspector>();
    if (appearanceBar->Create(mainFrame.get())) {
        appearanceBar->hideDialogBar();
        KxPropertiesMgr::setAppearanceInspector(appearanceBar.get());
        KxAIInspector::refreshHook = [this] {
            // Refreshes the pages of every document held, not just those of the active one.
            for (const auto& held : app.getDocuments())
                if (auto* props =
                        dynamic_cast<KxPropertiesMgr*>(held->getMetaMgr()->getPropertiesMgr()))
                    props->refreshProperties();
        };
    } else {
        appearanceBar.reset();
    }

    // Shell command: the file given, else a new project.
    if (!args.empty() ? documents->openDocument(args.front()) == nullptr
                      : documents->newDocument() == nullptr)
        return false;
    // Reached only with a document open, so a failed open or new project never shows an empty main
    // window. Of several arguments, only the first is opened.
    mainFrame->show(true);
    mainFrame->updateToolBars();
    return true;
}

// Fills the application's own command map, the last one in the router's list. The handlers look up
// the active document each time they run, so none of them keeps a pointer to one.
void KxShellApp::buildCommands() {
    // View > Property Inspector and the context menus' Properties...: the
    // inspector bar with the selection's pages.
    appCommands.on(16133, [this] {
        if (inspector) inspector->toggle();
    });
    appCommands.onUpdate(16133, [this](CommandState& s) {
        s.enable(inspector != nullptr);
        s.check(inspector && inspector->isShown());
    });
    // View > Appearance inspector.
    appCommands.on(15009, [this] {
        if (appearanceBar) appearanceBar->toggle(appearanceBar->isOpen());
    });
    appCommands.onUpdate(15009, [this](CommandState& s) {
        s.enable(appearanceBar != nullptr);
        s.check(appearanceBar && appearanceBar->isOpen());
    });
    // The handlers copy this lambda, since the local is gone by the time they run. It asks for
    // room at each use, as the answer changes with the number of open documents.
    auto withRoom = [this] { return app.canOpenAnotherDocument(); };
    appCommands.on(57600, [this, withRoom] {
        if (withRoom()) documents->newDocument();
    });
    appCommands.on(57601, [this, withRoom] {
        if (withRoom()) documents->promptOpen();
    });
    appCommands.on(57602, [this] {
        if (KxShellDocument* d = activeAdapter()) documents->close(*d);
    });
    appCommands.on(57603, [this] {
        KxShellDocument* d = activeAdapter();
        // confirmSave is asked before the manager does anything, so a refusal leaves the file
        // untouched.
        if (d != nullptr && (d->doc == nullptr || d->doc->confirmSave())) documents->save(*d);
    });
    appCommands.on(57604, [this] {
        if (KxShellDocument* d = activeAdapter()) documents->saveAs(*d);
    });
    for (int id : {57602, 57604})
        appCommands.onUpdate(id, [this](CommandState& s) { s.enable(activeAdapter() != nullptr); });
    // The offset from 57616 is the position in the recent list: 57616 opens entry 0 and 57619
    // entry 3.
    appCommands.onRange(57616, 57619, [this, withRoom](plat::ui::ControlId id) {
        if (withRoom()) documents->openRecent(id - 57616);
    });
    appCommands.onUpdateRange(57616, 57619, [this](CommandState& s) {
        const auto& recent = documents->recentFiles();
        // Id 57618 gives i = 2; if that entry is a file called demo.vlr, the item reads "&3
        // demo.vlr" and 3 is its access key. Past the end of the list the item is disabled and
        // shows the fixed text.
        const size_t i = size_t(s.id() - 57616);
        s.enable(i < recent.size());
        s.setText(i < recent.size() ? "&" + std::to_string(i + 1) + " " +
                                          std::filesystem::path(recent[i]).filename().string()
                                    : std::string("Recent File"));
    });
    // Save all: each project from the active one on, asking for a name where
    // a project has none.
    appCommands.on(15078, [this] {
        KxShellDocument* first = activeAdapter();
        std::vector<KxShellDocument*> order;
        for (const auto& d : documents->documents()) {
            auto* adapter = static_cast<KxShellDocument*>(d.get());
            if (adapter == first)
                order.insert(order.begin(), adapter);
            else
                order.push_back(adapter);
        }
        // Works on its own list, not the manager's, and looks at no result: a save that fails or
        // is cancelled does not hold up the next ones.
        for (KxShellDocument* adapter : order) documents->save(*adapter);
    });
    appCommands.onUpdate(15078, [this](CommandState& s) { s.enable(activeAdapter() != nullptr); });
    // Revert: after OK, the saved file is opened again and the changed
    // project closed without saving.
    appCommands.on(15077, [this] {
        KxShellDocument* current = activeAdapter();
        if (current == nullptr || current->doc == nullptr) return;
        // A copy, because the document it comes from is closed before the path is used to open the
        // file again.
        const std::string path = current->doc->getPathName();
        if (KxErrorMgr::postErrorMessage(61472, path.c_str(), 33) == plat::ui::IDCANCEL) return;
        // The adapter is closed directly, without going through the manager's close, and forget
        // then drops its emptied entry. Both come before the open, so the same path starts with a
        // new entry.
        current->onCloseDocument();
        documents->forget(*current);
        documents->openDocument(path);
    });
    appCommands.onUpdate(15077, [this](CommandState& s) {
        KxDoc* doc = getActiveDocument();
        s.enable(doc != nullptr && doc->IsModified() && !doc->getPathName().empty());
    });
    appCommands.on(57664, [] {
        KxAboutDlg about;
        about.show(false, std::string());  // the modal box, not Window::show
    });
    appCommands.on(57665, [this] { exitApp(); });
    appCommands.on(40002, [this] {
        if (KxDoc* doc = getActiveDocument())
            doc->setOglDispatch(doc->getOglDispatch() == 1 ? 0 : 1);
    });
    appCommands.onUpdate(40002, [this](CommandState& s) {
        KxDoc* doc = getActiveDocument();
        s.enable(doc != nullptr);
        s.check(doc != nullptr && doc->getOglDispatch() == 1);
    });
}

// Can be reached twice for one document, from documentCreated and through the manager's template.
// The second call finds the frame and returns true, so no second window appears.
bool KxShellApp::makeFrame(plat::ui::Document& d) {
    auto& adapter = static_cast<KxShellDocument&>(d);
    if (adapter.doc == nullptr) return false;
    if (findFrame(adapter.doc) != nullptr) return true;
    auto frame = std::make_unique<KxChildFrame>(*adapter.doc, mainFrame.get());
    const plat::ui::Rect area = mainFrame->mdi().rect();
    if (!frame->onCreateClient(plat::ui::Rect::xywh(0, 0, area.width(), area.height())))
        return false;
    // The adapter gets a plain pointer while frame still holds one; the next line moves the
    // ownership to the MDI area.
    d.addFrame(frame.get());
    mainFrame->mdi().addFrame(std::move(frame));
    return true;
}

// Compares addresses and never reads through doc, so a null pointer simply finds no frame.
KxChildFrame* KxShellApp::findFrame(const KxDoc* doc) const {
    if (!mainFrame) return nullptr;
    for (int i = 0; i < mainFrame->getChildFrameCount(); ++i)
        if (&mainFrame->getChildFrame(i)->getDocument() == doc) return mainFrame->getChildFrame(i);
    return nullptr;
}

void KxShellApp::destroyFrames(const KxDoc* doc) {
    // Searches again after each removal, so a document shown in several frames loses them all and
    // the loop ends when none is left.
    while (KxChildFrame* frame = findFrame(doc)) {
        if (KxShellDocument* adapter = adapterOf(doc)) adapter->removeFrame(frame);
        mainFrame->mdi().removeFrame(*frame);
    }
}

KxShellDocument* KxShellApp::adapterOf(const KxDoc* doc) const {
    // Null has to be refused here: adapters whose document has closed hold a null doc, and a
    // search for null would return one of them.
    if (!documents || doc == nullptr) return nullptr;
    for (const auto& d : documents->documents()) {
        auto* adapter = static_cast<KxShellDocument*>(d.get());
        if (adapter->doc == doc) return adapter;
    }
    return nullptr;
}

KxDoc* KxShellApp::getActiveDocument() const {
    KxChildFrame* child = mainFrame ? mainFrame->getActiveChild() : nullptr;
    return child ? &child->getDocument() : nullptr;
}

KxShellDocument* KxShellApp::activeAdapter() const { return adapterOf(getActiveDocument()); }

bool KxShellApp::command(int id) { return mainFrame && mainFrame->command(id, 0); }

// Before the main frame exists, the caller gets a plain state for the id that no handler has
// touched.
CommandState KxShellApp::commandState(int id) const {
    return mainFrame ? mainFrame->commandState(id) : CommandState(id);
}

bool KxShellApp::exitApp() {
    if (!documents || !mainFrame) return false;
    // The window state and the recent list are written before closeAll, so they are kept even if
    // the exit stops there. When closeAll returns false, the frame stays visible and the program
    // runs on.
    mainFrame->saveWindowState();
    documents->saveRecent(plat::Registry::instance(), kRecentKey);
    if (!documents->closeAll()) return false;
    mainFrame->show(false);
    quit(0);
    return true;
}

bool KxShellApp::onIdle(long count) {
    // The work is tied to count 0, so further passes with a higher count cost nothing. The false
    // result asks for no more of them.
    if (count == 0) KxMemoryReserve::instance().onIdle();
    if (count == 0 && mainFrame) {
        mainFrame->updateStatusPanes();
        mainFrame->updateToolBars();
    }
    return false;
}

int KxShellApp::exitInstance(int code) {
    // Written here as well because the loop can end without exitApp having run.
    if (documents) documents->saveRecent(plat::Registry::instance(), kRecentKey);
    // A loop ended without the exit command leaves documents open; the
    // application object deletes its own, so the shell lets go of them first.
    closeDocuments();
    app.exitInstance();
    return code;
}
