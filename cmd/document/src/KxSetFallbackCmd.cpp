/*
 * Replaces the document's fallback settings, an option, a file, some HTML and a colour, as one
 * undoable step. The new values are given through setFallback; execution saves the manager's four
 * current values and then applies the new ones together, and undo applies the saved four.
 */
#include <document/KxSetFallbackCmd.h>
#include "KxDocumentMgrs.h"

#include <utility>

KxSetFallbackCmd::KxSetFallbackCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    setLocalName(QbString("document"), 5);
    setToolTip(QbString("document"), 5);
}

// A copy carries the new values; the saved ones mean nothing before it runs.
KxSetFallbackCmd::KxSetFallbackCmd(const KxSetFallbackCmd& other)
    : KxCmd(other),
      option(other.option),
      file(other.file),
      html(other.html),
      colour(other.colour) {}

KxSetFallbackCmd::~KxSetFallbackCmd() = default;

const QbString& KxSetFallbackCmd::doGetType() {
    static const QbString type("KxSetFallbackCmd");
    return type;
}

bool KxSetFallbackCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetFallbackCmd::clone() const { return new KxSetFallbackCmd(*this); }

// Only stores the values for a later run. The strings are taken by value and moved in, so the
// caller's own copies are left alone.
void KxSetFallbackCmd::setFallback(KxDocPropertiesMgr::KxFallbackOption newOption, QbString newFile,
                                   QbString newHtml, SbColor newColour) {
    option = newOption;
    file = std::move(newFile);
    html = std::move(newHtml);
    colour = newColour;
}

QbCmd::Result KxSetFallbackCmd::doExecute() {
    KxDocPropertiesMgr* props = kxDocumentPropertiesMgr(*this);
    if (props == nullptr) return Failed;
    oldOption = props->getFallbackOption();
    oldFile = QbString(props->getFallbackFile().c_str());
    oldHtml = QbString(props->getFallbackHtml().c_str());
    // The colour has to be saved too, because setFallback below also changes the document's
    // background colour.
    oldColour = props->getClearColor();
    props->setFallback(option, kxDocumentText(file), kxDocumentText(html), colour);
    return Executed;
}

QbCmd::Result KxSetFallbackCmd::doUnexecute() {
    KxDocPropertiesMgr* props = kxDocumentPropertiesMgr(*this);
    if (props == nullptr) return Failed;
    props->setFallback(oldOption, kxDocumentText(oldFile), kxDocumentText(oldHtml), oldColour);
    return Unexecuted;
}
