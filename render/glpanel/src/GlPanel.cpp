/*
 * Ties the three radio buttons to the stored value: a click writes the button's offset from the
 * first id, and the timer reads the value back through updateUi. Both paths meet in lastShown_.
 * Buttons are redrawn only when the stored value differs from it, and a failed write resets it to
 * force a redraw.
 */
#include <glpanel/GlPanel.h>

#include <platform/Registry.h>
#include <platformui/Backend.h>

#include <cstdio>

using namespace plat::ui;

bool RegistryDispatchStore::read(uint32_t* value) {
    *value = 0;
    registry_.load();
    return registry_.getDWord(kKey, kValue, value);
}

bool RegistryDispatchStore::write(uint32_t value) {
    // Start from what other writers left, so only this value changes.
    registry_.load();
    return registry_.setDWord(kKey, kValue, value) && registry_.save();
}

GlPanel::GlPanel(DispatchStore& store) : Dialog({"glpanel", "glPanel"}), store_(store) {}

bool GlPanel::onInitDialog() {
    setTimer(kPollTimer, kPollMs);
    updateUi();
    // The buttons never take the keyboard focus.
    for (int i = 0; i < 3; ++i) control<RadioButton>(kFirstButton + i).setRefuseFocus(true);
    return true;
}

void GlPanel::updateUi() {
    if (!live()) return;
    uint32_t value = 0;
    if (!store_.read(&value)) {
        std::fputs("updateUi: QueryValue failed.\n", stderr);
        return;
    }
    // The initial -1 lies outside the uint32_t range, so the first successful read is shown
    // whatever its value.
    if (int64_t(value) == lastShown_) return;
    for (int i = 0; i < 3; ++i) {
        auto& button = control<RadioButton>(kFirstButton + i);
        button.enable(true);
        // A value above 2 matches no button: 5 leaves all three enabled and unchecked.
        button.setChecked(uint32_t(i) == value);
    }
    lastShown_ = value;
}

bool GlPanel::onCommand(ControlId id, int code) {
    if (code != code::Clicked || id < kFirstButton || id > kFirstButton + 2) return false;
    // Id 1002 stores 2.
    if (!store_.write(uint32_t(id - kFirstButton))) {
        std::fputs("GlPanel: Can't set value!\n", stderr);
        // Forget what was shown, so the next poll shows the stored value again.
        lastShown_ = -1;
    }
    return true;
}

void GlPanel::onTimer(int id) {
    if (id == kPollTimer) updateUi();
}

void GlPanel::onClose() { Backend::current().quit(0); }
