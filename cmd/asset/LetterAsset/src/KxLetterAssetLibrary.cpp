#include <LetterAsset/KxCreateLetterAssetCommand.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxCmdMgr.h>
#include <scenecore/ZvTransform.h>
#include <selection/KxSubSelectCmd.h>

#include <new>

KX_ASSET_LIBRARY(Letter, "LetterAsset");

void SetKxLetterAssetDefaults() {
    using D = KxAppDefaultMgr;
    D::setFactoryDefault(QbString("Type Font"), QbString("Times New Roman"));
    D::setFactoryDefault(QbString("Type Style"), QbString("Regular"));
    D::setFactoryDefault(QbString("Type Script"), QbString("Western"));
    D::setFactoryDefault(QbString("Type Font Size"), 36.0);
    D::setFactoryDefault(QbString("Type Profile Type"), 0L);
    D::setFactoryDefault(QbString("Type Profile Scale"), 0.04);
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

void KxCreateLetterAssetCommand::afterExecute(KxLetterAsset* text, bool) {
    auto* cmds = getMetaMgr() != nullptr ? dynamic_cast<KxCmdMgr*>(getMetaMgr()->getCmdMgr())
                                         : nullptr;
    if (cmds != nullptr) {
        if (auto* edit = new (std::nothrow) KxSubSelectCmd(QbString(), nullptr)) {
            edit->setElement(text);
            cmds->execute(edit, QbCompletionTask::theNullTask);
        }
    }
    if (ZvTransform* xf = text->getTransform()) {
        xf->center.setValue(0, 0, 0);
        xf->center.setDefault(FALSE);
    }
}
