/*
 * Hosts a player control in a pane and moves it between cleared, playing, paused and slow. The
 * first paint loads the control by its registered ids, clears it and then starts the client that
 * sets the tempo and reads the frame rate; without that client worlds still load, but pause and
 * slow fail. Play and clear go through the document, which is handed this view to preview into. A
 * repeating timer draws the frames. In page mode the page is divided by a power of two up to 16
 * and centred. shutdownPreview unloads control and client and resets the state, so a later paint
 * loads them anew.
 */
#include <velorapreview/KxPreviewView.h>

#include <velorapreview/KxPreviewCntrItem.h>
#include <velorapreview/KxPreviewEAI.h>

#include <com/Guid.h>
#include <platform/Registry.h>
#include <platformui/Backend.h>
#include <platformui/Canvas.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

constexpr plat::ui::Colour kPreviewGrey = 0xC0C0C0;
constexpr int kPreviewTimer = 1;
// At 40 ms a frame the timer asks for at most 25 frames a second.
constexpr plat::ui::Ms kPreviewFramePeriod = 40;
// The registry value is read into a buffer of this many bytes.
constexpr size_t kPreviewIdLimit = 261;

void previewLog(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

// A positive amount moves each side outwards: {50, 50, 450, 350} grown by 4 is {46, 46, 454, 354}.
plat::ui::Rect previewGrow(plat::ui::Rect r, int by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// An empty value counts as missing, and so does one of 261 bytes or more; the longest accepted
// text has 260. On false, out may already hold the rejected text.
bool previewRegistryString(const std::string& key, std::string* out) {
    return plat::Registry::instance().getString(key, "", out) && !out->empty() &&
           out->size() < kPreviewIdLimit;
}

}  // namespace

KxPreviewView::KxPreviewView(KxPreviewDocLink* document, plat::ui::ControlId id)
    : CanvasWindow(id), doc(document) {
    // The view's child list owns the pane; itemPane only points to it.
    itemPane = static_cast<plat::ui::GlWindow*>(&addChild(std::make_unique<plat::ui::GlWindow>()));
}

KxPreviewView::~KxPreviewView() { shutdownPreview(); }

// Nothing is allowed before a control has loaded. While cleared, another clear (1) and a pause (3)
// are refused, but play (2) and slow (4) pass, because toggleSlow starts playing by itself.
bool KxPreviewView::canDoAction(unsigned action) const {
    if (!controlItem || state == kNone || action > 4) return false;
    return !(state == kCleared && (action == 1 || action == 3));
}

bool KxPreviewView::doAction(unsigned action) {
    if (!canDoAction(action) || !doc) return false;
    switch (action) {
        case 1:
            doc->runPreview(true, this);
            state = kCleared;
            return true;
        case 2:
            drawBusyFrame(true);
            doc->focusViewer();
            doc->runPreview(false, this);
            state = kPlaying;
            drawBusyFrame(false);
            return true;
        default: break;
    }
    // Pause and slow work only through the client. With no client, or when a tempo is refused,
    // message 40 goes to the document and the caller gets false.
    const bool done = eai && (action == 3 ? togglePause() : toggleSlow());
    if (!done) doc->postMessage(40, 0);
    return done;
}

bool KxPreviewView::togglePause() {
    if (!eai) return false;
    if (state == kPlaying || state == kSlow) {
        // The state changes only after the player has accepted the tempo, so a refusal leaves the
        // two in step.
        if (!eai->setTempo(0.0f)) return false;
        state = kPaused;
        return true;
    }
    if (state == kPaused) {
        if (!eai->setTempo(1.0f)) return false;
        state = kPlaying;
        return true;
    }
    return false;
}

bool KxPreviewView::toggleSlow() {
    if (!eai || state < kCleared || state > kSlow) return false;
    // From kCleared the world is played first. If the slow tempo is then refused, the view stays
    // in kPlaying.
    if (state == kCleared && !doAction(2)) return false;
    // A paused world goes straight to kSlow. Calling again from kSlow restores tempo 1.0 and
    // kPlaying.
    const bool slow = state != kSlow;
    if (!eai->setTempo(slow ? kSlowTempo : 1.0f)) return false;
    state = slow ? kSlow : kPlaying;
    return true;
}

void KxPreviewView::previewInBrowser() {
    if (!doc) return;
    doc->focusViewer();
    // A refusal here, as when the pane is already cleared or has no control, does not stop the
    // browser preview.
    doAction(1);
    doc->runPreviewInBrowser();
}

std::string KxPreviewView::getPlayerName() { return eai ? eai->getName() : std::string(); }

std::string KxPreviewView::getPlayerVersion() { return eai ? eai->getVersion() : std::string(); }

float KxPreviewView::getFrameRate() {
    if (!eai) return -1.0f;
    if (state == kCleared) return lastFrameRate = 0.0f;
    // While paused the last rate read is repeated and the player is not asked.
    if (state == kPaused) return lastFrameRate;
    return lastFrameRate = eai->getCurrentFrameRate();
}

void KxPreviewView::setPageSize(int mode, unsigned width, int height, bool fitPane) {
    pageMode = mode;
    pageRect = {0, 0, int(width), height};
    const int frameWidth = fitPane && doc ? doc->frameClientWidth() : -1;
    if (frameWidth >= 0) {
        // The pane gets the page width, but no more than half the frame plus 50. With a frame of
        // 1000 and a page 400 wide that is 400; the margin of 30 then forces a divisor of 2, so
        // the pane shrinks to 200. The second layout is needed because the page must now fit that
        // narrower pane, here with a divisor of 4.
        const unsigned half = unsigned(frameWidth) / 2 + 50;
        doc->setPreviewPaneWidth(int(width < half ? width : half));
        const int divisor = layoutPage();
        if (divisor > 1) {
            doc->setPreviewPaneWidth(int(width / unsigned(divisor)));
            layoutPage();
        }
    } else {
        layoutPage();
    }
    invalidate();
}

int KxPreviewView::layoutPage() {
    if (!pageMode) {
        if (doc) doc->setPreviewDivisor(-1);
        return -1;
    }
    const int pageWidth = pageRect.width(), pageHeight = pageRect.height();
    int d = 16;
    // The width must leave more than 30 pixels over, the height at least 30. A page of 800 x 600
    // in a pane of 500 x 400 fails at 1 (830 is too wide) and fits at 2 (430 by 330). If no
    // candidate fits, 16 stands and the page may overrun the pane.
    for (int candidate : {1, 2, 4, 8, 16})
        if (pageWidth / candidate + 30 < clientRect.width() &&
            pageHeight / candidate + 30 <= clientRect.height()) {
            d = candidate;
            break;
        }
    const int w = pageWidth / d, h = pageHeight / d;
    // The clamp keeps the top left corner of an oversized page visible instead of centring it at a
    // negative offset.
    const int x = std::max(0, (clientRect.width() - w) / 2);
    const int y = std::max(0, (clientRect.height() - h) / 2);
    itemRect = {x, y, x + w, y + h};
    if (controlItem) placeItem();
    if (doc) doc->setPreviewDivisor(d);
    return d;
}

void KxPreviewView::placeItem() {
    const plat::ui::Rect r = pageMode ? itemRect : clientRect;
    itemPane->setRect(r);
    if (controlItem) controlItem->setItemRects(r);
}

void KxPreviewView::setWorldUrl(const std::string& url) {
    if (!controlItem) return;
    // The clear during firstPaint runs before the client exists, so a world set then is written to
    // the control as a property.
    if (eai)
        eai->setWrl(srcDispId, url.c_str());
    else
        controlItem->setStringProperty(srcDispId, url);
    tick();
}

size_t KxPreviewView::deleteTempFilesCount() {
    size_t i = 0;
    // After an erase the index stays put, because the next path has moved into that slot. A path
    // that could not be deleted is stepped over and stays listed for the next call.
    while (i < tempFiles.size()) {
        const std::string& path = tempFiles[i];
        // Unlinking succeeds on an open file here; the player would then
        // read a file that no longer has a name, so an open one is kept.
        if (fileIsOpen(path) || ::unlink(path.c_str()) != 0) {
            previewLog("Preview: could not delete temp file " + path);
            ++i;
        } else {
            previewLog("Preview: deleted temp file " + path);
            tempFiles.erase(tempFiles.begin() + long(i));
        }
    }
    return tempFiles.size();
}

std::string KxPreviewView::scaleText(int divisor) {
    switch (divisor) {
        case 2: return "Preview: 50%";
        case 4: return "Preview: 25%";
        case 8: return "Preview: 12.5%";
        case 16: return "Preview: 6.25%";
        default: return {};
    }
}

std::string KxPreviewView::frameRateText(float rate) {
    // The negated test also turns NaN into an empty text, along with the -1 that stands for no
    // rate.
    if (!(rate >= 0.0f)) return {};
    char text[48];
    std::snprintf(text, sizeof text, "%.0f fps", double(rate));
    return text;
}

bool KxPreviewView::fileIsOpen(const std::string& path) {
    struct stat target;
    if (::stat(path.c_str(), &target) != 0) return false;
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds) return false;
    bool open = false;
    while (dirent* entry = ::readdir(fds)) {
        if (entry->d_name[0] == '.') continue;
        struct stat held;
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        // Device and inode together identify a file, so it is recognised under another name too.
        // Only descriptors of this process are searched.
        if (::stat(link.c_str(), &held) == 0 && held.st_dev == target.st_dev &&
            held.st_ino == target.st_ino) {
            open = true;
            break;
        }
    }
    ::closedir(fds);
    return open;
}

void KxPreviewView::tick() {
    if (controlItem && state != kNone) controlItem->drawFrame();
}

void KxPreviewView::onTimer(int id) {
    if (id == kPreviewTimer) tick();
}

void KxPreviewView::onSize(plat::ui::Size size) {
    clientRect = {0, 0, size.width, size.height};
    // Without an active control the size is only noted; firstPaint uses it for the layout later.
    if (!controlItem || !controlItem->isActive()) return;
    if (pageMode) layoutPage();
    placeItem();
}

bool KxPreviewView::onKey(const plat::ui::KeyEvent& event) {
    if (event.kind != plat::ui::KeyEvent::Down) return false;
    if (event.key != plat::ui::Key::Delete && event.key != plat::ui::Key::Back) return false;
    if (doc) doc->doCommand(15041);
    return true;
}

void KxPreviewView::onPaint(plat::ui::Canvas& canvas) {
    if (!doc) return;
    if (!controlTried) firstPaint();
    const plat::ui::Rect whole{0, 0, rect().width(), rect().height()};
    if (!controlItem) {
        canvas.rectangle(whole, plat::ui::Pen{}, plat::ui::Brush{plat::ui::Brush::Solid, 0xFFFFFF});
        canvas.textBox(
            canvas.font(dialogFont()), whole, "\n\n\nCould not load\nNimbraPlayer ActiveX Control",
            0, plat::ui::textflag::Centre | plat::ui::textflag::VCentre | plat::ui::textflag::Wrap);
        return;
    }
    if (!pageMode) return;  // the item window covers the view
    canvas.fillRect(clientRect, kPreviewGrey);
    const plat::ui::Brush hollow{plat::ui::Brush::Hollow};
    canvas.rectangle(previewGrow(itemRect, 1), plat::ui::Pen{}, hollow);
    // The ring that marks the control while the preview world is written.
    const plat::ui::Pen ring{plat::ui::Pen::Solid, busy ? 0u : kPreviewGrey};
    // The rings lie 4, 3 and 2 pixels outside the item, beyond the border at 1. When not busy they
    // have the background's grey and so disappear.
    for (int by = 4; by > 1; --by) canvas.rectangle(previewGrow(itemRect, by), ring, hollow);
}

void KxPreviewView::drawBusyFrame(bool on) {
    if (!pageMode) return;
    busy = on;
    invalidate();
}

void KxPreviewView::firstPaint() {
    // Set before loading, so a failed load is not repeated on each paint; resetState allows a new
    // try.
    controlTried = 1;
    controlItem = loadPlayerControl();
    if (!controlItem) return;
    // Must be known before the clear below, since setWorldUrl writes the world under this id.
    srcDispId = controlItem->getDispatchId(u"SRC");
    if (clientRect.empty()) clientRect = {0, 0, rect().width(), rect().height()};
    if (pageMode) layoutPage();
    placeItem();
    invalidate();
    state = kPlaying;  // so that clearing is allowed
    doAction(1);
    eai = std::make_unique<KxPreviewEAI>(controlItem.get());
    if (eai->initialize()) {
        previewLog("Preview: Initialized COM EAI for '" + eai->getName() + " " + eai->getVersion() +
                   "'.");
    } else {
        previewLog("Preview: Unable to initialize COM EAI.");
        previewLog("Preview: Will not have pause, slow, fps functions.");
        eai.reset();
    }
    // Runs with or without the client, because the control item draws the frames.
    setTimer(kPreviewTimer, kPreviewFramePeriod);
}

std::unique_ptr<KxPreviewCntrItem> KxPreviewView::loadPlayerControl() {
    std::unique_ptr<KxPreviewCntrItem> loaded;
    std::string id;
    if (previewRegistryString("HKEY_CLASSES_ROOT\\QWN.NimbraPlayer\\CurVer", &id)) {
        previewLog("Preview: Current id for ActiveX control is '" + id + "'.");
        loaded = createControlById(id);
    } else {
        previewLog("Preview: Cannot find current id of ActiveX control in registry.");
    }
    if (!loaded) {
        previewLog(
            "Preview: Lookup by current id failed; using hardcoded id 'QWN.NimbraPlayer.2'.");
        loaded = createControlById("QWN.NimbraPlayer.2");
    }
    if (!loaded) {
        previewLog("Preview: Lookup by previous id failed; trying 'QWN.NimbraPlayer.1'.");
        loaded = createControlById("QWN.NimbraPlayer.1");
    }
    previewLog(loaded ? "Preview: Loaded ActiveX control."
                      : "Preview: Failed to load ActiveX control.");
    return loaded;
}

std::unique_ptr<KxPreviewCntrItem> KxPreviewView::createControlById(const std::string& id) {
    com::Guid clsid;
    // An id that begins with a brace is itself class id text. Any other is a program id, and the
    // text is read from its CLSID key.
    if (!id.empty() && id[0] == '{') {
        if (!com::Guid::parse(id, &clsid)) return nullptr;
    } else {
        std::string text;
        if (!previewRegistryString("HKEY_CLASSES_ROOT\\" + id + "\\CLSID", &text) ||
            !com::Guid::parse(text, &clsid))
            return nullptr;
    }
    return createControlByClsid(clsid);
}

std::unique_ptr<KxPreviewCntrItem> KxPreviewView::createControlByClsid(const com::Guid& clsid) {
    if (!doc) return nullptr;
    plat::ui::Backend::current().setBusy(true);
    auto made = std::make_unique<KxPreviewCntrItem>();
    if (!made->createNewItem(clsid)) made.reset();
    // A failed activation is only logged; the item is still returned and counts as loaded.
    if (made && !made->activate(itemPane))
        previewLog("Preview: Error trying to in-place activate the ActiveX control.");
    plat::ui::Backend::current().setBusy(false);
    return made;
}

void KxPreviewView::shutdownPreview() {
    // Clearing goes through doAction, which needs controlItem, so it has to come before the
    // members are emptied.
    if (controlItem && state != kCleared) doAction(1);
    killTimer(kPreviewTimer);
    // Shared ownership lets the posted retries keep control and client alive after this view is
    // gone. The client was built on a bare pointer to the item, so the two must be kept together.
    std::shared_ptr<KxPreviewCntrItem> control(std::move(controlItem));
    if (eai) {
        previewLog("Preview: Shutting down COM EAI.");
        std::shared_ptr<KxPreviewEAI> client(std::move(eai));
        // Deleting the client while one of its calls waits further up this
        // thread's stack would pull the interfaces from under that call.
        if (!client->shutdown()) retryShutdown(client, control, kShutdownRetries);
    }
    if (control) {
        // The pane goes with the view; the control must not draw into it.
        control->deactivate();
        control.reset();
        previewLog("Preview: Unloaded ActiveX control.");
    }
    for (const std::string& path : tempFiles)
        previewLog((::unlink(path.c_str()) == 0 ? "Preview shutdown: deleted temp file "
                                                : "Preview shutdown: could not delete temp file ") +
                   path);
    tempFiles.clear();
    resetState();
}

// Touches no member of the view, which may be destroyed before a posted try runs. Each refusal
// posts one more try: starting with triesLeft at 3, three posted tries are made before the count
// reaches 0 and both objects are left allocated.
void KxPreviewView::retryShutdown(std::shared_ptr<KxPreviewEAI> client,
                                  std::shared_ptr<KxPreviewCntrItem> control, int triesLeft) {
    if (triesLeft <= 0) {
        previewLog("Preview: Gave up waiting to shut down COM EAI; it stays loaded.");
        // Kept on purpose: releasing it now could crash the call in progress.
        new std::shared_ptr<KxPreviewEAI>(std::move(client));
        new std::shared_ptr<KxPreviewCntrItem>(std::move(control));
        return;
    }
    plat::ui::Backend::current().postCall([client, control, triesLeft] {
        if (!client->shutdown()) retryShutdown(client, control, triesLeft - 1);
    });
}

void KxPreviewView::resetState() {
    // With this cleared the next paint loads a control again, and the empty clientRect below makes
    // firstPaint take the size from the window.
    controlTried = 0;
    srcDispId = -1;
    state = kNone;
    lastFrameRate = -1.0f;
    clientRect = itemRect = pageRect = {};
    pageMode = 0;
    busy = false;
}
