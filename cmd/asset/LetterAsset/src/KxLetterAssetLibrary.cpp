/*
 * Connects the 3D text to the application: it registers the module, offers typing through a
 * service slot, sets the factory defaults for type and finishes a newly created text. Two
 * constants at namespace scope hand the registration and defaults functions to the task lists by
 * name, so nothing here calls them directly. The typing object keeps only the document and a flag.
 * It looks the text up for every key, and keys count only between a successful begin and end. A
 * created text is sub-selected by command, and the sub-selection is where the typing lookup
 * starts.
 */
#include <LetterAsset/KxCreateLetterAssetCommand.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxTypingServices.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <platformui/Types.h>
#include <scenecore/ZvTransform.h>
#include <selection/KxSubSelectCmd.h>

#include <memory>
#include <new>

KxLetterTyping::KxLetterTyping(KxMetaMgr* document) : meta(document) {}

// A missing manager and one of another type both end as null in the dynamic_cast, so neither needs
// its own check.
KxLetterAsset* KxLetterTyping::findText() const {
    if (meta == nullptr) return nullptr;
    // The text being edited in place, else the first selected text.
    if (auto* sub = dynamic_cast<KxSubSelectionMgr*>(meta->getSubSelectionMgr()))
        if (auto* text = dynamic_cast<KxLetterAsset*>(sub->getSubSelectedElement())) return text;
    auto* selections = dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr());
    if (selections == nullptr) return nullptr;
    for (int i = 0; i < static_cast<int>(selections->numSelectedElems()); ++i)
        if (auto* text = dynamic_cast<KxLetterAsset*>(selections->getSelectedElement(i)))
            return text;
    return nullptr;
}

// Both arguments are ignored. The text found here is not kept, only the fact that there was one.
bool KxLetterTyping::begin(int, int) {
    typing = findText() != nullptr;
    return typing;
}

// Returns false when no typing is open or no text is left, otherwise whatever the text answers for
// the key.
bool KxLetterTyping::type(unsigned codePoint) {
    // The text is looked up at every key: a command may have removed it.
    KxLetterAsset* text = typing ? findText() : nullptr;
    if (text == nullptr) return false;
    plat::ui::KeyEvent event;
    event.kind = plat::ui::KeyEvent::Char;
    event.ch = codePoint;
    return text->handleKeyEvent(event);
}

void KxLetterTyping::end() { typing = false; }

void FuncRegisterKxLetterAssetDll() {
    KxAssetFrame::registerModule("LetterAsset");
    KxTypingServices::Slot::set(
        [](KxMetaMgr* meta) { return std::make_unique<KxLetterTyping>(meta); });
}

namespace {
const KxAssetLibraryRegistrar letterLibraryTask("FuncRegisterKxLetterAssetDll",
                                                &FuncRegisterKxLetterAssetDll);
}  // namespace

void SetKxLetterAssetDefaults() {
    using D = KxAppDefaultMgr;
    D::setFactoryDefault(QbString("Type Font"), QbString("Times New Roman"));
    D::setFactoryDefault(QbString("Type Style"), QbString("Regular"));
    D::setFactoryDefault(QbString("Type Script"), QbString("Western"));
    D::setFactoryDefault(QbString("Type Font Size"), 36.0);
    D::setFactoryDefault(QbString("Type Profile Type"), 0L);
    D::setFactoryDefault(QbString("Type Profile Scale"), 0.04);
    // The division must stay in floating point: it gives about 0.139, while 5 / 36 in integers
    // would give 0.
    D::setFactoryDefault(QbString("Type Profile Depth"), 5.0 / 36.0);
    D::setFactoryDefault(QbString("Type Tracking"), 0.0);
    D::setFactoryDefault(QbString("Type Baseline Shift"), 0.0);
    D::setFactoryDefault(QbString("Type Alignment"), 0L);
    D::setFactoryDefault(QbString("Type Outline Precision"), 90L);
    D::setFactoryDefault(QbString("Type Vrml Text"), 0L);
}

namespace {
const QbStartupTask letterDefaultsTask("FuncSetKxLetterAssetDefaults", 11,
                                       &SetKxLetterAssetDefaults);
}  // namespace

KxCreateLetterAssetCommand::KxCreateLetterAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxAssetCreateCommand(name, meta, "LetterAsset", 2, 3) {}

const QbString& KxCreateLetterAssetCommand::doGetType() {
    static const QbString type("KxCreateLetterAssetCommand");
    return type;
}

// The text must not be null. If the command manager is missing or the allocation fails, only the
// sub-selection is skipped and the centre is still set.
void KxCreateLetterAssetCommand::afterExecute(KxLetterAsset* text, bool) {
    auto* cmds =
        getMetaMgr() != nullptr ? dynamic_cast<KxCmdMgr*>(getMetaMgr()->getCmdMgr()) : nullptr;
    if (cmds != nullptr) {
        if (auto* edit = new (std::nothrow) KxSubSelectCmd(QbString(), nullptr)) {
            edit->setElement(text);
            cmds->execute(edit, QbCompletionTask::theNullTask);
        }
    }
    if (ZvTransform* xf = text->getTransform()) {
        xf->center.setValue(0, 0, 0);
        // The origin is also the usual default of a centre, so the field is marked as set
        // explicitly and does not count as untouched.
        xf->center.setDefault(FALSE);
    }
}
