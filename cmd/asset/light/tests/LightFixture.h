/*
 * Adds the light library to a command-test document and gives the light tests shared ways to
 * create a light and read its fields.
 */
#pragma once
// A command-test document with the light library registered, and lights
// made the way the tools make them.

#include <light/KxLightAsset.h>
#include <light/KxLightIcon.h>
#include <scenecore/ZvMaterial.h>

#include <cmdtestsupport/KxCmdTestDoc.h>

void FuncRegisterKxLightAssetDll();

class LightFixture : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        // Registration comes after the reset and startup, so that it goes into the fresh resource
        // manager.
        FuncRegisterKxLightAssetDll();
    }
    void TearDown() override {
        KxCmdTestDoc::TearDown();
        KxResourceMgr::reset();
    }

    // Gives null when the command's asset is not a light, so callers assert on the result first.
    KxLightAsset* created() {
        auto* cmd = new KxCreateLightAssetCommand(QbString("Create Light"), nullptr);
        EXPECT_EQ(run(cmd), QbCmd::Executed);
        return dynamic_cast<KxLightAsset*>(cmd->getAsset());
    }

    float field(KxLightAsset* light, const char* name) {
        // The -1 stays if the field cannot be read, and no test expects that value.
        float value = -1;
        light->getPropertyTable().getValue(QbString(name), value);
        return value;
    }
    SbVec3f attenuation(KxLightAsset* light) {
        SbVec3f value(-1, -1, -1);
        light->getPropertyTable().getValue(QbString("attenuation"), value);
        return value;
    }
};
