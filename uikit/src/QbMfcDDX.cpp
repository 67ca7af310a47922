/*
 * Runs both exchange functions through one template, which finds the item, attaches the control,
 * and then loads it or asks the caller's check.
 */
#include <uikit/QbMfcDDX.h>

using namespace plat::ui;

namespace {

// Attaches the control to its item and loads it; when saving, `check` decides.
template <class Box, class Control, class Check>
void exchangeControl(Exchange& dx, ControlId id, Control& c, const char* who, Check check) {
    auto* box = dynamic_cast<Box*>(&dx.prepare(id));
    if (!box)
        hardError(std::string(who) + ": control " + std::to_string(id) + " is of another kind");
    // Attaching comes first because loading writes to the attached window. Attaching the same box
    // again changes nothing, so repeated exchanges keep the spinner.
    c.attach(*box);
    if (!dx.saving()) {
        c.loadIntoWindow();
    } else if (!check()) {
        dx.fail();
    }
}

}  // namespace

void DDX_QbMfcEdit(Exchange& dx, ControlId id, QbMfcEdit& e) {
    exchangeControl<EditBox>(dx, id, e, "DDX_QbMfcEdit",
                             [&e] { return e.getSynchronized() || e.validate(true); });
}

void DDX_QbMfcComboBox(Exchange& dx, ControlId id, QbMfcComboBox& c) {
    exchangeControl<ComboBox>(dx, id, c, "DDX_QbMfcComboBox", [&c] { return c.validate(); });
}
