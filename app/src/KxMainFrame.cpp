/*
 * Runs the application's top window: it builds menu, tool bars and status panes from resources,
 * restores and saves the window rectangle, and keeps the list of child frames. The constructor
 * wires menu commands to lambdas that look up bars and children when called, so it can run before
 * loadFrame creates them. A change of active document goes through onDocActivate, which passes it
 * on to the save icon, download meter, effects browser, activeDocumentChanged callback and status
 * panes. A meter holds a pointer to this frame's pane, so removeChildFrame and the destructor both
 * withdraw it.
 */
#include <app/KxChildFrame.h>
#include <app/KxDoc.h>
#include <app/KxKeyFilter.h>
#include <app/KxMainFrame.h>
#include <app/KxShellText.h>
#include <app/KxToolBarWrap.h>
#include <basics/QbString.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Backend.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

using plat::ui::CommandState;
using plat::ui::Rect;

namespace {
// The id finds the bar later through toolBar(), while resource picks its buttons. They are equal
// except for the first bar, whose id is 59392 and whose resource is 107.
struct KxBarSpec {
    int id, resource, caption;
    bool visible;
};
// The seven tool bars in creation order: id, resource, caption string.
constexpr KxBarSpec kxMainFrameBars[] = {
    {59392, 107, 51, true}, {119, 119, 56, true},     {118, 118, 61459, true},
    {103, 103, 67, true},   {106, 106, 61469, false}, {117, 117, 61468, false},
    {116, 116, 66, true},
};
// Status panes in order: message, asset count, preview scale, download
// estimate, frame rate, caps lock, num lock.
const std::vector<plat::ui::ControlId> kxMainFramePanes = {0,     61449, 61450, 15089,
                                                           15090, 59137, 59138};

// A string that cannot be loaded comes back empty, and callers use that to fall back or to leave a
// text unchanged.
std::string kxMainFrameString(int id) {
    QbString text;
    if (!KxResourceMgr::loadString(QbString("tarnel"), unsigned(id), text)) return {};
    return kxUtf8(text);
}

// The flag present is shared by a run of calls and can only go from true to false, so one
// undefined name marks the whole group as incomplete. The value is read either way.
long kxDefault(KxAppDefaultMgr& defaults, const char* name, bool& present) {
    present = present && defaults.isMember(QbString(name));
    return defaults.getIntValue(QbString(name));
}
}  // namespace

KxMainFrame::KxMainFrame() {
    // Bars shown or hidden from the View menu, checked while visible.
    for (int id : {16162, 16165, 16164, 16282, 117, 40006}) {
        commandMap.on(id, [this, id] { toggleBar(id); });
        // The map from command to bar id must stay equal to the one in toggleBar, or a check mark
        // would follow a different bar from the one its command toggles. For example, 16165 stands
        // for bar 103, and 117 falls through to itself.
        commandMap.onUpdate(id, [this, id](CommandState& s) {
            const int bar = id == 16162   ? 119
                            : id == 16165 ? 103
                            : id == 16164 ? 116
                            : id == 16282 ? 118
                            : id == 40006 ? 106
                                          : 117;
            plat::ui::ToolBar* b = toolBar(bar);
            s.check(b && b->visible());
        });
    }
    // The effects browser: made on first use, then shown or hidden.
    commandMap.on(15002, [this] {
        // A maker that returns null leaves the pointer empty, so the next use of the command tries
        // again.
        if (!effectsBrowser && effectsBrowserMaker()) effectsBrowser = effectsBrowserMaker()();
        if (effectsBrowser) effectsBrowser->toggle();
    });
    commandMap.onUpdate(15002, [this](CommandState& s) {
        s.enable(effectsBrowser || effectsBrowserMaker());
        s.check(effectsBrowser && effectsBrowser->isShown());
    });
    // With no active child the item is disabled and gets the text for an unmodified document. A
    // string that fails to load leaves the item's present text alone.
    commandMap.onUpdate(57603, [this](CommandState& s) {
        KxChildFrame* child = getActiveChild();
        const bool modified = child && child->getDocument().IsModified();
        s.enable(child != nullptr);
        const std::string text = kxMainFrameString(modified ? 61460 : 61461);
        if (!text.empty()) s.setText(text);
    });
}

// Children still listed here never went through removeChildFrame, so their meters are detached
// now, before the pane they point to is destroyed with the frame.
KxMainFrame::~KxMainFrame() {
    effectsBrowser.reset();
    for (KxChildFrame* frame : childFrames) releaseMeterPane(*frame);
}

// The menu is checked before anything is changed. A later failure on a tool bar returns false
// without undoing the title, menu or bars already set.
bool KxMainFrame::loadFrame() {
    auto module = plat::ui::ResourceStore::instance().load("tarnel", "ENU");
    if (!module || !module->menu(107)) return false;
    setText(kxMainFrameString(95).empty() ? "Nimbra Velora" : kxMainFrameString(95));
    setMenuBar(*module->menu(107));
    for (const KxBarSpec& spec : kxMainFrameBars) {
        const plat::ui::MenuItem* buttons = module->toolbar(spec.resource);
        if (!buttons) return false;  // a bar that cannot be loaded fails the frame
        auto bar = std::make_unique<KxToolBar>(spec.id, buttons->items);
        bar->setCaption(kxMainFrameString(spec.caption));
        bar->show(spec.visible);
        // The unique_ptr has been moved from, so the bar is reached through the returned
        // reference. The downcast holds because the object was created as a KxToolBar just above.
        KxToolBar& added = static_cast<KxToolBar&>(addToolBar(std::move(bar)));
        // The toolbox stands in rows of two.
        if (spec.resource == 116) added.wrapButtons(2);
    }
    statusBar().setPanes(kxMainFramePanes);
    // Index 3 is a position in kxMainFramePanes, the pane with id 15089, so reordering that list
    // means changing this number too.
    statusBar().setPaneNormal(3, true);

    KxAppDefaultMgr defaults;
    defaults.loadRepository();
    bool present = true;
    // Braced initialisers are evaluated left to right, and present is final only once all four
    // reads are done, which is why placement is called in a separate statement.
    const Rect saved{int(kxDefault(defaults, "Window X1", present)),
                     int(kxDefault(defaults, "Window Y1", present)),
                     int(kxDefault(defaults, "Window X2", present)),
                     int(kxDefault(defaults, "Window Y2", present))};
    // A stored right edge of 0 counts as no saved position.
    setRect(placement(present && saved.right != 0, saved,
                      plat::ui::Backend::current().screen().size()));
    layoutBars();
    return true;
}

// The saved rectangle is used only if it lies fully on the screen and is more than 20 pixels in
// both directions. Otherwise the window gets a 50 pixel margin: a 1280 by 800 screen gives 1180 by
// 700 at (50, 50). The lower limit of 1 keeps the size positive on a screen of 100 pixels or less.
Rect KxMainFrame::placement(bool haveSaved, Rect saved, plat::ui::Size screen) {
    const bool onScreen = saved.left >= 0 && saved.right <= screen.width && saved.top >= 0 &&
                          saved.bottom <= screen.height;
    if (haveSaved && onScreen && saved.width() > 20 && saved.height() > 20) return saved;
    return Rect::xywh(50, 50, std::max(screen.width - 100, 1), std::max(screen.height - 100, 1));
}

// The repository is loaded first because the First Time test reads from it. The four window names
// must match those loadFrame reads, and they hold edges, not a width and height.
void KxMainFrame::saveWindowState() {
    KxAppDefaultMgr defaults;
    defaults.loadRepository();
    if (defaults.getIntValue(QbString("First Time")) != 0)
        defaults.setValue(QbString("First Time"), 0L);
    const Rect r = rect();
    defaults.setValue(QbString("Window X1"), long(r.left));
    defaults.setValue(QbString("Window Y1"), long(r.top));
    defaults.setValue(QbString("Window X2"), long(r.right));
    defaults.setValue(QbString("Window Y2"), long(r.bottom));
    defaults.saveRepository();
}

// An id outside the listed ones toggles bar 117. The layout is redone only when a bar was found,
// since hiding or showing one changes the room for the others.
void KxMainFrame::toggleBar(int id) {
    const int bar = id == 16162   ? 119
                    : id == 16165 ? 103
                    : id == 16164 ? 116
                    : id == 16282 ? 118
                    : id == 40006 ? 106
                                  : 117;
    if (plat::ui::ToolBar* b = toolBar(bar)) {
        b->show(!b->visible());
        layoutBars();
    }
}

// Returns a reference to one slot shared by all frames, so that other code can assign the factory.
// Until then it is empty and command 15002 stays disabled, unless a browser already exists.
std::function<std::unique_ptr<KxEffectsBrowserHost>()>& KxMainFrame::effectsBrowserMaker() {
    static std::function<std::unique_ptr<KxEffectsBrowserHost>()> maker;
    return maker;
}

void KxMainFrame::addChildFrame(KxChildFrame* frame) { childFrames.push_back(frame); }

// The frame must still be alive, as its document is read after the erase. An unknown frame is
// ignored, and its meter is left as it is.
void KxMainFrame::removeChildFrame(KxChildFrame* frame) {
    auto it = std::find(childFrames.begin(), childFrames.end(), frame);
    if (it == childFrames.end()) return;
    childFrames.erase(it);
    releaseMeterPane(*frame);
}

// A meter must not keep writing to this frame's pane once its document has
// no window here (the document may outlive the frame).
void KxMainFrame::releaseMeterPane(KxChildFrame& frame) {
    KxDownloadMeter* meter = frame.getDocument().getDownloadMeter();
    if (meter == nullptr) return;
    meter->setActive(false);
    meter->setPane(nullptr);
}

// The sign is tested before the cast, because a negative index would turn into a huge size_t. Out
// of range gives null.
KxChildFrame* KxMainFrame::getChildFrame(int i) const {
    return i >= 0 && size_t(i) < childFrames.size() ? childFrames[size_t(i)] : nullptr;
}

// The result is null both when no child is active and when the active one is of another class, so
// callers have to test it.
KxChildFrame* KxMainFrame::getActiveChild() const {
    return dynamic_cast<KxChildFrame*>(const_cast<KxMainFrame*>(this)->mdi().active());
}

void KxMainFrame::MeterPane::setText(const std::string& text) {
    bar.setPaneText(bar.paneIndex(15089), text);
}

// Called for the frame gaining activation and for the one losing it. The save icon follows only a
// gain, while the meter and the effects browser are told of both.
void KxMainFrame::onDocActivate(bool activating, KxChildFrame* frame, KxChildFrame*) {
    if (activating && frame) setSaveIcon(frame->getDocument().IsModified());
    if (KxDownloadMeter* meter = frame ? frame->getDocument().getDownloadMeter() : nullptr) {
        // Set the pane before activating and clear it before letting go.
        if (activating) meter->setPane(&downloadPane);
        meter->setActive(activating);
        if (!activating) meter->setPane(nullptr);
    }
    // Listeners get null on deactivation, so they do not go on using the document that lost its
    // window's activation.
    if (activeDocumentChanged)
        activeDocumentChanged(activating && frame ? &frame->getDocument() : nullptr);
    if (effectsBrowser && frame)
        effectsBrowser->setDocActive(activating, frame->getDocument().getMetaMgr());
    updateStatusPanes();
}

// The last state is remembered so that repeated calls with the same value do not touch or redraw
// the bar.
void KxMainFrame::setSaveIcon(bool modified) {
    if (modified == saveIconModified) return;
    saveIconModified = modified;
    if (plat::ui::ToolBar* bar = toolBar(kMainToolBar)) {
        bar->setButtonIcon(kSaveCommand, modified ? kSaveModifiedIcon : kSaveCleanIcon);
        bar->invalidate();
    }
}

long KxMainFrame::countAssets(KxDoc* doc) {
    KxAssetMgr* assets = doc ? doc->getAssetMgr() : nullptr;
    return assets ? long(assets->getAllAssets().size()) : 0;
}

// The count comes from the MDI area's active child, not from the frame passed to onDocActivate. A
// count of zero blanks the pane.
void KxMainFrame::updateStatusPanes() {
    KxChildFrame* child = getActiveChild();
    const long count = child ? countAssets(&child->getDocument()) : 0;
    std::string text;
    if (count > 0) text = kxFormatAssetCount(kxMainFrameString(61449), count);
    statusBar().setPaneText(statusBar().paneIndex(61449), text);
}

namespace {
// A nonzero id makes a plain command and its children are ignored. An id of 0 makes a pop-up,
// filled by recursion, which may be empty.
plat::ui::MenuItem kxClipartMenuItem(const KxClipartItem& item) {
    plat::ui::MenuItem out;
    out.text = item.title;
    if (item.id != 0) {
        out.id = item.id;
        return out;
    }
    out.kind = plat::ui::MenuItem::Popup;
    for (const KxClipartItem& child : item.children) out.items.push_back(kxClipartMenuItem(child));
    return out;
}

// The last pop-up (searching menus and items from the end) whose first item
// is the clip-art placeholder.
plat::ui::MenuItem* kxFindClipartPopup(plat::ui::MenuItem& menu) {
    for (auto it = menu.items.rbegin(); it != menu.items.rend(); ++it) {
        if (it->kind != plat::ui::MenuItem::Popup) continue;
        // A pop-up is tested before its own contents, so an outer match wins over one nested in
        // it. The pointer refers into the menu's item vector and holds only while that vector is
        // unchanged.
        if (!it->items.empty() && it->items.front().id == 15093) return &*it;
        if (plat::ui::MenuItem* found = kxFindClipartPopup(*it)) return found;
    }
    return nullptr;
}
}  // namespace

// Works once per frame. The flag is set only after the placeholder is found, so a failed call can
// be repeated. After success the placeholder is gone and a new search could not find the pop-up.
bool KxMainFrame::buildClipartMenu(const std::string& dir) {
    if (clipartBuilt) return true;
    plat::ui::MenuItem* popup = kxFindClipartPopup(menuBar());
    if (popup == nullptr) {
        std::fputs("Error: No Clipart menu found!\n", stderr);
        return false;
    }
    clipartBuilt = true;
    clipart.build(dir);
    popup->items.clear();
    for (const KxClipartItem& item : clipart.getItems())
        popup->items.push_back(kxClipartMenuItem(item));
    // Announced last, when the pop-up has its final items.
    menuBarChanged();
    return true;
}

void KxMainFrame::onDropFiles(const std::vector<std::string>& paths) {
    // Only the first dropped file counts.
    if (paths.empty()) return;
    const std::string& path = paths.front();
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: in "/a.b/file" a slash follows the dot,
    // so the path has no extension and is ignored.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return;
    std::string ext = path.substr(dot + 1);
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes. "Cat.JPG" thus gives "jpg" and is imported as "image".
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "vlr") {
        if (openDropped) openDropped(path);
    } else if (ext == "jpg" || ext == "gif" || ext == "png") {
        if (importDropped) importDropped(path, "image");
    } else if (ext == "wav" || ext == "mid") {
        if (importDropped) importDropped(path, "sound");
    } else if (ext == "wrl") {
        if (importDropped) importDropped(path, "scene");
    }
}

// True comes back only for system events that carry no key of their own or a non-repeated Space.
// Other keys may still update the document's modifier state and yet return false.
bool KxMainFrame::preTranslateKey(const plat::ui::KeyEvent& event) {
    return KxKeyFilter::filter(event);
}
