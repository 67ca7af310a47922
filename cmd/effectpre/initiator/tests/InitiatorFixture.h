#pragma once
// A command-test document with the effect plug-ins' resource modules
// registered, and a way to run a step while the PROTO files cannot be read.
#include <basics/QbTaskRegistrar.h>
#include <managers/KxErrorMgr.h>
#include <platformui_testing/Harness.h>

#include <functional>
#include <string>

#include <cmdtestsupport/KxCmdTestDoc.h>

class KxEffectPluginDoc : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        KxErrorMgr::startup();
        for (const char* module : {"initiator", "visibility", "fieldsheet"})
            KxResourceMgr::Register(QbString(module));
    }
    void TearDown() override {
        KxCmdTestDoc::TearDown();
        KxErrorMgr::shutdown();
        KxResourceMgr::reset();
    }

    // Runs `step` with no program (so no PROTO file can be read) after
    // `reload` dropped the class definitions; they are read again after.
    void withoutProtoFiles(const std::function<void()>& reload, const std::function<void()>& step) {
        app.reset();
        reload();
        step();
        app = std::make_unique<KxTestApp>("/nowhere/dev/build/bin/program");
        reload();
    }

    // The texts of the message boxes shown so far.
    static std::string shownTexts(plat::ui::testing::Harness& harness) {
        std::string all;
        for (const auto& shown : harness.prompts().shown()) all += shown.request.text + "\n";
        return all;
    }
};
