#pragma once
// Puts the document's dialogs (properties sheet, referenced files, HTML
// tags) behind the document's dialog commands. The program calls it once.

void kxInstallDocDialogs();
// Activates page `index` of the property sheet being shown (smoke scripts);
// false when none is shown.
bool kxShowDocSheetPage(int index);
