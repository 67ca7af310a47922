/*
 * Defines the run-time types of the trail move effects and enters the two creatable ones in the
 * effect library. A startup task hands RegisterKxTrailMoveDll to the registrar; the function then
 * passes one entry per effect, holding its name, a prototype command, the command's type and the
 * okToApply test. Each constructor calls buildTrail() itself.
 */
#include <trailmove/KxTrailMoveEffect.h>

#include <basics/QbTaskRegistrar.h>

// The shared base names no factory; the two classes derived from it each pass their own
// createInstance.
KX_ELEMENT_SOURCE(KxBasicTrailMoveEffect, KxUsesTimerEffect, nullptr);
KX_ELEMENT_SOURCE(KxTrailMoveEffect, KxBasicTrailMoveEffect, &KxTrailMoveEffect::createInstance);
KX_ELEMENT_SOURCE(KxLoopingTrailMoveEffect, KxBasicTrailMoveEffect,
                  &KxLoopingTrailMoveEffect::createInstance);

KxTrailMoveEffect::KxTrailMoveEffect(KxMetaMgr* meta) : KxTrailEffectClass(meta) { buildTrail(); }

KxLoopingTrailMoveEffect::KxLoopingTrailMoveEffect(KxMetaMgr* meta) : KxTrailEffectClass(meta) {
    buildTrail();
}

// The function-local static is built on first call, so the type string is ready even when other
// static objects are still being initialised.
const QbString& KxCreateTrailMoveCmd::doGetType() {
    static const QbString type("KxCreateTrailMoveCmd");
    return type;
}
const QbString& KxCreateLoopingTrailMoveCmd::doGetType() {
    static const QbString type("KxCreateLoopingTrailMoveCmd");
    return type;
}

void RegisterKxTrailMoveDll() {
    kxRegisterTrailLibrary(
        KxBasicTrailMoveEffect::kModule,
        {{"KxTrailMoveEffect",
          new (std::nothrow) KxCreateTrailMoveCmd(KxCreateTrailMoveCmd::doGetType(), nullptr),
          KxCreateTrailMoveCmd::doGetType(), &KxTrailMoveEffect::okToApply, 6},
         {"KxLoopingTrailMoveEffect",
          new (std::nothrow)
              KxCreateLoopingTrailMoveCmd(KxCreateLoopingTrailMoveCmd::doGetType(), nullptr),
          KxCreateLoopingTrailMoveCmd::doGetType(), &KxLoopingTrailMoveEffect::okToApply, 9}});
}
static QbStartupTask kxTrailMoveLibraryTask("FuncRegisterKxTrailMoveDll", 10,
                                            &RegisterKxTrailMoveDll);
