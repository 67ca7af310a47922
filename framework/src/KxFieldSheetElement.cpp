/*
 * Makes the entries of an element's "url" field relative while it is saved and puts the originals
 * back afterwards. preWrite keeps a copy and converts the field, postWrite restores it from that
 * copy, and reconnect makes the entries absolute. All three act only for the SAVE kind and on a
 * multi-valued string field.
 */
#include <framework/KxFieldSheetElement.h>
#include <framework/KxFileMgrServices.h>
#include <framework/KxMetaMgr.h>
#include <scenecore/SoMFString.h>

KX_ELEMENT_SOURCE(KxFieldSheetElement, KxSelectableElement, nullptr);

namespace {
KxFileMgrServices* fileMgrOf(KxMetaMgr* mgr) {
    return mgr != nullptr ? dynamic_cast<KxFileMgrServices*>(mgr->getFileMgr()) : nullptr;
}

// Replaces every non-empty value by `convert` of it, without notification.
template <class Convert>
void convertUrls(SoMFString* urls, Convert convert) {
    // Listeners must not take the converted values for an edit, so notification is off and its
    // former state returns at the end.
    const SbBool notifyWas = urls->enableNotify(FALSE);
    for (int i = 0; i < urls->getNum(); ++i) {
        const SbString value = (*urls)[i];
        // Empty entries stay in place, so the other entries keep their index.
        if (value.getLength() == 0) continue;
        const QbString converted = convert(QbString(value.getString()));
        const QbCharString text(converted);
        urls->set1Value(i, SbString(static_cast<const char*>(text)));
    }
    urls->enableNotify(notifyWas);
}
}  // namespace

KxFieldSheetElement::KxFieldSheetElement(KxMetaMgr* mgr, KxElementType type)
    : KxSelectableElement(mgr, type) {}

KxFieldSheetElement::~KxFieldSheetElement() = default;

SoMFString* KxFieldSheetElement::urlField() const {
    SoField* field = propertyTable.getField(QbString("url"));
    if (field == nullptr || !field->isOfType(SoMFString::getClassTypeId())) return nullptr;
    return static_cast<SoMFString*>(field);
}

void KxFieldSheetElement::preWrite(KxWriteKind kind) {
    SoMFString* urls = urlField();
    if (kind != SAVE || urls == nullptr) return;
    // The copy is taken even without a file manager; postWrite then puts back the same values.
    savedUrls = std::make_unique<SoMFString>();
    savedUrls->copyFrom(*urls);
    KxFileMgrServices* files = fileMgrOf(getMetaMgr());
    if (files == nullptr) return;
    convertUrls(urls, [files](const QbString& url) { return files->convertURLToRelative(url); });
}

void KxFieldSheetElement::postWrite(KxWriteKind kind) {
    SoMFString* urls = urlField();
    // Without a preceding preWrite there is no copy, and the field is left alone.
    if (kind != SAVE || urls == nullptr || !savedUrls) return;
    const SbBool notifyWas = urls->enableNotify(FALSE);
    urls->copyFrom(*savedUrls);
    urls->enableNotify(notifyWas);
    // Dropping the copy keeps a second postWrite from overwriting later edits with old URLs.
    savedUrls.reset();
}

void KxFieldSheetElement::reconnect(KxWriteKind kind) {
    SoMFString* urls = urlField();
    KxFileMgrServices* files = fileMgrOf(getMetaMgr());
    if (kind != SAVE || urls == nullptr || files == nullptr) return;
    convertUrls(urls, [files](const QbString& url) { return files->convertURLToAbsolute(url); });
}
