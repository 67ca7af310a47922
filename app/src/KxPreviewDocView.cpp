/*
 * Hosts the preview pane of a document and links the preview engine to it. Requests from
 * KxPreviewView arrive in the overrides here and become commands, status texts, messages or
 * changes to the child frame. A map from document to view lets other code find the pane through
 * of, and the constructor and destructor keep that map and the document's page size callback in
 * step with the view's life. The player modules are looked for at the first paint.
 */
#include <app/KxPreviewDocView.h>

#include <app/KxChildFrame.h>
#include <app/KxDoc.h>
#include <app/KxMainView.h>
#include <app/KxViewTable.h>

#include <basics/QbString.h>
#include <file/KxPreviewClearCmd.h>
#include <file/KxPreviewCmd.h>
#include <file/KxPreviewInBrowserCmd.h>
#include <framework/KxApp.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxErrorMgr.h>
#include <sound/KxSoundAsset.h>

#include <platform/Module.h>
#include <platform/Registry.h>

#include <unistd.h>

#include <cstdint>
#include <map>
#include <memory>

namespace {

constexpr int kPreviewScalePane = 61450;
constexpr int kPreviewRatePane = 15090;
// The frame rate pane follows about once a second of frames.
constexpr int kPreviewTicksPerRate = 25;

std::map<KxDoc*, KxPreviewDocView*>& previewDocViews() {
    static std::map<KxDoc*, KxPreviewDocView*> views;
    return views;
}

// Searches depth first, testing the window itself before its children, and returns the first main
// view found or null.
KxMainView* previewFindMainView(plat::ui::Window& window) {
    if (auto* view = dynamic_cast<KxMainView*>(&window)) return view;
    for (plat::ui::Window* child : window.children())
        if (KxMainView* found = previewFindMainView(*child)) return found;
    return nullptr;
}

// The modules shipped beside the program, in its lib folder, register
// themselves; they stay loaded once loaded.
void previewRegisterBundled() {
    char self[4096];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    // On failure n is -1 and nothing is registered.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return;
    std::string dir(self, size_t(n));
    // The file name is cut off and lib is reached from the parent folder: /opt/app/bin/tool gives
    // /opt/app/bin/../lib/.
    dir = dir.substr(0, dir.rfind('/')) + "/../lib/";
    static std::unique_ptr<plat::Module> modules[2];
    const char* names[2] = {"librender_gl.so", "libplayerpreview.so"};
    for (int i = 0; i < 2; ++i) {
        // A module that is already open is not opened again. One that cannot be opened, or has no
        // such symbol, is passed over and the loop goes on with the next.
        if (!modules[i]) modules[i] = plat::Module::open(dir + names[i]);
        auto registerServer =
            modules[i] ? reinterpret_cast<int32_t (*)()>(modules[i]->symbol("DllRegisterServer"))
                       : nullptr;
        if (registerServer) registerServer();
    }
}

}  // namespace

void KxPreviewDocView::onPaint(plat::ui::Canvas& canvas) {
    if (!installChecked) {
        // Set before the lookup, so later paints of this view skip it whatever the outcome. The
        // bundled modules are registered only if the registry has no current version entry, and
        // this happens before the base class paints.
        installChecked = true;
        std::string current;
        if (!plat::Registry::instance().getString("HKEY_CLASSES_ROOT\\QWN.NimbraPlayer\\CurVer", "",
                                                  &current))
            previewRegisterBundled();
    }
    KxPreviewView::onPaint(canvas);
}

KxPreviewDocView::KxPreviewDocView(KxDoc& document, int paneId)
    : KxPreviewView(static_cast<KxPreviewDocLink*>(this), plat::ui::ControlId(paneId)),
      doc(document) {
    previewDocViews()[&doc] = this;
    // The callback captures this, so it must not outlive the view; the destructor resets it.
    doc.previewPageSize = [this](unsigned long width, unsigned long height, bool fitPane) {
        setPageSize(1, unsigned(width), int(height), fitPane);
    };
    // Gives the preview the document's present size at once, as the callback above only reports
    // later changes.
    if (KxDocPropertiesMgr* properties = doc.getDocPropertiesMgr())
        setPageSize(1, unsigned(properties->getWidth()), int(properties->getHeight()), false);
}

KxPreviewDocView::~KxPreviewDocView() {
    // The commands of the shutdown still reach the document through this view.
    shutdownPreview();
    // From here on the document can no longer call into this view, and of returns null once the
    // map entry is gone.
    doc.previewPageSize = nullptr;
    previewDocViews().erase(&doc);
    if (KxApp* app = KxApp::getApp()) {
        app->setStatusText(kPreviewScalePane, "");
        app->setStatusText(kPreviewRatePane, "");
    }
}

void KxPreviewDocView::registerView() {
    KxViewTable::registerView(kxPreviewViewId, [](KxDoc& d, int paneId) {
        return std::unique_ptr<plat::ui::Window>(std::make_unique<KxPreviewDocView>(d, paneId));
    });
    // The slot gives other code the preview of a document without depending on this class; it
    // yields null when the document has no view.
    kxDocumentItemSlots().previewOf = [](KxDoc& d) -> KxPreviewControl* { return of(d); };
}

KxPreviewDocView* KxPreviewDocView::of(KxDoc& doc) {
    auto it = previewDocViews().find(&doc);
    return it == previewDocViews().end() ? nullptr : it->second;
}

void KxPreviewDocView::doAction(int action) {
    // Negative actions are dropped before the conversion, since -1 would turn into a huge unsigned
    // number.
    if (action >= 0) KxPreviewView::doAction(unsigned(action));
}

bool KxPreviewDocView::canDoAction(int action) const {
    return action >= 0 && KxPreviewView::canDoAction(unsigned(action));
}

void KxPreviewDocView::onTimer(int id) {
    KxPreviewView::onTimer(id);
    // Ticks are counted rather than time: the text is renewed on ticks 25, 50, 75 and so on.
    if (++ticks % kPreviewTicksPerRate == 0)
        showStatus(kPreviewRatePane, frameRateText(getFrameRate()), rateShown);
}

// Preview and clear are separate commands, but both are given the view they act on. Without a
// command manager nothing is allocated.
void KxPreviewDocView::runPreview(bool clear, KxPreviewViewServices* view) {
    KxCmdMgr* commands = doc.getCmdMgr();
    if (!commands) return;
    if (clear) {
        auto* cmd = new KxPreviewClearCmd(QbString("Preview Clear"), doc.getMetaMgr());
        cmd->setPreviewView(view);
        commands->execute(cmd, QbCompletionTask::theNullTask);
    } else {
        auto* cmd = new KxPreviewCmd(QbString("Preview"), doc.getMetaMgr());
        cmd->setPreviewView(view);
        commands->execute(cmd, QbCompletionTask::theNullTask);
    }
}

void KxPreviewDocView::runPreviewInBrowser() {
    if (KxAssetMgr* assets = doc.getAssetMgr())
        for (KxAsset* asset : assets->getAllAssets())
            if (dynamic_cast<KxSoundAsset*>(asset) != nullptr) {
                // Posted once, at the first sound asset found, however many there are. It does not
                // stop the preview, which is still launched below.
                KxErrorMgr::postErrorMessage(61477, nullptr, 64);
                break;
            }
    if (KxCmdMgr* commands = doc.getCmdMgr())
        commands->execute(new KxPreviewInBrowserCmd(QbString("PreviewInBrowser"), doc.getMetaMgr()),
                          QbCompletionTask::theNullTask);
}

void KxPreviewDocView::focusViewer() {
    auto* frame = dynamic_cast<KxChildFrame*>(doc.getChildFrame());
    if (KxMainView* main = frame != nullptr ? previewFindMainView(*frame) : nullptr)
        main->setFocus();
}

void KxPreviewDocView::setPreviewDivisor(int divisor) {
    showStatus(kPreviewScalePane, scaleText(divisor), scaleShown);
}

// Returns -1 when the document has no child frame, which callers must tell apart from a real
// width.
int KxPreviewDocView::frameClientWidth() {
    auto* frame = dynamic_cast<KxChildFrame*>(doc.getChildFrame());
    return frame != nullptr ? frame->rect().width() : -1;
}

void KxPreviewDocView::setPreviewPaneWidth(int width) {
    if (auto* frame = dynamic_cast<KxChildFrame*>(doc.getChildFrame()))
        frame->setPreviewWidth(width);
}

void KxPreviewDocView::postMessage(unsigned long id, unsigned long flags) {
    KxErrorMgr::postErrorMessage(id, nullptr, flags);
}

void KxPreviewDocView::doCommand(int command) { doc.doCommand(command); }

// The caller passes the string that remembers the pane's last text, one for each pane. An
// unchanged text returns early, so frequent updates do not keep rewriting the status bar.
void KxPreviewDocView::showStatus(int pane, const std::string& text, std::string& shown) {
    if (text == shown) return;
    shown = text;
    if (KxApp* app = KxApp::getApp()) app->setStatusText(pane, text.c_str());
}
