/*
 * Runs the preference sheet. run() builds the pages anew and shows them modally; a page copies the
 * panel's fields into its controls when its dialog is set up and copies them back when it is
 * applied. The World page reads and writes the host instead, and the Graphics page keeps its
 * renderer keys and selection in the sheet. install() routes the preference panel's show and close
 * through here, with g_openSheet letting a close reach the running sheet. Control ids repeat
 * between pages, so an id means something only together with the page index.
 */
#include <playerui/YpPrefSheet.h>

#include <playercore/YpApp.h>
#include <playercore/YpControlPanel.h>
#include <playercore/YpWin32PrefPanel.h>
#include <playercore/YpWin32TeskManager.h>

#include <playerbase/YpLog.h>
#include <playerbase/YpString.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

using plat::ui::CheckBox;
using plat::ui::ComboBox;
using plat::ui::ControlId;
using plat::ui::RadioButton;

namespace {

// Dialog resources in the order of the page enum. Changing one order without the other would run a
// page's load and save against the wrong dialog.
constexpr int kPageResources[YpPrefSheet::kPageCount] = {278, 279, 280, 281, 101, 283, 277};
// The page last made active, for a start page of -1.
int g_lastPage = 0;
// Guards g_rendererSource. showInstalled calls the source with this lock held and the mutex is not
// recursive, so a source must not call setRendererSource.
std::mutex g_sourceMutex;
std::function<YpRendererList()> g_rendererSource;
// The sheet inside runModal, or null between runs. It is not owned: showInstalled, for one, keeps
// its sheet on the stack.
YpPrefSheet* g_openSheet = nullptr;

// Speed choices of the World page's radios, in their order.
constexpr int kSpeedChoices[] = {-1, -2, -3, -4, -5, 0};

YpRendererList applicationRenderers() {
    YpRendererList list;
    YpApp* app = YpApp::instance();
    if (!app) return list;
    YpWin32TeskManager* manager = nullptr;
    try {
        manager = dynamic_cast<YpWin32TeskManager*>(app->getTeskManager());
    } catch (...) {
        // No back-end registered: the list stays empty.
        return list;
    }
    if (!manager) return list;
    // Entry 0 is left out because loadGraphics puts its own automatic line at the top of the list.
    for (int i = 1; i < manager->getCount(); ++i)
        list.entries.push_back({manager->getKeyName(i), manager->getUIName(i)});
    list.openGLAccelerated = manager->isOpenGLAccelerated() != 0;
    list.d3dHardware = manager->isD3DHardwareDetected();
    return list;
}

int showInstalled(YpWin32PrefPanel& panel, void* host, int startPage) {
    YpRendererList renderers;
    {
        std::lock_guard<std::mutex> lock(g_sourceMutex);
        renderers = g_rendererSource ? g_rendererSource() : applicationRenderers();
    }
    // The lock is released by now, so the modal loop does not hold up setRendererSource. The host
    // may be null; the pages test it before use.
    YpPrefSheet sheet(panel, static_cast<YpPrefPanelHost*>(host), std::move(renderers));
    return sheet.run(startPage);
}

void closeInstalled(YpWin32PrefPanel&) {
    if (g_openSheet) g_openSheet->close();
}

const YpWin32PrefPanel::Sheet kInstalledSheet = {&showInstalled, &closeInstalled};

}  // namespace

// ---- the sheet

YpPrefSheet::YpPrefSheet(YpWin32PrefPanel& prefs, YpPrefPanelHost* host, YpRendererList renderers)
    : prefs_(prefs), host_(host), renderers_(std::move(renderers)) {}

YpPrefSheet::~YpPrefSheet() {
    // Another sheet may be the open one, so the pointer is cleared only when it is this sheet's.
    if (g_openSheet == this) g_openSheet = nullptr;
}

void YpPrefSheet::install() { YpWin32PrefPanel::setSheet(&kInstalledSheet); }

void YpPrefSheet::setRendererSource(std::function<YpRendererList()> source) {
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    g_rendererSource = std::move(source);
}

// Gives IDOK when the sheet was accepted and 0 for every other ending, a missing caption included.
// The sheet and its pages are made afresh on each call, so nothing typed into an earlier,
// cancelled run shows up again.
int YpPrefSheet::run(int startPage) {
    YpString* caption = ypGetMessageText(0x40000667, "Nimbra Player 2.1 Preferences");
    if (!caption) {
        if (YpLog::theLog)
            YpLog::theLog->warning(0x800005DE, "YpWin32PrefPanel: memory allocation failed");
        return 0;
    }
    plat::ui::SheetFlags flags;
    flags.noApply = true;
    // The old sheet holds plain pointers to the old pages, so it has to go before pages_ is
    // cleared below.
    sheet_.reset();
    sheet_ = std::make_unique<plat::ui::PageSheet>(caption->getString(), flags);
    ypDeleteString(caption);
    pages_.clear();
    for (int i = 0; i < kPageCount; ++i) {
        pages_.push_back(std::make_unique<YpPrefPage>(*this, i, kPageResources[i]));
        sheet_->addPage(pages_.back().get());
    }
    // Not just -1 but every page number out of range, such as 7, falls back to the page last
    // active.
    int start = startPage < 0 || startPage >= kPageCount ? g_lastPage : startPage;
    if (start < 0 || start >= kPageCount) start = 0;
    g_openSheet = this;
    const int result = sheet_->runModal(start);
    g_openSheet = nullptr;
    return result == plat::ui::IDOK ? result : 0;
}

// Ends the sheet the way its Cancel button would. Before the first run there is no sheet and
// nothing happens.
void YpPrefSheet::close() {
    if (sheet_) sheet_->pressCancel();
}

// ---- a page

YpPrefPage::YpPrefPage(YpPrefSheet& owner, int index, int resource)
    : plat::ui::Page({"playercore", resource}), owner_(owner), index_(index) {}

bool YpPrefPage::onInitDialog() {
    plat::ui::Page::onInitDialog();
    // load() reaches for the page's controls, so the base class does its part of the set-up first.
    load();
    return true;
}

bool YpPrefPage::onSetActive() {
    // This is kept for the life of the process, and also when the sheet is cancelled later.
    g_lastPage = index_;
    return true;
}

bool YpPrefPage::onApply() {
    // save() deals with unusable input itself by keeping the old value or a default, so a page
    // does not refuse to be applied.
    save();
    setModified(false);
    return true;
}

void YpPrefPage::setChecked(ControlId id, bool on) { control<CheckBox>(id).setCheck(on ? 1 : 0); }

// A check state other than 1 counts as off.
bool YpPrefPage::checked(ControlId id) { return control<CheckBox>(id).check() == 1; }

// Checks the button at position index and unchecks the others; an index outside the list, such as
// -1, clears the whole group.
void YpPrefPage::setRadio(std::initializer_list<ControlId> ids, int index) {
    int i = 0;
    for (ControlId id : ids) control<RadioButton>(id).setChecked(i++ == index);
}

// Gives the position of the first checked button, or -1 when none is. save() then keeps the old
// value or picks a default, depending on the field.
int YpPrefPage::radioIndex(std::initializer_list<ControlId> ids) {
    int i = 0;
    for (ControlId id : ids) {
        if (control<RadioButton>(id).checked()) return i;
        ++i;
    }
    return -1;
}

void YpPrefPage::enableIds(std::initializer_list<ControlId> ids, bool on) {
    for (ControlId id : ids) control<plat::ui::Window>(id).enable(on);
}

// Fills the controls from the panel's fields. A stored value that no button stands for selects a
// fixed one instead, and accepting the page stores that button's value: a textureQuality of 5
// shows as the first button and is saved as 0.
void YpPrefPage::load() {
    YpWin32PrefPanel& p = owner_.prefs_;
    switch (index_) {
        case YpPrefSheet::kWorld: loadWorld(); break;
        case YpPrefSheet::kPerformance:
            setChecked(1025, p.animate);
            setChecked(1004, p.transparency);
            setChecked(1015, p.textures);
            setChecked(1016, p.twoPassTextures);
            setRadio({1002, 1040, 1041},
                     p.textureQuality == 1 || p.textureQuality == 2 ? p.textureQuality : 0);
            break;
        case YpPrefSheet::kMouse:
            // The fallback differs by group: dragFeedback and mButton fall back to 2, rButton to
            // 1.
            setRadio({1032, 1033, 1034},
                     p.dragFeedback == 0 || p.dragFeedback == 1 ? p.dragFeedback : 2);
            setRadio({1009, 1010, 1011}, p.rButton == 0 || p.rButton == 2 ? p.rButton : 1);
            setRadio({1012, 1013, 1014}, p.mButton == 0 || p.mButton == 1 ? p.mButton : 2);
            break;
        case YpPrefSheet::kKeyboard:
            setRadio({1030, 1031}, p.mouse == 1 ? 1 : 0);
            setRadio({1000, 1001, 1002}, p.mouseShift == 0 || p.mouseShift == 1 ? p.mouseShift : 2);
            break;
        case YpPrefSheet::kAudio:
            setChecked(1003, p.spatialize);
            // Radios in layout order: stereo (1), headphones (0), mono (2).
            setRadio({1039, 1040, 1041}, p.speakerConfiguration == 0   ? 1
                                         : p.speakerConfiguration == 2 ? 2
                                                                       : 0);
            // Zero selects the second button and unlocks the count box 1008; other values select
            // the first. save() writes them back as 0 and -1.
            setRadio({1035, 1036}, p.midiSounds == 0 ? 1 : 0);
            control<plat::ui::Window>(1008).setText(std::to_string(p.customMidiSounds));
            // Both 1 and 2 select the second button, and save() writes 2 for it, so a stored 1
            // turns into 2 when accepted.
            setRadio({1037, 1038}, p.mute == 1 || p.mute == 2 ? 1 : 0);
            enableIds({1039, 1040, 1041}, p.spatialize != 0);
            enableIds({1008}, p.midiSounds == 0);
            break;
        case YpPrefSheet::kGraphics: loadGraphics(); break;
        case YpPrefSheet::kAdvanced:
            setRadio({1000, 1001}, p.examine == 1 ? 1 : 0);
            // The two boxes are bits 0 and 1, so 3 checks both. save() rebuilds the number from
            // the boxes and keeps no higher bits.
            setChecked(1005, p.showConsoleType & 1);
            setChecked(1006, p.showConsoleType & 2);
            break;
        default: break;
    }
}

void YpPrefPage::loadWorld() {
    YpPrefPanelHost* host = owner_.host_;
    // Without a host the page shows plain starting values, and saveWorld() writes nothing back.
    if (!host) {
        setChecked(1016, false);
        setChecked(1017, false);
        setRadio({1018, 1019, 1020, 1021, 1022, 1023}, 2);
        return;
    }
    setChecked(1016, host->getCollision() != 0);
    setChecked(1017, host->getHeadlight() != 0);
    const int choice = host->getSpeedChoice();
    // A choice that is not in the table shows as the third button, which stands for -3.
    int index = 2;
    for (int i = 0; i < 6; ++i)
        if (kSpeedChoices[i] == choice) index = i;
    setRadio({1018, 1019, 1020, 1021, 1022, 1023}, index);
    char factor[64];
    std::snprintf(factor, sizeof factor, "%g", double(host->getCustomSpeed()));
    control<plat::ui::Window>(1024).setText(factor);
    enableIds({1016}, host->mayChangeCollision() != 0);
    enableIds({1017}, host->mayChangeHeadlight() != 0);
    const bool speed = host->mayChangeSpeed() != 0;
    enableIds({1018, 1019, 1020, 1021, 1022, 1023, 1044}, speed);
    // The factor box needs both permission and choice 0, the sixth button. onCommand() follows
    // later clicks with the same rule, id 1023 being that button.
    enableIds({1024}, speed && choice == 0);
}

void YpPrefPage::loadGraphics() {
    YpPrefSheet& o = owner_;
    YpWin32PrefPanel& p = o.prefs_;
    const std::string current = p.renderer.getString();
    ComboBox& list = control<ComboBox>(1063);
    list.clearItems();
    o.entryKeys_.clear();
    o.entryKeys_.push_back("AUTO");
    list.addItem("Automatic Renderer Choice", 0);
    const bool noRender = current == "NoRender";
    for (const YpRendererList::Entry& e : o.renderers_.entries) {
        // The stand-in renderer is offered only while it is the choice.
        if (e.key == "NoRender" && !noRender) continue;
        list.addItem(e.uiName, intptr_t(o.entryKeys_.size()));
        o.entryKeys_.push_back(e.key);
    }
    control<plat::ui::Window>(1002).show(noRender);
    // A stored key that is not listed shows as the automatic line. saveGraphics() writes only a
    // changed selection, so the stored key survives unless the user picks another line.
    o.openingEntry_ = 0;
    for (size_t i = 0; i < o.entryKeys_.size(); ++i)
        if (o.entryKeys_[i] == current) o.openingEntry_ = int(i);
    o.selectedEntry_ = o.openingEntry_;
    list.setCurrent(o.openingEntry_);
    const bool gl = o.renderers_.openGLAccelerated, d3d = o.renderers_.d3dHardware;
    // Software can be forced only where the stored choice could use hardware. With OpenGL
    // accelerated and no D3D hardware, "AUTO" and "OpenGL" enable the box and "D3D" does not.
    o.forceSoftwareEnabled_ = (current == "AUTO" && (gl || d3d)) || (current == "OpenGL" && gl) ||
                              (current == "D3D" && d3d);
    enableIds({1003}, o.forceSoftwareEnabled_);
    // A disabled box is shown checked whatever the preference says. saveGraphics() skips it in
    // that state, so the shown check is not stored.
    setChecked(1003, o.forceSoftwareEnabled_ ? p.forceSoftwareRendering != 0 : true);
}

// The reverse of load(), page by page. On the Mouse and Keyboard pages a group with nothing
// checked leaves its field as it was.
void YpPrefPage::save() {
    YpWin32PrefPanel& p = owner_.prefs_;
    switch (index_) {
        case YpPrefSheet::kWorld: saveWorld(); break;
        case YpPrefSheet::kPerformance: {
            p.animate = checked(1025);
            p.transparency = checked(1004);
            p.textures = checked(1015);
            p.twoPassTextures = checked(1016);
            const int q = radioIndex({1002, 1040, 1041});
            p.textureQuality = q < 0 ? 0 : q;
            break;
        }
        case YpPrefSheet::kMouse: {
            const int drag = radioIndex({1032, 1033, 1034});
            const int right = radioIndex({1009, 1010, 1011});
            const int middle = radioIndex({1012, 1013, 1014});
            if (drag >= 0) p.dragFeedback = drag;
            if (right >= 0) p.rButton = right;
            if (middle >= 0) p.mButton = middle;
            break;
        }
        case YpPrefSheet::kKeyboard: {
            const int hand = radioIndex({1030, 1031});
            const int shift = radioIndex({1000, 1001, 1002});
            if (hand >= 0) p.mouse = hand;
            if (shift >= 0) p.mouseShift = shift;
            break;
        }
        case YpPrefSheet::kAudio: {
            p.spatialize = checked(1003);
            const int speakers = radioIndex({1039, 1040, 1041});
            // Undoes the layout order used in load(): the first button stores 1, the second 0 and
            // the third 2.
            if (speakers >= 0) p.speakerConfiguration = speakers == 0 ? 1 : speakers == 1 ? 0 : 2;
            p.midiSounds = radioIndex({1035, 1036}) == 1 ? 0 : -1;
            const std::string count = control<plat::ui::Window>(1008).text();
            char* end = nullptr;
            const long n = std::strtol(count.c_str(), &end, 10);
            // The whole text must be a number from 0 to 1000. An empty box, "12x" or "2000" keeps
            // the old count, and a number too long for strtol comes back at the limit of long and
            // fails the range test.
            if (end != count.c_str() && *end == '\0' && n >= 0 && n <= 1000)
                p.customMidiSounds = int32_t(n);
            p.mute = radioIndex({1037, 1038}) == 1 ? 2 : 0;
            break;
        }
        case YpPrefSheet::kGraphics: saveGraphics(); break;
        case YpPrefSheet::kAdvanced:
            p.examine = radioIndex({1000, 1001}) == 1 ? 1 : 0;
            p.showConsoleType = (checked(1005) ? 1 : 0) + (checked(1006) ? 2 : 0);
            break;
        default: break;
    }
}

void YpPrefPage::saveWorld() {
    YpPrefPanelHost* host = owner_.host_;
    if (!host) return;
    host->setCollision(checked(1016));
    host->setHeadlight(checked(1017));
    const int index = radioIndex({1018, 1019, 1020, 1021, 1022, 1023});
    if (index >= 0) host->setSpeedChoice(kSpeedChoices[index]);
    const std::string text = control<plat::ui::Window>(1024).text();
    char* end = nullptr;
    // strtof and the "%g" in loadWorld() follow the same locale, so the decimal point written
    // there is the one read here.
    const float factor = std::strtof(text.c_str(), &end);
    // A factor that is not a number keeps the one the world has.
    if (end != text.c_str() && *end == '\0') host->setCustomSpeed(factor);
}

void YpPrefPage::saveGraphics() {
    YpPrefSheet& o = owner_;
    YpWin32PrefPanel& p = o.prefs_;
    // Only a changed selection is stored. The range test keeps a negative index, as from a combo
    // box with no current line, away from entryKeys_.
    if (o.selectedEntry_ != o.openingEntry_ && o.selectedEntry_ >= 0 &&
        o.selectedEntry_ < int(o.entryKeys_.size()))
        p.setRenderer(o.entryKeys_[o.selectedEntry_].c_str());
    if (o.forceSoftwareEnabled_) p.forceSoftwareRendering = checked(1003);
}

// Keeps dependent controls in step while the user clicks. The preference fields themselves wait
// for save(), so cancelling drops the changes.
bool YpPrefPage::onCommand(ControlId id, int code) {
    // This holds for every command, including the buttons that only open something.
    setModified(true);
    switch (index_) {
        case YpPrefSheet::kAudio:
            if (id == 1003 && code == plat::ui::code::Clicked)
                enableIds({1039, 1040, 1041}, checked(1003));
            else if ((id == 1035 || id == 1036) && code == plat::ui::code::Clicked)
                enableIds({1008}, id == 1036);
            break;
        case YpPrefSheet::kWorld:
            if (id >= 1018 && id <= 1023 && code == plat::ui::code::Clicked)
                enableIds({1024}, id == 1023);
            break;
        case YpPrefSheet::kAdvanced:
            if (code == plat::ui::code::Clicked && owner_.host_) {
                // These two act at once, so cancelling the sheet does not undo them.
                if (id == 1007) owner_.host_->showConsoleNow();
                if (id == 1008) owner_.host_->openFeedbackPage();
            }
            break;
        case YpPrefSheet::kGraphics:
            if (id == 1063 && code == plat::ui::code::SelChange)
                owner_.selectedEntry_ = control<ComboBox>(1063).current();
            break;
        default: break;
    }
    return plat::ui::Page::onCommand(id, code);
}
