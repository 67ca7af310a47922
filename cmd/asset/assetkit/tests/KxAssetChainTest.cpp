// The transform chain ("xforms") of every asset kind that takes the effects
// spliced into it: a shift shake set on a real asset of each kind stands
// between its transform and its scale transform, and undoing the setting
// takes it out again. A project written before the kind's PROTO had the
// chain reads back with the chain rebuilt, and a shake then set is placed.

#include <LetterAsset/KxCreateLetterAssetCommand.h>
#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxOutlineInfo.h>
#include <LetterAsset/KxTypeCharAsset.h>
#include <basics/QbCmdRegistryHandle.h>
#include <cmdtestsupport/KxCmdSteps.h>
#include <cmdtestsupport/KxCmdTestDoc.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxJwEffectObject.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxErrorMgr.h>
#include <path/KxPathAsset.h>
#include <path/KxPathFeedback.h>
#include <platformui_testing/Harness.h>
#include <rawscene/KxRawSceneAsset.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoSensorManager.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>
#include <selection/KxSetAssetCommand.h>
#include <shape/KxShapeAsset.h>
#include <shiftshake/KxShiftShakeEffect.h>
#include <testsupport/TestPaths.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AssetRoundTrip.h"

void FuncRegisterKxRawSceneAssetDll();
void FuncRegisterKxShapeAssetDll();

namespace {

std::vector<SoNode*> chainOf(KxAsset* asset) {
    auto* field = dynamic_cast<SoMFNode*>(asset->getPropertyTable().getField(QbString("xforms")));
    std::vector<SoNode*> nodes;
    for (int i = 0; field != nullptr && i < field->getNum(); ++i) nodes.push_back((*field)[i]);
    return nodes;
}

std::vector<SoNode*> childrenOf(ZvTransform* xf) {
    std::vector<SoNode*> nodes;
    for (int i = 0; i < xf->getNumChildren(); ++i) nodes.push_back(xf->getChild(i));
    return nodes;
}

class KxAssetChainTest : public KxCmdTestDoc {
protected:
    static void SetUpTestSuite() {
        KxCmdTestDoc::SetUpTestSuite();
        KxPathFeedback::initClass();
    }
    void SetUp() override {
        // The effects' nodes are found in the scene again and taken out.
        doc.contentIsRoot = true;
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        for (const char* module : {"tarnel", "shiftshake"})
            ASSERT_TRUE(KxResourceMgr::Register(QbString(module))) << module;
        KxErrorMgr::startup();
        FuncRegisterKxShapeAssetDll();
        FuncRegisterKxRawSceneAssetDll();
        RegisterKxShiftShakeDll();
        KxLetterAsset::getClassTypeId();
        KxTypeCharAsset::getClassTypeId();
        InitAppDefaultMgr();
        SetKxLetterAssetDefaults();
        doc.publish->addChild(top->getProto());
    }
    void TearDown() override {
        KxCmdTestDoc::TearDown();
        KxErrorMgr::shutdown();
        KxResourceMgr::reset();
        KxAppDefaultMgr::mygBookmarkInstance = nullptr;
        KxTypeCharAsset::releaseProtoDef();
        KxOutlineInfo::setFaceSource(nullptr);
        KxPathAsset::releaseProtoDef();
    }

    KxAsset* box() {
        auto* cmd = new KxCreateBoxAssetCommand(QbString("Box"), nullptr);
        return runner.run(cmd) == QbCmd::Executed ? cmd->getAsset() : nullptr;
    }
    KxAsset* rawScene() {
        auto* cmd = new KxCreateRawSceneAssetCommand(QbString("Import Scene"), nullptr);
        const std::string world = scratch.file("world.wrl");
        std::ofstream(world) << "#VRML V2.0 utf8\nShape { geometry Box { size 2 4 2 } }\n";
        cmd->setRawSceneUrl(QbString(world.c_str()));
        if (runner.run(cmd) != QbCmd::Executed) return nullptr;
        SoDB::getSensorManager()->runDelayQueue(true);
        return cmd->getAsset();
    }
    KxAsset* path() {
        auto* p = new KxPathAsset(&meta);
        p->genVrml();
        for (float x : {0.f, 1.f, 2.f}) p->appendPoint(SbVec3f(x, 0, 0));
        p->updatePath();
        p->reparamPath();
        EXPECT_EQ(assets.addAsset(p, 0, 0), 1);
        return p;
    }
    // A text of the letters, in the document unless `add` is false.
    KxLetterAsset* text(const char* letters, bool add = true) {
        auto* t = new KxLetterAsset(&meta);
        t->genVrml();
        if (add) {
            EXPECT_EQ(assets.addAsset(t, 0, 0), 1);
        }
        t->beginUpdate();
        delete t->replaceRange(0, 0, QbString(letters));
        t->endUpdate();
        return t;
    }

    // A shift shake made and set on `asset` by the editing commands; its
    // node spliced into the chain, or null.
    SoNode* shake(KxAsset* asset) {
        QbCmdRegistryHandle commands;
        auto* create = dynamic_cast<KxCreateEffectCommand*>(
            commands.create(QbString("KxCreateShiftShakeCmd")));
        if (create == nullptr || runner.run(create) != QbCmd::Executed) return nullptr;
        KxEffect* effect = create->getEffect();
        auto* set = new KxSetAssetCommand(QbString(), &meta);
        set->setAssetId(asset->getId());
        set->setEffectId(effect->getId());
        set->setIndex(0);
        if (runner.run(set) != QbCmd::Executed) return nullptr;
        return effect->getSubEffect(1) != nullptr ? effect->getSubEffect(1)->getProto() : nullptr;
    }

    // The shake's node alone between the asset's transform and its scale
    // transform, in the chain and in the scene.
    static void expectSpliced(KxAsset* asset, SoNode* node) {
        ZvTransform* outer = asset->getTransform();
        ZvTransform* scale = asset->getScaleTransform();
        EXPECT_EQ(chainOf(asset), (std::vector<SoNode*>{outer, node, scale}));
        EXPECT_EQ(childrenOf(outer), std::vector<SoNode*>{node});
        auto* own = dynamic_cast<SoMFNode*>(KxElement::findFieldByName(QbString("children"), node));
        ASSERT_NE(own, nullptr);
        ASSERT_EQ(own->getNum(), 1);
        EXPECT_EQ((*own)[0], scale);
    }
    static void expectBare(KxAsset* asset) {
        ZvTransform* scale = asset->getScaleTransform();
        EXPECT_EQ(chainOf(asset), (std::vector<SoNode*>{asset->getTransform(), scale}));
        EXPECT_EQ(childrenOf(asset->getTransform()), std::vector<SoNode*>{scale});
    }

    // A shake set on the bare asset, undone and redone.
    void shakeUndoRedo(KxAsset* asset) {
        expectBare(asset);
        SoNode* node = shake(asset);
        ASSERT_NE(node, nullptr);
        expectSpliced(asset, node);
        ASSERT_EQ(runner.undo(), QbCmd::Unexecuted);
        expectBare(asset);
        ASSERT_EQ(runner.redo(), QbCmd::Executed);
        expectSpliced(asset, node);
    }

    plat::ui::testing::Harness harness;
};

using Kinds = std::vector<std::pair<const char*, std::function<KxAsset*()>>>;

}  // namespace

// Each kind that may take a shake: set, the shake's node is spliced into the
// chain; undone, the chain is the two transforms again; redone, spliced.
// (Texts and their characters fill the chain themselves.)
TEST_F(KxAssetChainTest, ShakeIsSplicedIntoTheChainOfEachKindAndUndoneOut) {
    const Kinds kinds = {
        {"box", [this] { return box(); }},
        {"raw scene", [this] { return rawScene(); }},
        {"path", [this] { return path(); }},
        {"text", [this] { return text("Ab"); }},
        {"text character", [this] { return text("Ab")->getChar(1); }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        KxAsset* asset = make();
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->okToSet(KxAsset::ATTR_POSITION), 1);
        shakeUndoRedo(asset);
    }
}

// A project written before the kind's PROTO had "xforms": the stored PROTO
// lacks the field. Read back, the asset has the current PROTO with its chain
// rebuilt from the scene, and a shake set then is spliced into it and undone.
TEST_F(KxAssetChainTest, ProjectFromBeforeTheChainReadsBackAndTakesAShake) {
    const Kinds kinds = {
        {"box", [this] { return box(); }},
        {"raw scene", [this] { return rawScene(); }},
        {"path", [this] { return path(); }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        KxAsset* asset = make();
        ASSERT_NE(asset, nullptr);
        AssetRoundTrip saved;
        saved.save(asset, &meta);
        // The field's declaration and its (empty) value go.
        for (size_t at = saved.scene.find("xforms"); at != std::string::npos;
             at = saved.scene.find("xforms")) {
            const size_t start = saved.scene.rfind('\n', at) + 1;
            saved.scene.erase(start, saved.scene.find('\n', at) + 1 - start);
        }

        auto* again = dynamic_cast<KxAsset*>(saved.read());
        ASSERT_NE(again, nullptr) << saved.scene;
        again->setMetaMgr(&meta);
        expectBare(again);
        // Into the document as a project's reading puts it.
        top->append(again);
        ASSERT_EQ(assets.addAsset(again, 1, 0), 1);
        shakeUndoRedo(again);
    }
}

// A character's chain names the transforms that hold it: a written text
// leaves every character's chain out, and read back each character has its
// chain again from the scene.
TEST_F(KxAssetChainTest, WrittenTextLeavesTheCharactersChainsOutAndReadsThemBack) {
    KxLetterAsset* t = text("Ab", false);
    ASSERT_EQ(t->getNumChars(), 2);
    for (long i = 0; i < 2; ++i) expectBare(t->getChar(i));
    AssetRoundTrip saved;
    saved.save(t, &meta);
    t->destroy();
    delete t;
    for (const char* use : {"USE ASSETX", "USE ASSETSX"})
        EXPECT_EQ(saved.scene.find(use), std::string::npos) << saved.scene;

    auto* again = dynamic_cast<KxLetterAsset*>(saved.read());
    ASSERT_NE(again, nullptr) << saved.scene;
    EXPECT_EQ(again->getNumChars(), 2);
    for (long i = 0; i < again->getNumChars(); ++i) {
        SCOPED_TRACE(i);
        expectBare(again->getChar(i));
    }
    again->destroy();
    delete again;
}
