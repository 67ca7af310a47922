/*
 * Ties a property page to a document and runs its edits as one command chain. setDoc stores the
 * document and passes its meta manager to the base page, and run later executes commands against
 * that manager. applyAsOneStep opens the chain, lets applyChanges do the work and closes the chain
 * again, whether or not the work succeeded.
 */
#include <app/KxDocPropPage.h>

#include <app/KxDoc.h>
#include <basics/QbCmd.h>
#include <document/KxSetDocPropsCmd.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>

namespace {
constexpr const char* kDocPropModule = "tarnel";
}

KxDocPropPage::KxDocPropPage() : KxCPropertyPage(QbString(kDocPropModule)) {}

KxDocPropPage::KxDocPropPage(unsigned int templateId, unsigned int captionId)
    : KxCPropertyPage(QbString(kDocPropModule), templateId, captionId) {}

KxDocPropPage::KxDocPropPage(const char* templateName, unsigned int captionId)
    : KxCPropertyPage(QbString(kDocPropModule), templateName, captionId) {}

void KxDocPropPage::setDoc(KxDoc* newDoc) {
    boundDoc = newDoc;
    setMetaMgr(boundDoc != nullptr ? boundDoc->getMetaMgr() : nullptr);
}

bool KxDocPropPage::onInitDialog() {
    initialised = 1;
    return KxCPropertyPage::onInitDialog();
}

bool KxDocPropPage::run(KxCmd* cmd) {
    if (cmd == nullptr) return false;
    // Four results count as success, among them NotUndoable: the command took effect even if it
    // left nothing to undo.
    switch (KxCmdMgr::executeFor(getMetaMgr(), cmd)) {
        case QbCmd::Executed:
        case QbCmd::ExecutedMerged:
        case QbCmd::ExecutedNoRecord:
        case QbCmd::NotUndoable: return true;
        default: return false;
    }
}

bool KxDocPropPage::applyAsOneStep() {
    if (!isChanged()) return true;
    // The start can fail after beginChain has already run, so the chain is closed here too. With
    // no document or command manager both helpers do nothing.
    if (!kxBeginDocPropsChain(boundDoc)) {
        kxEndDocPropsChain(boundDoc);
        return false;
    }
    const bool applied = applyChanges();
    if (applied) initialised = 1;
    kxEndDocPropsChain(boundDoc);
    return applied;
}

bool kxBeginDocPropsChain(KxDoc* doc) {
    if (doc == nullptr || doc->getCmdMgr() == nullptr) return false;
    doc->getCmdMgr()->beginChain();
    return KxCmdMgr::executeFor(doc->getMetaMgr(),
                                new KxSetDocPropsCmd(QbString("SetDocumentProperties"),
                                                     doc->getMetaMgr())) == QbCmd::Executed;
}

void kxEndDocPropsChain(KxDoc* doc) {
    if (doc != nullptr && doc->getCmdMgr() != nullptr) doc->getCmdMgr()->endChain();
}
