/*
 * Runs the viewer's control panel: a table of items, each with a shown flag, a kind, a look and a
 * rectangle, laid out to suit the window's width. State changes arrive through the setters as
 * numbered requests, which sendRequest handles on the spot or queues for the UI thread. Commands
 * for the user navigator go the other way, through toNavigator, and run on the transaction
 * manager's thread. Two locks divide the data: queueMutex_ guards the queue, the pending texts and
 * the shutdown flag, and stateMutex_ is held while a request is handled.
 */
#include <playercore/YpControlPanel.h>

#include "world/WorldCall.h"

#include <playercore/YpApp.h>
#include <playercore/YpHostServices.h>
#include <playercore/YpNavController.h>
#include <playercore/YpPrefs.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTransactionManager.h>
#include <playercore/YpUserNavigator.h>
#include <playercore/YpView.h>
#include <playercore/YpWindowDescription.h>

#include <playerbase/YpLog.h>
#include <playerbase/YpPrefStore.h>
#include <playerbase/YpSettings.h>
#include <playerbase/YpString.h>
#include <playerbase/YpWin32Console.h>

#include <sys/utsname.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// A message id with its English text. A null text means that there is none, which cpMessage
// replaces with kCpNoText.
struct CpText {
    uint32_t id;
    const char* text;
};

constexpr CpText kCpNoText = {0x40000498, ""};

// Labels by item id; {0, nullptr} where the item has none.
constexpr CpText kCpLabels[YpControlPanel::kItemCount] = {
    {0x4000047C, "Gravity"},
    {0x4000047D, "Float"},
    {0x4000047E, "Go"},
    {0x4000047F, "Slide"},
    {0x40000480, "Tilt"},
    {0x40000481, "Rotate"},
    {0x40000482, "Pan"},
    {0x40000483, "Zoom"},
    {0x40000484, "Change Controls"},
    {0x40000484, "Change Controls"},
    {0x40000485, "Undo Move"},
    {0x40000486, "Redo Move"},
    {0x40000487, "Seek"},
    {0x40000488, "Current Viewpoint"},
    {0x40000489, "Viewpoint List"},
    {0x4000048A, "Previous Viewpoint"},
    {0x4000048C, "Next Viewpoint"},
    {0x4000048D, "Straighten"},
    {0x4000048E, "Preferences"},
    {0x4000048F, "Help"},
    {0x400005F5, "Click Here"},
    {0x40000491, "VRML Error"},
    {0x40000491, "VRML Error"},
    {0x40000492, "VRML Warning"},
    {0x40000492, "VRML Warning"},
    {0, nullptr},
    {0x40000493, "Minimize Dashboard"},
    {0x40000494, "Show Button Names"},
    {0x40000495, "Hide Button Names"},
    {0x40000496, "Show Button Descriptions"},
    {0x40000497, "Hide Button Descriptions"},
    {0, nullptr},
    {0, nullptr},
    {0, nullptr},
    {0, nullptr},
    {0, nullptr},
};

// Help texts that depend on nothing; the others are chosen in helpText.
constexpr CpText kCpHelps[YpControlPanel::kItemCount] = {
    {0x400005F6, "[Tab]  Stay on the ground when you move around."},
    {0x400005F7, "[Tab]  Enable movement up off the ground."},
    {0x400005F8, "Move forward and back, and turn left and right.  (Shift goes faster.)"},
    {0, nullptr},
    {0, nullptr},
    {0x4000049C, "Spin the object in front of you."},
    {0, nullptr},
    {0, nullptr},
    {0x400005F9, "['~'-tilde]  Switch from Movement to Examine controls."},
    {0x40000688, "['~'-tilde]  Switch from Examine to Movement controls."},
    {0x400005FA, "[Delete]  Go back to the last place you stopped moving."},
    {0x400005FB, "[Insert]  Go forward to the next place in the Undo list."},
    {0, nullptr},
    {0, nullptr},
    {0x400004A5, "Display a list of interesting places in the world (viewpoints)."},
    {0, nullptr},
    {0x400005FF, "[Page Down]  Go to the next viewpoint in the list."},
    {0x40000600, "[End]  Reset to an upright and level orientation."},
    {0x40000601, "Change Nimbra Player 2.1 settings."},
    {0x40000602, "Get help on Nimbra Player 2.1."},
    {0x40000603, "See 3D content."},
    {0x40000604,
     "A VRML Error has occurred.  Click to display the VRML console for more information."},
    {0x40000604,
     "A VRML Error has occurred.  Click to display the VRML console for more information."},
    {0x40000605,
     "A VRML Warning has occurred.  Click to display the VRML console for more information."},
    {0x40000605,
     "A VRML Warning has occurred.  Click to display the VRML console for more information."},
    {0, nullptr},
    {0x400004AF, "Hide the control panel to allow a larger view of the world."},
    {0, nullptr},
    {0x400004B0, "Hide the row of button labels below the controls."},
    {0, nullptr},
    {0x400004B1, "Hide this row of descriptive text."},
    {0, nullptr},
    {0, nullptr},
    {0, nullptr},
    {0, nullptr},
    {0, nullptr},
};

YpString* cpMessage(const CpText& t) {
    return t.text ? ypGetMessageText(t.id, t.text) : ypGetMessageText(kCpNoText.id, kCpNoText.text);
}

// Sign-extends a 16-bit half of a table word.
int cpHalf(uint32_t word, bool high) { return int16_t(high ? word >> 16 : word & 0xFFFF); }

// Both halves read as -32768 through cpHalf. picturePosition and maskPosition answer this word for
// a bad id, a look out of range or missing tables.
constexpr uint32_t kCpNoPicture = 0x80008000u;

// The navigator's record and the dashboard's share their world settings.
template <class From, class To>
void cpCopySettings(const From& from, To& to) {
    // The two records are separate types, so a setting added to both is carried across only once
    // it has a line here too.
    to.collision = from.collision;
    to.headlight = from.headlight;
    to.speedChoice = from.speedChoice;
    to.customSpeed = from.customSpeed;
    to.mayChangeCollision = from.mayChangeCollision;
    to.mayChangeSpeed = from.mayChangeSpeed;
    to.mayChangeHeadlight = from.mayChangeHeadlight;
}
// Indexed by artSize_, where 0 is the largest art; artSizeForWidth gives the index.
constexpr int kCpControlRowHeights[3] = {62, 40, 26};

}  // namespace

YpRenderSettings::YpRenderSettings() {
    if (YpApp* app = YpApp::instance()) prefs = app->getPrefs();
}

bool YpControlPanel::ArtTables::valid() const {
    // The sprite and mask tables hold twelve words per item, one for each look from 0 to 11; sizes
    // and positions hold one word per item. The functions that index tables_ check this first, so
    // an id and a look within range cannot read past the end.
    return spritePositions.size() >= size_t(kItemCount) * 12 &&
           maskPositions.size() >= size_t(kItemCount) * 12 && sizes.size() >= size_t(kItemCount) &&
           positions.size() >= size_t(kItemCount);
}

// The order counts: the stored switches and the preferences are read before applyAllItems, which
// derives the items' flags and looks from them. The setItem and setDisabled calls come after it,
// because they adjust its result.
YpControlPanel::YpControlPanel(YpView* view) : view_(view) {
    for (int i = 0; i < kItemCount; ++i) items_[i].id = i;
    store_ = view_ ? view_->getPrefStore() : nullptr;
    console_.reset(YpWin32Console::create(this));
    if (console_) {
        YpString* welcome = ypGetMessageText(0x400005F4, "Welcome to Nimbra Player 2.1.");
        console_->print(welcome->getString());
        console_->print("\n");
        ypDeleteString(welcome);
    }
    // The stored switch has the opposite sense of the member: a true PANEL_MAXIMIZED means not
    // minimised. As readSwitch falls back to true, a panel without a store opens in full, with
    // labels and help.
    minimised_ = !readSwitch("PANEL_MAXIMIZED");
    labelsShown_ = readSwitch("PANEL_LABELS");
    helpShown_ = readSwitch("PANEL_HELPLINE");
    copyPreferences();
    int32_t allowed = 1;
    YpHostServices* host = view_ ? view_->getHostServices() : nullptr;
    // Only a successful answer of 0 from the host forbids; with no host or a failed call
    // hostForbids_ keeps its initial value.
    if (host && !ypFailed(host->getValue(2, &allowed))) hostForbids_ = allowed == 0;
    applyAllItems();
    setItem(kGo, kSelected, 0);
    setItem(kRotate, kSelected, 0);
    setDisabled(kUndo);
    setDisabled(kRedo);
    setDisabled(kStraighten);
    controlRowHeight_ = kCpControlRowHeights[artSize_];
}

YpControlPanel::~YpControlPanel() { shutdown(); }

// ---- texts

YpString* YpControlPanel::labelText(int id) const {
    if (id < 0 || id >= kItemCount) return cpMessage(kCpNoText);
    // Once the camera has left the viewpoint, this button leads back to it instead of to the one
    // before, so its label changes; helpText makes the same distinction.
    if (id == kPrevVp && !cameraOnVp_) return ypGetMessageText(0x4000048B, "Return to Viewpoint");
    return cpMessage(kCpLabels[id]);
}

YpString* YpControlPanel::helpText(int id) const {
    if (id < 0 || id >= kItemCount) return cpMessage(kCpNoText);
    // Any non-zero mouse_ swaps the two modifier keys in the texts: sliding and panning change
    // from ALT to CTRL, tilting and zooming from CTRL to ALT.
    const bool leftHanded = mouse_ != 0;
    switch (id) {
        case kSlide:
            return leftHanded ? ypGetMessageText(0x40000660,
                                                 "[CTRL]  Move straight up and down, or slide "
                                                 "left and right.")
                              : ypGetMessageText(0x4000065F,
                                                 "[ALT]  Move straight up and down, or slide "
                                                 "left and right.");
        case kTilt:
            return leftHanded ? ypGetMessageText(0x40000662,
                                                 "[ALT]  Tilt up and down, and look around "
                                                 "without moving.")
                              : ypGetMessageText(0x40000661,
                                                 "[CTRL]  Tilt up and down, and look around "
                                                 "without moving.");
        case kPan:
            return leftHanded ? ypGetMessageText(0x40000664,
                                                 "[CTRL]  Move the object in front of you left, "
                                                 "right, up, or down.")
                              : ypGetMessageText(0x40000663,
                                                 "[ALT]  Move the object in front of you left, "
                                                 "right, up, or down.");
        case kZoom:
            return leftHanded ? ypGetMessageText(0x40000666,
                                                 "[ALT]  Move the object in front of you closer "
                                                 "or farther away.")
                              : ypGetMessageText(0x40000665,
                                                 "[CTRL]  Move the object in front of you closer "
                                                 "or farther away.");
        case kSeek:
            return items_[kSeek].kind == kAlternate
                       ? ypGetMessageText(0x400004A1,
                                          "Click on an object in the world to move closer to "
                                          "it, or drag to navigate.")
                       : ypGetMessageText(0x400004A2,
                                          "Click on an object in the world to move closer to it.");
        case kCurrentVp:
            return cameraOnVp_
                       ? ypGetMessageText(0x400004A3,
                                          "You are currently at this location in the world "
                                          "(viewpoint).")
                       : ypGetMessageText(0x400005FC, "[Page Up]  Return to this viewpoint.");
        case kPrevVp:
            return cameraOnVp_
                       ? ypGetMessageText(0x400005FD,
                                          "[Page Up]  Go to the previous viewpoint in the list.")
                       : ypGetMessageText(0x400005FE,
                                          "[Page Up]  Return to the current viewpoint.");
        // Items not named above have a text that depends on no state. An empty table entry ends up
        // as kCpNoText.
        default: return cpMessage(kCpHelps[id]);
    }
}

// ---- looks

int YpControlPanel::restingLook(const Item& item) {
    // A look is an index into an item's twelve pictures. Resting, hovered and pressed, kSelected
    // uses 0, 2 and 4, kNormal 1, 3 and 5, and kAlternate 9, 10 and 11. Other kinds keep 7 if they
    // have it and take 8 otherwise; the hover and pressed versions fall back to this function, so
    // such an item does not react to the pointer.
    switch (item.kind) {
        case kSelected: return 0;
        case kNormal: return 1;
        case kAlternate: return 9;
        default: return item.state == 7 ? 7 : 8;
    }
}

int YpControlPanel::hoverLook(const Item& item) {
    switch (item.kind) {
        case kSelected: return 2;
        case kNormal: return 3;
        case kAlternate: return 10;
        default: return restingLook(item);
    }
}

int YpControlPanel::pressedLook(const Item& item) {
    switch (item.kind) {
        case kSelected: return 4;
        case kNormal: return 5;
        case kAlternate: return 11;
        default: return restingLook(item);
    }
}

// Kind and look are set together, because the look functions above work from the kind and
// picturePosition from the look. The id is not checked, so it must be below kItemCount.
void YpControlPanel::setItem(int id, int kind, int state) {
    items_[id].kind = kind;
    items_[id].state = state;
}

// ---- layout

int YpControlPanel::artSizeForWidth(int width) {
    // A larger number means smaller art: 578 and up gives 0, 360 to 577 gives 1, and anything
    // narrower gives 2.
    if (width >= 578) return 0;
    if (width >= 360) return 1;
    return 2;
}

// Adds up the rows that are on. At art size 0 the control row alone is 62 high, and the label and
// help rows add their own heights. The help row counts only while the labels are shown, the same
// rule as in applyRowItems. A hidden panel takes no height at all.
int YpControlPanel::panelHeight() const {
    if (!visible_) return 0;
    if (minimised_) return artSize_ == 2 ? 6 : 10;
    int h = kCpControlRowHeights[artSize_];
    if (labelsShown_) {
        h += kLabelRowHeight;
        if (helpShown_) h += kHelpRowHeight;
    }
    return h;
}

// Taken from the loaded size of kMiddle rather than from controlRowHeight_, so it is right only
// after loadRectangles has run.
int YpControlPanel::labelRowTop() const { return items_[kMiddle].height; }

uint32_t YpControlPanel::picturePosition(int id) const {
    if (id < 0 || id >= kItemCount || !tables_.valid()) return kCpNoPicture;
    const int look = items_[id].state;
    if (look < 0 || look > 11) return kCpNoPicture;
    // Twelve words per item: item 3 in look 5 is word 3 * 12 + 5 = 41. maskPosition uses the same
    // index in its own table.
    return tables_.spritePositions[size_t(id) * 12 + size_t(look)];
}

uint32_t YpControlPanel::maskPosition(int id) const {
    if (id < 0 || id >= kItemCount || !tables_.valid()) return kCpNoPicture;
    const int look = items_[id].state;
    if (look < 0 || look > 11) return kCpNoPicture;
    return tables_.maskPositions[size_t(id) * 12 + size_t(look)];
}

int YpControlPanel::itemAt(int x, int y) {
    auto hit = [&](int id) {
        const Item& it = items_[id];
        return it.shown && it.contains(x, y) && pixelTest(id, x, y);
    };
    // The last item found is tried first, so where items overlap it keeps the pointer until the
    // pointer leaves it; after that the lowest id wins. A miss leaves lastFound_ alone, which does
    // no harm because hit checks the item again.
    if (lastFound_ >= 0 && hit(lastFound_)) return lastFound_;
    for (int id = 0; id < kItemCount; ++id)
        if (hit(id)) return lastFound_ = id;
    return -1;
}

void YpControlPanel::setArtTables(const ArtTables& tables) {
    // Incomplete tables are refused as a whole and the earlier ones stay in use.
    if (!tables.valid()) return;
    tables_ = tables;
    loadRectangles();
}

void YpControlPanel::loadRectangles() {
    if (!tables_.valid()) return;
    for (int i = 0; i < kItemCount; ++i) {
        // The high half is the height and the low half the width: 0x003E0028 is 62 high and 40
        // wide. The words in positions are split the same way, with y high and x low.
        items_[i].height = int16_t(cpHalf(tables_.sizes[i], true));
        items_[i].width = int16_t(cpHalf(tables_.sizes[i], false));
    }
}

void YpControlPanel::centre() {
    // In a window 600 wide, a middle piece of 400 starts at 101. When the piece is wider than the
    // window the result would be negative, so x0_ is held at 0 and the piece runs off on the right
    // only.
    const int x = (width_ - items_[kMiddle].width) / 2 + 1;
    x0_ = x < 0 ? 0 : x;
}

// Turns the table's positions into window coordinates. It needs x0_ from centre and the widths
// from loadRectangles, so both must have run.
void YpControlPanel::place() {
    if (!tables_.valid()) return;
    for (int i = 0; i < kItemCount; ++i) {
        const int ax = cpHalf(tables_.positions[i], false);
        const int ay = cpHalf(tables_.positions[i], true);
        int left = ax;
        // The table's x is measured from a different edge for each group: rightwards from x0_,
        // leftwards from x0_ for kSeek, or leftwards from the window's right edge. The error and
        // warning indicators ignore it and sit against the outer sides of the middle piece. The
        // remaining items use it unchanged.
        if ((i >= kGravity && i <= kRedo) || i == kStraighten)
            left = x0_ + ax;
        else if (i == kSeek)
            left = x0_ - ax;
        else if (i == kPrefs || i == kHelp || i == kLogo)
            left = width_ - ax;
        else if (i == kErrorLeft || i == kWarningLeft)
            left = x0_ - items_[i].width;
        else if (i == kErrorRight || i == kWarningRight)
            left = x0_ + items_[kMiddle].width;
        items_[i].left = int16_t(left);
        items_[i].top = int16_t(ay);
    }
    // Without the control row the indicators move up beside the minimise
    // button.
    if (noneViewer_ || minimised_) {
        const int edge = items_[kMinimise].left + items_[kMinimise].width;
        for (int i = kErrorLeft; i <= kWarningRight; ++i) items_[i].top = 1;
        // A left-hand indicator that would start before the end of the minimise button is moved 5
        // pixels past it: with the edge at 20, a left of 12 becomes 25.
        for (int i : {int(kErrorLeft), int(kWarningLeft)})
            if (items_[i].left < edge) items_[i].left = int16_t(edge + 5);
    }
}

// Hides groups that would overlap, judging by the positions place has just set. The right-hand
// items go together when kStraighten reaches the right end piece, and the viewpoint items go
// together when kNextVp reaches kSeek. It must not run while minimised, because its show calls
// would bring back buttons that the strip hides.
void YpControlPanel::fit() {
    if (minimised_ || !tables_.valid()) return;
    const int rightEnd = width_ - cpHalf(tables_.positions[kRightEnd], false);
    const bool rightFits = items_[kStraighten].left + items_[kStraighten].width < rightEnd;
    for (int i : {int(kPrefs), int(kHelp), int(kLogo)}) show(i, rightFits);
    rightEndShown_ = rightFits;
    const bool vpFits = items_[kNextVp].left + items_[kNextVp].width < items_[kSeek].left;
    for (int i = kCurrentVp; i <= kNextVp; ++i) show(i, vpFits);
    // With the smallest art the current viewpoint and its name stay hidden even where the rest of
    // the group fits.
    if (artSize_ == 2) show(kCurrentVp, false);
    nameShown_ = vpFits && artSize_ != 2;
}

// The order is fixed: centre finds x0_, place positions the items by it, and fit compares those
// positions.
void YpControlPanel::layout() {
    centre();
    place();
    fit();
}

void YpControlPanel::resize(int width, int height) {
    width_ = width;
    height_ = height;
    const int size = artSizeForWidth(width);
    // Within one art size only the positions change. A new size has other pictures and sizes, so
    // the artwork and rectangles are loaded before layout measures them, and the view is laid out
    // last.
    if (size == artSize_) {
        layout();
        return;
    }
    artSize_ = size;
    controlRowHeight_ = kCpControlRowHeights[artSize_];
    show(kCurrentVp, size != 2 && !minimised_);
    loadArtwork();
    loadRectangles();
    layout();
    viewLayout();
}

void YpControlPanel::viewLayout() {
    if (view_) view_->layout();
}

int YpControlPanel::attach(const YpWindowDescription& parent) {
    const int w = parent.right - parent.left;
    // The art size is settled first, because the row height and panelHeight depend on it, and both
    // are set before the window is created.
    artSize_ = artSizeForWidth(w);
    controlRowHeight_ = kCpControlRowHeights[artSize_];
    width_ = w;
    height_ = panelHeight();
    const int result = createWindow(parent);
    // Without a window there is no UI thread to wait for: requests are
    // handled where they are made.
    if (hasWindow()) uiThread_ = std::this_thread::get_id();
    // A failed load is logged only if there is something to draw on. Attaching goes on either way,
    // and the result returned is that of createWindow.
    if (!loadArtwork()) {
        if (YpLog::theLog && (hasWindow() || drawsStrip()))
            YpLog::theLog->error(0xC00005B7, "Unable to load control panel graphics.");
    }
    loadRectangles();
    show(kCurrentVp, artSize_ != 2 && !minimised_);
    layout();
    drawAll();
    return result;
}

void YpControlPanel::drawAll() { redraw(); }

// ---- preference store switches

bool YpControlPanel::readSwitch(const char* key) const {
    // Starts at 1, so without a store a switch reads as on.
    int value = 1;
    if (store_) store_->getBool(key, &value, 1);
    return value != 0;
}

void YpControlPanel::storeSwitch(const char* key, bool value) {
    if (store_) store_->setBool(key, value ? 1 : 0);
}

void YpControlPanel::usePreferences(YpPrefs* prefs) {
    settings_.prefs = prefs;
    copyPreferences();
}

// The panel works from copies of these values, so this has to be called again after the
// preferences change, as usePreferences and runPreferencePanel do. Without preferences the earlier
// values stay.
void YpControlPanel::copyPreferences() {
    if (YpPrefs* p = settings_.prefs) {
        dragFeedback_ = p->dragFeedback;
        showConsoleType_ = p->showConsoleType;
        mouse_ = p->mouse;
    }
}

// Every item's shown flag and look from the dashboard's state (construction
// and restoring from the minimised strip).
void YpControlPanel::applyAllItems() {
    // Shows everything first and then takes items away, so the later calls override the earlier
    // ones and their order is part of the result.
    for (int i = 0; i < kItemCount; ++i) show(i, true);
    for (int i = kMiddle; i <= kHelpTile; ++i) show(i, false);
    show(kUnused, false);
    if (minimised_) {
        for (int i = 0; i < kItemCount; ++i) show(i, false);
        show(kMinimise, true);
        setItem(kMinimise, kSelected, 0);
        // An error outranks a warning: with both flags set, only the error pair is shown.
        if (errorShown_) {
            show(kErrorLeft, true);
            show(kErrorRight, true);
        } else if (warningShown_) {
            show(kWarningLeft, true);
            show(kWarningRight, true);
        }
        return;
    }
    setNormal(kMinimise);
    for (int i = kErrorLeft; i <= kWarningRight; ++i) show(i, false);
    if (errorShown_) {
        show(kErrorLeft, true);
        show(kErrorRight, true);
    } else if (warningShown_) {
        show(kWarningLeft, true);
        show(kWarningRight, true);
    }
    applyRowItems();
    applyModeItems();
    applyViewpointItems();
    // Comes after the other rules and can only hide the item, never bring it back.
    show(kCurrentVp, artSize_ != 2 && items_[kCurrentVp].shown);
}

void YpControlPanel::applyRowItems() {
    // The show and hide buttons of a row exclude each other. With the labels off, both help row
    // buttons are hidden as well, but helpShown_ keeps its value, so the help row returns together
    // with the labels.
    show(kShowLabels, !labelsShown_);
    show(kHideLabels, labelsShown_);
    if (labelsShown_) setItem(kHideLabels, kSelected, 0);
    const bool helpOn = labelsShown_ && helpShown_;
    show(kHideHelpRow, helpOn);
    show(kShowHelpRow, labelsShown_ && !helpShown_);
    if (helpOn) setItem(kHideHelpRow, kSelected, 0);
}

void YpControlPanel::applyModeItems() {
    // Control set 1 is Examine and any other value Movement. The button for the opposite set is
    // shown, or neither one when switching is disabled.
    const bool examine = controlSet_ == 1;
    for (int i : {int(kGravity), int(kFloat), int(kGo), int(kSlide), int(kTilt)}) show(i, !examine);
    for (int i : {int(kRotate), int(kPan), int(kZoom)}) show(i, examine);
    show(kToExamine, !examine && modeSwitchEnabled_);
    show(kToMovement, examine && modeSwitchEnabled_);
    if (!examine) applyGravityLooks();
}

// Of the two buttons, the one that matches gravityOn_ is current. When gravity may not be changed
// both are disabled, but the current one gets look 7 and the other 8, so the state can still be
// told; restingLook keeps that difference.
void YpControlPanel::applyGravityLooks() {
    const int current = gravityOn_ ? kGravity : kFloat;
    const int other = gravityOn_ ? kFloat : kGravity;
    if (gravityEnabled_) {
        setItem(current, kSelected, 0);
        setNormal(other);
    } else {
        setItem(current, kDisabled, 7);
        setItem(other, kDisabled, 8);
    }
}

void YpControlPanel::applyViewpointItems() {
    // Stepping back and forth needs at least two viewpoints, while the list is useful from one. So
    // none disables all three buttons, one enables only the list, and two or more enable them all.
    if (vpCount_ > 1) {
        for (int i = kVpList; i <= kNextVp; ++i) setNormal(i);
    } else {
        setDisabled(kPrevVp);
        setDisabled(kNextVp);
        if (vpCount_ == 1)
            setNormal(kVpList);
        else
            setDisabled(kVpList);
    }
}

// ---- requests

void YpControlPanel::shutdown() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // From here on requests are dropped: sendRequest, postRequest, pumpRequests and processMessage
    // each test this flag under queueMutex_.
    shutdown_ = true;
    queue_.clear();
}

// Handles the request at once when called on the UI thread or when no UI thread is known, and
// queues it otherwise. A caller on another thread must therefore not expect the change to be made
// when this returns.
void YpControlPanel::sendRequest(int n, intptr_t a, intptr_t b) {
    {
        // Held for the test alone: processMessage locks the same mutex, which is not recursive, so
        // keeping it through the call would deadlock.
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (shutdown_) return;
    }
    const std::thread::id none;
    if (uiThread_ == none || uiThread_ == std::this_thread::get_id())
        processMessage(n, a, b);
    else
        postRequest(n, a, b);
}

void YpControlPanel::postRequest(int n, intptr_t a, intptr_t b) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Tested again under this lock, because shutdown may have come after sendRequest looked;
    // nothing enters the queue once it has been cleared.
    if (!shutdown_) queue_.push_back({n, a, b});
}

// Takes requests in the order they came and releases the lock before handling each, so a handler
// may post more. Those are picked up by the same loop, which ends when the queue is empty or the
// panel shuts down.
void YpControlPanel::pumpRequests() {
    for (;;) {
        Pending p;
        {
            std::lock_guard<std::mutex> lock(queueMutex_);
            if (shutdown_ || queue_.empty()) return;
            p = queue_.front();
            queue_.pop_front();
        }
        processMessage(p.n, p.a, p.b);
    }
}

// A request carries only two integers, so its text waits in a member until the handler collects
// it. The text is copied, not removed: if it is set twice before the queue is pumped, both
// requests read the newer one.
std::string YpControlPanel::takeText(int n) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return n == kReqViewpointString ? pendingName_ : pendingHelp_;
}

void YpControlPanel::processMessage(int n, intptr_t a, intptr_t b) {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (shutdown_) return;
    }
    // Taken only after queueMutex_ has been released. The mutex is recursive because handling one
    // request may send another, which then comes back here on the same thread.
    std::lock_guard<std::recursive_mutex> state(stateMutex_);
    handle(n, a, b);
}

void YpControlPanel::setViewpointString(const char* text) {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Stored before the request is sent, since sendRequest may handle it before returning. A
        // null pointer counts as an empty text.
        pendingName_ = text ? text : "";
    }
    sendRequest(kReqViewpointString, 0, 0);
}
// These setters change no state themselves; they pack their arguments as integers and leave the
// work to handle.
void YpControlPanel::setNumberOfViewpoints(int n) { sendRequest(kReqNumberOfViewpoints, n, 0); }
void YpControlPanel::setCameraOnViewpoint(bool on) { sendRequest(kReqCameraOnViewpoint, on, 0); }
void YpControlPanel::setModeSwitchEnabled(bool on) { sendRequest(kReqModeSwitch, on, 0); }
void YpControlPanel::setGravityEnabled(bool on) { sendRequest(kReqGravityEnabled, on, 0); }
void YpControlPanel::setStraightenEnabled(bool on) { sendRequest(kReqStraighten, on, 0); }
void YpControlPanel::setUndoEnabled(bool on) { sendRequest(kReqUndo, on, 0); }
void YpControlPanel::setRedoEnabled(bool on) { sendRequest(kReqRedo, on, 0); }
void YpControlPanel::setVisible(bool on) { sendRequest(kReqVisible, on, 0); }
void YpControlPanel::setGravityState(bool on) { sendRequest(kReqGravityState, on, 0); }
void YpControlPanel::setNavMode(int mode, int subMode) { sendRequest(kReqNavMode, mode, subMode); }
void YpControlPanel::setCursor(int n) { sendRequest(kReqCursor, n, 0); }
void YpControlPanel::seekDone() { sendRequest(kReqSeekDone, 0, 0); }
void YpControlPanel::setSeekMode(int mode) { sendRequest(kReqSeekMode, mode, 0); }
void YpControlPanel::showConsole(bool on) { sendRequest(kReqShowConsole, on, 0); }
void YpControlPanel::showHelpText(const char* text) {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        pendingHelp_ = text ? text : "";
    }
    sendRequest(kReqHelpText, 0, 0);
}
void YpControlPanel::setModifierState(bool on) { sendRequest(kReqModifier, on, 0); }
void YpControlPanel::setNoneViewer(bool on, int mode) { sendRequest(kReqNoneViewer, on, mode); }
void YpControlPanel::messageArrived(int kind) { sendRequest(kReqMessage, kind, 0); }
void YpControlPanel::editPreferences(int page) { sendRequest(kReqEditPreferences, page, 0); }

void YpControlPanel::sceneLoaded() {
    if (view_) view_->sendExtent();
    // The bit of value 2 in showConsoleType_ brings the console to the front whenever a scene has
    // loaded.
    if ((showConsoleType_ & 2) && console_) {
        console_->show();
        console_->raise();
    }
}

// ---- log and console host

void YpControlPanel::logMessage(int kind, const char* text) {
    if (console_ && text) console_->print(text);
    // Kind 4 is printed but sends no request. The other kinds do so even when there is no console
    // or no text.
    if (kind != 4) messageArrived(kind);
}

void YpControlPanel::getPlacement(int* x, int* y, int* width, int* height) {
    YpPrefs* p = settings_.prefs;
    // The outputs are left untouched without preferences, so the caller should set them
    // beforehand. Each pointer may be null.
    if (!p) return;
    if (x) *x = p->consolePosX;
    if (y) *y = p->consolePosY;
    if (width) *width = p->consoleWidth;
    if (height) *height = p->consoleHeight;
}

void YpControlPanel::setPlacement(int x, int y, int width, int height) {
    if (YpPrefs* p = settings_.prefs) p->setConsolePlacement(x, y, width, height);
}

// ---- the user navigator and the host

void YpControlPanel::toNavigator(NavCall call, int a, int b) {
    YpSceneManager* manager = view_ ? view_->getSceneManager() : nullptr;
    YpTransactionManager* tm = manager ? manager->getTransactionManager() : nullptr;
    if (!tm) return;
    YpView* view = view_;
    // Runs on the transaction manager's thread: directly if this is that thread, through
    // WorldCall::submit otherwise. The navigator is looked up inside the call and therefore on
    // that thread too. If it is not a YpUserNavigator the cast gives null and the command is
    // ignored.
    auto run = [view, call, a, b] {
        auto* nav = dynamic_cast<YpUserNavigator*>(view->getUserNavigator());
        if (!nav) return;
        switch (call) {
            case kNavSetGravity: nav->dashSetGravityState(a); break;
            case kNavSetMode: nav->dashSetNavMode(a, b); break;
            case kNavStraighten: nav->dashStraighten(); break;
            case kNavUndo: nav->dashUndo(); break;
            case kNavRedo: nav->dashRedo(); break;
            case kNavSetSeek: nav->dashSetSeekMode(a); break;
            case kNavPrevVp: nav->dashPrevVp(); break;
            case kNavNextVp: nav->dashNextVp(); break;
            case kNavReturnToVp: nav->dashReturnToCurrentVp(); break;
            case kNavGotoVp: nav->dashGotoViewpoint(a); break;
            case kNavShowHelp: nav->dashShowHelp(); break;
            case kNavShowHome: nav->dashShowNimbra(); break;
        }
    };
    if (tm->isManagerThread())
        run();
    else
        WorldCall::submit(tm, 1, 14, run);
}

void YpControlPanel::getViewpointList(std::vector<std::string>& names, int& current) {
    names.clear();
    // Without a navigation controller the caller gets no names and a current index of -1.
    current = -1;
    YpSceneManager* manager = view_ ? view_->getSceneManager() : nullptr;
    YpNavController* nav = manager ? manager->getNavController() : nullptr;
    if (!nav) return;
    YpArray* list = nav->getViewpointList(current);
    for (int i = 0; list && i < list->getLength(); ++i)
        names.emplace_back((*static_cast<YpString**>(list->at(i)))->getString());
}

bool YpControlPanel::pointingSensorActive() {
    YpSceneManager* manager = view_ ? view_->getSceneManager() : nullptr;
    YpNavController* nav = manager ? manager->getNavController() : nullptr;
    return nav && nav->getPointerState() != 0;
}

// Fetches the navigator's settings, shows the panel with them, then hands the result to the
// navigator, the renderer and the view. When show answers 0, it returns false and none of them is
// told.
bool YpControlPanel::runPreferencePanel(int page) {
    YpPrefs* prefs = settings_.prefs;
    if (!prefs) return false;
    YpSceneManager* manager = view_ ? view_->getSceneManager() : nullptr;
    YpTransactionManager* tm = manager ? manager->getTransactionManager() : nullptr;
    YpView* view = view_;
    YpUserNavigator::Settings s;
    // run and the functions passed in work on this function's locals by reference, and filled is
    // read straight afterwards, so the call must be complete before onNavigator returns.
    auto onNavigator = [&](const std::function<void(YpUserNavigator&)>& fn) {
        auto run = [&] {
            if (auto* nav = dynamic_cast<YpUserNavigator*>(view->getUserNavigator())) fn(*nav);
        };
        if (!tm) return;
        if (tm->isManagerThread())
            run();
        else
            WorldCall::submit(tm, 1, 14, run);
    };
    bool filled = false;
    onNavigator([&](YpUserNavigator& nav) {
        nav.dashInitPrefs(s);
        filled = true;
    });
    // Without a navigator s was never filled, and copying it would overwrite settings_ with
    // defaults.
    if (filled) cpCopySettings(s, settings_);
    if (prefs->show(static_cast<YpPrefPanelHost*>(this), page) == 0) return false;
    copyPreferences();
    cpCopySettings(settings_, s);
    onNavigator([&](YpUserNavigator& nav) { nav.dashPrefsChanged(s); });
    if (YpRenderAction* action = view_ ? view_->getRenderAction() : nullptr) {
        // The return value decides whether the scene must be redrawn, so applyPreferences runs
        // even when there is no manager to ask.
        if (action->applyPreferences(prefs) && manager) manager->requestRedraw(1);
    }
    if (view_) view_->preferencesChanged(prefs);
    return true;
}

void YpControlPanel::openUrl(const std::string& url) {
    YpHostServices* host = view_ ? view_->getHostServices() : nullptr;
    if (host) host->getURL(url.c_str(), "target=newwindow", nullptr);
}

// ---- feedback page

std::string YpControlPanel::escapeForUrl(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    // Read as unsigned so that bytes from 0x80 up stay positive, both in the comparisons and as an
    // index into kHex.
    for (unsigned char c : text) {
        // strchr also finds the closing zero of its list, hence the extra test; a zero byte is
        // still escaped through c < 0x20. For example "a b" becomes "a%20b" and a line feed
        // becomes "%0a".
        const bool special = std::strchr(" :;[]#%&+=\n\r\\", c) != nullptr && c != 0;
        // Control bytes and bytes of multi-byte characters would make the
        // address invalid.
        if (special || c < 0x20 || c >= 0x7F) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

namespace {
// One piece of the system description, bounded by the dashboard's buffer.
void cpAppendPiece(std::string& out, const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf answers the length the whole text needs, so 2048 or more means that it was cut.
    // Such a piece is left out entirely rather than added in part.
    if (n < 0 || size_t(n) >= sizeof buffer) return;
    out += buffer;
}
}  // namespace

std::string YpControlPanel::systemDescription() {
    std::string out;
    utsname u{};
    // When uname fails, the description consists of the processor line alone.
    if (uname(&u) == 0) {
        cpAppendPiece(out, "OS: %s %s\n", u.sysname, u.release);
        cpAppendPiece(out, "Machine: %s\n", u.machine);
    }
    cpAppendPiece(out, "Processors: %u\n", std::thread::hardware_concurrency());
    return out;
}

std::string YpControlPanel::feedbackAddress(const std::string& page,
                                            const std::string& consoleText) {
    // The free texts are escaped so that an "&" or "#" in them cannot end a parameter early. page
    // is used as it is and must not have a query of its own.
    std::string url = page + "?version=" + "2.1" + "&specs=" + escapeForUrl(systemDescription());
    url += "&consolelog=";
    // A console text over the limit is replaced by a request to copy it by hand. sendFeedback
    // tests the same limit and opens the console in that case, so the two must stay in step.
    if (consoleText.size() > kMaxConsoleText)
        url += escapeForUrl("Please copy the contents of the Nimbra Player console here.");
    else
        url += escapeForUrl(consoleText);
    return url;
}

std::string YpControlPanel::consoleText() {
    if (!console_) return std::string();
    YpString* text = console_->getText();
    // Copied before the string is released on the next line.
    std::string out = text ? text->getString() : "";
    ypDeleteString(text);
    return out;
}

std::string YpControlPanel::sendFeedback() {
    YpString* setting = ypGetSetting(kYpSettingHomePage, "FeedbackURL");
    const std::string page = setting ? setting->getString() : "";
    ypDeleteString(setting);
    // With no feedback page set, nothing is opened and the answer is an empty string; otherwise
    // the answer is the full address that was passed to openUrl.
    if (page.empty()) return std::string();
    const std::string text = consoleText();
    if (text.size() > kMaxConsoleText && console_) console_->show();
    const std::string url = feedbackAddress(page, text);
    openUrl(url);
    return url;
}
