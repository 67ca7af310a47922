#pragma once
// The effect plug-ins' document with the drive library's modules and a
// motion manager with a recording tri-skewer.

#include <drive/KxDriveEffect.h>
#include <managers/KxMotionMgr.h>
#include <motionkit/KxRecordingTriSkewer.h>

#include "InitiatorFixture.h"

class DriveFixture : public KxEffectPluginDoc {
protected:
    void SetUp() override {
        KxEffectPluginDoc::SetUp();
        for (const char* module : {"drive", "effectkit"}) KxResourceMgr::Register(QbString(module));
        motion.setTriSkewerDragger(skewer);
    }

    // A drive effect in the document, on `asset` when given.
    KxDriveEffect* drive(KxAsset* asset = nullptr) {
        auto* made = new KxDriveEffect(&meta);
        effects.addEffect(made, 0);
        if (asset != nullptr) made->setAsset(asset, 0);
        return made;
    }
    // Builds with the drive definition dropped and no PROTO file to read.
    void withoutDriveProto(const std::function<void()>& step) {
        withoutProtoFiles([] { KxDriveSubEffect::loadProtoDef(); }, step);
    }
    // Forgets the class-wide set-up, as at library load.
    static void freshClass() {
        KxDriveEffect::mygPolicy = nullptr;
        KxDriveEffect::mygIsFirstInstance = 1;
    }

    KxMotionMgr motion{&meta};
    KxRecordingTriSkewer* skewer = new KxRecordingTriSkewer;
};
