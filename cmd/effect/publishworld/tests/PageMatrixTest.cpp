// Every registered effect kind on a page made by the editing commands: a
// box and a rectangle placard (the effect goes on the first it accepts), a
// helix and a target for a second asset, the on-load initiator wired to
// the effect's start. Each page is saved, opened, saved again and opened
// again, and published; the readers a visitor has must take what was
// written. The kinds come from the registry, so a new plug-in is covered.

#include <app/KxDoc.h>
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbCompletionTask.h>
#include <basics/QbTaskRegistrar.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxEffect.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxJwEffectObject.h>
#include <helix/KxHelixAsset.h>
#include <initiator/KxOnLoadInitiator.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxFileMgr.h>
#include <placard/KxPlacardCreateCommands.h>
#include <selection/KxAddWireCmd.h>
#include <selection/KxSetAssetCommand.h>
#include <shape/KxShapeAsset.h>
#include <sound/KxSoundAsset.h>
#include <target/KxTargetAsset.h>
#include <testsupport/ScratchDir.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "PageChecks.h"
#include "PageFixture.h"
#include "SoundWav.h"

namespace {

class PageMatrixTest : public PageFixture {
protected:
    static bool setAsset(KxDoc* doc, KxEffect* effect, KxAsset* asset, long index) {
        auto* set = new KxSetAssetCommand(QbString(), doc->getMetaMgr());
        set->setAssetId(asset->getId());
        set->setEffectId(effect->getId());
        set->setIndex(index);
        return run(doc, set);
    }

    // The page of one effect kind, saved to `project` and published to
    // `world`; false (with a failure) when it cannot be made.
    bool makePage(const std::string& kind, const KxEffectType& type, const std::string& project,
                  const std::string& world) {
        KxDoc* doc = app.newDocument();
        if (doc == nullptr) return false;
        KxMetaMgr* meta = doc->getMetaMgr();
        auto* box = new KxCreateBoxAssetCommand(QbString("Box"), meta);
        auto* rect = new KxCreateRectAssetCommand(QbString("Rectangle"), meta);
        auto* textured = new KxCreateBoxAssetCommand(QbString("Box"), meta);
        auto* sound = new KxCreateSoundAssetCommand(QbString("Sound"), meta);
        sound->setSoundUrl(QbString(soundFile.c_str()));
        auto* helix = new KxCreateHelixAssetCommand(QbString("Helix"), meta);
        auto* target = new KxCreateTargetAssetCommand(QbString("Target"), meta);
        bool ok = run(doc, box) && run(doc, rect) && run(doc, textured) && run(doc, sound) &&
                  run(doc, helix) && run(doc, target);
        // The texture effects take a box with an image, as the appearance
        // command gives it.
        auto* shape = ok ? dynamic_cast<KxShapeAsset*>(textured->getAsset()) : nullptr;
        ok = ok && shape != nullptr &&
             shape->setUrl(
                 QbString((std::string(NIMBRA_DATA_DIR) + "/palettes/textures/grain.png").c_str()),
                 meta) != 0;
        KxAsset* on = nullptr;
        for (KxAsset* asset :
             {ok ? box->getAsset() : nullptr, ok ? rect->getAsset() : nullptr,
              ok ? textured->getAsset() : nullptr, ok ? sound->getAsset() : nullptr})
            if (on == nullptr && asset != nullptr &&
                (type.okToApply == nullptr || type.okToApply(asset) != 0))
                on = asset;
        auto* onLoad = new KxOnLoadInitiator(meta);
        doc->getEffectMgr()->addEffect(onLoad, 0);
        QbCmdRegistryHandle registry;
        auto* create = dynamic_cast<KxCreateEffectCommand*>(registry.create(type.createCommand));
        ok = ok && on != nullptr && create != nullptr && run(doc, create);
        KxEffect* effect = ok ? create->getEffect() : nullptr;
        ok = ok && setAsset(doc, effect, on, 0);
        // A second asset where the kind takes one: a path, else a target.
        if (ok && !setAsset(doc, effect, helix->getAsset(), 1))
            setAsset(doc, effect, target->getAsset(), 1);
        const long loadTime = onLoad->findOutputIndex(QbString("loadTime"));
        const long start = ok ? effect->findInputIndex(QbString("start")) : -1;
        if (ok && loadTime >= 0 && start >= 0) {
            auto* wire = new KxAddWireCmd(QbString(), meta);
            wire->setEventOut(onLoad->getId(), static_cast<unsigned long>(loadTime));
            wire->setEventIn(effect->getId(), static_cast<unsigned long>(start));
            ok = run(doc, wire);
        }
        ok = ok && doc->onSaveDocument(project) && doc->getFileMgr()->setPublishFile(world) &&
             doc->getFileMgr()->publish();
        app.closeDocument(doc);
        if (!ok) ADD_FAILURE() << kind << ": the page cannot be made";
        return ok;
    }

    // Runs `command` with its error output to a file: its status, and
    // the lines it wrote there in `errors`.
    int runLogged(const std::string& command, std::string& errors) {
        const std::string log = dir.file("run.log");
        const int status = std::system((command + " >/dev/null 2>'" + log + "'").c_str());
        errors = pagechecks::fileText(log);
        return status;
    }

    testsupport::ScratchDir dir{"page-matrix"};
    const std::string soundFile = dir.file("media/tone.wav");
};

TEST_F(PageMatrixTest, EveryEffectKindSavesTwiceAndLoadsInEveryReader) {
    const KxEffectMgr::EffectTypes* types = KxEffectMgr::getEffectTypes();
    ASSERT_NE(types, nullptr);
    ASSERT_GE(types->size(), 20u);
    std::filesystem::create_directories(dir.file("media"));
    ASSERT_TRUE(soundtest::writeWav(soundFile, 8000, 8000));
    for (const auto& [kind, type] : *types) {
        SCOPED_TRACE(kind);
        const std::string project = dir.file(kind + ".vlr");
        const std::string again = dir.file(kind + "-2.vlr");
        // Each page's site has a folder of its own: its media are copied there.
        const std::string world = dir.file("site-" + kind + "/" + kind + ".wrl");
        std::filesystem::create_directories(dir.file("site-" + kind));
        if (!makePage(kind, type, project, world)) continue;
        KxDoc* doc = app.openDocumentFile(project);
        ASSERT_NE(doc, nullptr) << testing::PrintToString(shownMessages());
        ASSERT_TRUE(doc->onSaveDocument(again));
        app.closeDocument(doc);
        doc = app.openDocumentFile(again);
        ASSERT_NE(doc, nullptr) << testing::PrintToString(shownMessages());
        app.closeDocument(doc);
        const std::string first = pagechecks::worldText(project);
        EXPECT_EQ(pagechecks::routeFields(pagechecks::worldText(again)),
                  pagechecks::routeFields(first));
        for (const std::string& path : {project, world}) {
            for (const auto& [name, count] :
                 pagechecks::protoDeclarations(pagechecks::worldText(path)))
                EXPECT_EQ(count, 1) << path << ": " << name;
            std::string errors;
            EXPECT_EQ(runLogged(std::string("'") + NIMBRA_BIN_DIR + "/playerload' '" + path + "'",
                                errors),
                      0)
                << path << "\n"
                << errors;
        }
        std::string errors;
        EXPECT_EQ(runLogged("tovrmlx3d '" + world + "'", errors), 0) << errors;
        // These kinds' scripts still read and set the transform they sit in
        // (a node naming its ancestor, which VRML97 allows); the peer warns
        // about the cycle. A kind mended leaves the list, and a new kind
        // must read without a warning.
        static const std::set<std::string> holdTheirTransform = {
            "KxDriveEffect",    "KxFaceThingEffect", "KxFaceViewerEffect", "KxGoalDriveEffect",
            "KxGoalMoveEffect", "KxGoalTurnEffect",  "KxGrowEffect",       "KxHandDragEffect",
            "KxHandRollEffect", "KxHandTwistEffect", "KxMoveEffect",       "KxShrinkEffect",
            "KxSizeSetEffect",  "KxTurnEffect"};
        if (holdTheirTransform.count(kind) != 0)
            EXPECT_NE(errors.find("Cycles in VRML/X3D graph"), std::string::npos) << errors;
        else
            EXPECT_EQ(errors, "") << world;
    }
}

}  // namespace
