#include <traildrive/KxTrailDriveEffect.h>

#include <basics/QbTaskRegistrar.h>

KX_ELEMENT_SOURCE(KxBasicTrailDriveEffect, KxUsesTimerEffect, nullptr);
KX_ELEMENT_SOURCE(KxTrailDriveEffect, KxBasicTrailDriveEffect, &KxTrailDriveEffect::createInstance);
KX_ELEMENT_SOURCE(KxLoopingTrailDriveEffect, KxBasicTrailDriveEffect,
                  &KxLoopingTrailDriveEffect::createInstance);

KxTrailDriveEffect::KxTrailDriveEffect(KxMetaMgr* meta) : KxTrailEffectClass(meta) { buildTrail(); }

KxLoopingTrailDriveEffect::KxLoopingTrailDriveEffect(KxMetaMgr* meta) : KxTrailEffectClass(meta) {
    buildTrail();
}

const QbString& KxCreateTrailDriveCmd::doGetType() {
    static const QbString type("KxCreateTrailDriveCmd");
    return type;
}
const QbString& KxCreateLoopingTrailDriveCmd::doGetType() {
    static const QbString type("KxCreateLoopingTrailDriveCmd");
    return type;
}

void RegisterKxTrailDriveDll() {
    kxRegisterTrailLibrary(
        KxBasicTrailDriveEffect::kModule,
        {{"KxTrailDriveEffect",
          new (std::nothrow) KxCreateTrailDriveCmd(KxCreateTrailDriveCmd::doGetType(), nullptr),
          KxCreateTrailDriveCmd::doGetType(), &KxTrailDriveEffect::okToApply, 6},
         {"KxLoopingTrailDriveEffect",
          new (std::nothrow)
              KxCreateLoopingTrailDriveCmd(KxCreateLoopingTrailDriveCmd::doGetType(), nullptr),
          KxCreateLoopingTrailDriveCmd::doGetType(), &KxLoopingTrailDriveEffect::okToApply, 15}});
}
static QbStartupTask kxTrailDriveLibraryTask("FuncRegisterKxTrailDriveDll", 10,
                                             &RegisterKxTrailDriveDll);
