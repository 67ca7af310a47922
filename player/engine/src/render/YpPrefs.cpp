/*
 * Holds the player's preferences as fields and moves them to and from a store, mostly by walking
 * one table that load() and save() share. Without a store the fields get their defaults and saving
 * does nothing. The panel class loads on construction, hands its display to a sheet registered
 * from outside, and saves when that sheet reports a nonzero result.
 */
#include <playercore/YpPrefs.h>
#include <playercore/YpWin32PrefPanel.h>
#include <playercore/YpWin32TeskManager.h>

#include <playerbase/YpPrefStore.h>

#include <atomic>

namespace {
constexpr const char* kSetName = "NimbraPlayer2.1";

// One stored value: its name, how it is stored and where it lives.
struct PrefValue {
    enum Kind { kBool, kInt };
    const char* name;
    Kind kind;
    // A pointer to member, so that one loop can reach each field: the "mouse" row reads and writes
    // this->mouse. Both kinds live in an int32_t; kind only picks the store call.
    int32_t YpPrefs::*field;
    int32_t defaultValue;
};

// In the order the values are read and written; renderer and
// forceSoftwareRendering follow.
const PrefValue kValues[] = {
    {"animate", PrefValue::kBool, &YpPrefs::animate, 1},
    {"transparency", PrefValue::kBool, &YpPrefs::transparency, 1},
    {"textures", PrefValue::kBool, &YpPrefs::textures, 1},
    {"sceneQuality", PrefValue::kInt, &YpPrefs::sceneQuality, 1},
    {"textureQuality", PrefValue::kInt, &YpPrefs::textureQuality, 0},
    {"textureDetail", PrefValue::kInt, &YpPrefs::textureDetail, 0},
    {"twoPassTextures", PrefValue::kBool, &YpPrefs::twoPassTextures, 1},
    {"mouse", PrefValue::kInt, &YpPrefs::mouse, 0},
    {"dragFeedback", PrefValue::kInt, &YpPrefs::dragFeedback, 2},
    {"mButton", PrefValue::kInt, &YpPrefs::mButton, 2},
    {"rButton", PrefValue::kInt, &YpPrefs::rButton, 1},
    {"mouseShift", PrefValue::kInt, &YpPrefs::mouseShift, 0},
    {"spatialize", PrefValue::kBool, &YpPrefs::spatialize, 1},
    {"speakerConfiguration", PrefValue::kInt, &YpPrefs::speakerConfiguration, 1},
    {"midiSounds", PrefValue::kInt, &YpPrefs::midiSounds, -1},
    {"customMidiSounds", PrefValue::kInt, &YpPrefs::customMidiSounds, 6},
    {"mute", PrefValue::kInt, &YpPrefs::mute, 0},
    {"examine", PrefValue::kInt, &YpPrefs::examine, 0},
    {"showConsoleType", PrefValue::kInt, &YpPrefs::showConsoleType, 0},
    {"consolePosX", PrefValue::kInt, &YpPrefs::consolePosX, -1},
    {"consolePosY", PrefValue::kInt, &YpPrefs::consolePosY, -1},
    {"consoleWidth", PrefValue::kInt, &YpPrefs::consoleWidth, 450},
    {"consoleHeight", PrefValue::kInt, &YpPrefs::consoleHeight, 300},
};

void writeInt(YpPrefStore* store, const char* name, int32_t value) {
    if (store) store->setInt(name, value);
}
}  // namespace

YpPrefs::YpPrefs() : store_(YpWin32Prefs::create(kSetName)) {}

// Takes over the store, which may be null. Neither constructor fills the fields; the panel's
// constructors call load() for that.
YpPrefs::YpPrefs(std::unique_ptr<YpPrefStore> store) : store_(std::move(store)) {}

YpPrefs::~YpPrefs() = default;

void YpPrefs::load() {
    for (const PrefValue& v : kValues) {
        // The default is set first, so the field has a value even without a store.
        this->*v.field = v.defaultValue;
        if (!store_) continue;
        if (v.kind == PrefValue::kBool)
            store_->getBool(v.name, &(this->*v.field), v.defaultValue);
        else
            store_->getInt(v.name, &(this->*v.field), v.defaultValue);
    }
    renderer = "AUTO";
    if (store_) store_->getString("renderer", renderer, "AUTO");
    // Kept out of the table because this default is worked out at run time.
    const int fallback = defaultForceSoftware();
    forceSoftwareRendering = fallback;
    if (store_) store_->getBool("forceSoftwareRendering", &forceSoftwareRendering, fallback);
}

void YpPrefs::save() {
    if (!store_) return;
    for (const PrefValue& v : kValues) {
        if (v.kind == PrefValue::kBool)
            store_->setBool(v.name, this->*v.field);
        else
            store_->setInt(v.name, this->*v.field);
    }
    store_->setString("renderer", renderer);
    store_->setBool("forceSoftwareRendering", forceSoftwareRendering);
}

// Writes the four values at once instead of waiting for save(). Without a store only the fields
// change.
void YpPrefs::setConsolePlacement(int32_t x, int32_t y, int32_t width, int32_t height) {
    consolePosX = x;
    consolePosY = y;
    consoleWidth = width;
    consoleHeight = height;
    writeInt(store_.get(), "consolePosX", x);
    writeInt(store_.get(), "consolePosY", y);
    writeInt(store_.get(), "consoleWidth", width);
    writeInt(store_.get(), "consoleHeight", height);
}

// A null name becomes an empty string. The store is not touched until save().
void YpPrefs::setRenderer(const char* name) { renderer = name ? name : ""; }

// ---- YpWin32PrefPanel

namespace {
// Not owned: a registered sheet must stay alive as long as it can be shown or closed.
std::atomic<const YpWin32PrefPanel::Sheet*> g_prefSheet{nullptr};
}  // namespace

void YpWin32PrefPanel::setSheet(const Sheet* sheet) { g_prefSheet.store(sheet); }

int YpWin32PrefPanel::show(void* host, int startPage) {
    // Loaded once, so the check and the call use the same sheet even if setSheet() runs in
    // between.
    const Sheet* sheet = g_prefSheet.load();
    if (!sheet || !sheet->show) return 0;
    const int result = sheet->show(*this, host, startPage);
    // A result of 0, also returned when there is no sheet to show, leaves the store as it was.
    if (result) save();
    return result;
}

void YpWin32PrefPanel::close() {
    const Sheet* sheet = g_prefSheet.load();
    if (sheet && sheet->close) sheet->close(*this);
}

YpWin32PrefPanel::YpWin32PrefPanel() { load(); }

YpWin32PrefPanel::YpWin32PrefPanel(std::unique_ptr<YpPrefStore> store) : YpPrefs(std::move(store)) {
    load();
}

int YpWin32PrefPanel::defaultForceSoftware() {
    // Only an override of exactly 1 makes software rendering the default; other values give 0.
    // load() passes this as the fallback for the stored setting.
    return YpWin32TeskManager::readOpenGLOverride() == 1 ? 1 : 0;
}
