#include <uikit/QbMfcDDX.h>

using namespace plat::ui;

void DDX_QbMfcEdit(Exchange& dx, ControlId id, QbMfcEdit& e) {
    auto* box = dynamic_cast<EditBox*>(&dx.prepare(id));
    if (!box) hardError("DDX_QbMfcEdit: control " + std::to_string(id) + " is no edit field");
    e.attach(*box);
    if (!dx.saving()) {
        if (!e.childrenSetUp_) e.setupChildren();
        e.realUpload();
    } else if (!e.getSynchronized() && !e.validate(true)) {
        dx.fail();
    }
}

void DDX_QbMfcComboBox(Exchange& dx, ControlId id, QbMfcComboBox& c) {
    auto* box = dynamic_cast<ComboBox*>(&dx.prepare(id));
    if (!box) hardError("DDX_QbMfcComboBox: control " + std::to_string(id) + " is no combo box");
    c.attach(*box);
    if (!dx.saving()) {
        if (!c.childrenSetUp_) c.setupChildren();
        c.realUpload();
    } else if (!c.validate()) {
        dx.fail();
    }
}
