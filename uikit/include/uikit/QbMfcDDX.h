#pragma once
// Data exchange of the validated controls: attaches a control to its dialog
// item and, when loading, sets up its spinner and writes its value; when
// saving, an edit that is not synchronized is checked quietly, and a combo box
// is always checked (and may apply). A failed check fails the exchange.

#include <platformui/Dialog.h>
#include <uikit/QbMfcComboBox.h>
#include <uikit/QbMfcEdit.h>

void DDX_QbMfcEdit(plat::ui::Exchange& dx, plat::ui::ControlId id, QbMfcEdit& e);
void DDX_QbMfcComboBox(plat::ui::Exchange& dx, plat::ui::ControlId id, QbMfcComboBox& c);
