#pragma once
// Puts the document's dialogs (properties sheet, referenced files, HTML
// tags) behind the document's dialog commands. The program calls it once.

void kxInstallDocDialogs();
