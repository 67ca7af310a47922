/*
 * Fills the shared document item slots with the property sheet, tree list and HTML tags dialogs;
 * the latter two are built for one modal run and then destroyed.
 */
#include <app/KxDocDialogs.h>

#include <app/KxDoc.h>
#include <app/KxDocPropSheet.h>
#include <app/KxDocumentItems.h>
#include <app/KxHtmlTagsDlg.h>
#include <app/KxTreeListDlg.h>

void kxInstallDocDialogs() {
    KxDocumentItemSlots& slots = kxDocumentItemSlots();
    slots.docProperties = [](KxDoc& doc) { kxRunDocPropSheet(doc); };
    slots.treeList = [](KxDoc& doc) {
        KxTreeListDlg dialog(doc.getMetaMgr(), nullptr);
        dialog.DoModal();
    };
    slots.htmlTags = [](KxDoc& doc) {
        KxHtmlTagsDlg dialog(doc.getMetaMgr(), nullptr);
        dialog.DoModal();
    };
}
