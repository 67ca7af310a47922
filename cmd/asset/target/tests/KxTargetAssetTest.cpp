/*
 * Tests the target asset through its library registration, its icon's visibility and geometry, and
 * a save followed by a read. The fixture restarts the resource manager and registers the target
 * library for each test, because the asset's default name comes from that library's strings.
 * Targets are made by running the create command in a test document, apart from one built by hand
 * to show the state before any scene exists.
 */
#include <basics/QbTaskRegistrar.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvIndexedLineSet.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvSwitch.h>
#include <target/KxTargetAsset.h>
#include <target/KxTargetIcon.h>

#include <string>

#include <cmdtestsupport/KxCmdTestDoc.h>
#include "AssetRoundTrip.h"

void FuncRegisterKxTargetAssetDll();

namespace {

class KxTargetAssetTest : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        // Registered after the reset and start-up, so that the module is present in the fresh
        // resource manager.
        FuncRegisterKxTargetAssetDll();
    }
    void TearDown() override {
        // The document goes first, while the resources its elements may ask for are still there.
        KxCmdTestDoc::TearDown();
        KxResourceMgr::reset();
    }

    // A target made the way the tools make one, in the document.
    KxTargetAsset* created() {
        auto* cmd = new KxCreateTargetAssetCommand(QbString("Create Target"), nullptr);
        EXPECT_EQ(run(cmd), QbCmd::Executed);
        // Null when the command made no target, which is why the tests assert the result before
        // using it.
        return dynamic_cast<KxTargetAsset*>(cmd->getAsset());
    }
};

TEST_F(KxTargetAssetTest, LibraryValues) {
    QbTaskRegistrar tasks;
    // A registrar made here sees tasks registered elsewhere, since registrar objects work on one
    // common list.
    EXPECT_TRUE(tasks.isMember(QbString("FuncRegisterKxTargetAssetDll")));
    EXPECT_TRUE(tasks.isMember(QbString("FuncKxTargetAssetForceInitOfTypeID")));
    const KxElementType type = KxTargetAsset::getClassTypeId();
    EXPECT_EQ(type.getName(), QbString("TargetAsset"));
    EXPECT_TRUE(type.isDerivedFrom(KxAsset::getClassTypeId()));

    // Never built: destroying it releases nothing and does not fail.
    auto* bare = new KxTargetAsset(&meta);
    // The constructor already provides the PROTO definition, while the icon waits for genVrml or
    // reconnect.
    EXPECT_NE(bare->getProtoDef(), nullptr);
    EXPECT_EQ(bare->getIcon(), nullptr);
    EXPECT_EQ(bare->getDllName(), QbString("target"));
    EXPECT_EQ(bare->getTitleId(), 1u);
    EXPECT_EQ(bare->getDefaultName(), QbString("Target"));
    EXPECT_FALSE(bare->hasPlanarFeedback());
    bare->destroy();
    delete bare;

    // Never run; it only answers for its own type name and those of its base classes.
    KxCreateTargetAssetCommand cmd(QbString("Create Target"), nullptr);
    for (const char* name : {"KxCreateTargetAssetCommand", "KxCreateAssetCommand", "KxCmd"})
        EXPECT_TRUE(cmd.isOfType(QbString(name))) << name;
    EXPECT_FALSE(cmd.isOfType(QbString("KxCreatePathAssetCommand")));
}

TEST_F(KxTargetAssetTest, IconShowsOnlyForVisibilityOne) {
    KxTargetAsset* target = created();
    ASSERT_NE(target, nullptr);
    KxTargetIcon* icon = target->getIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isShown());
    struct Case {
        int visibility;
        bool shown;
    };
    // The icon starts shown and 1 comes between 2 and 0, so each hiding value is tried on a
    // visible icon.
    for (const Case& c : {Case{2, false}, Case{1, true}, Case{0, false}, Case{1, true}}) {
        target->setVisibility(c.visibility);
        EXPECT_EQ(icon->isShown(), c.shown) << c.visibility;
    }

    // Position and orientation only; never the size.
    EXPECT_EQ(target->okToSet(KxAsset::ATTR_POSITION), 1);
    EXPECT_EQ(target->okToSet(KxAsset::ATTR_ORIENTATION), 1);
    EXPECT_EQ(target->okToSet(KxAsset::ATTR_SIZE), 0);
    EXPECT_EQ(target->okToChange(KxAsset::ATTR_SIZE), 0);
    EXPECT_EQ(target->okToChange(KxAsset::ATTR_POSITION), 1);

    // The icon's rings: red at 0.1875 and 0.0625, white at 0.125.
    auto* group = static_cast<ZvGroup*>(icon->getSwitch()->getChild(0));
    // Two axis shapes come first and then three scaled rings, so the ring transforms start at
    // child 2.
    ASSERT_EQ(group->getNumChildren(), 5);
    const float scales[] = {0.75f, 0.25f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        auto* xf = static_cast<ZvTransform*>(group->getChild(2 + i));
        EXPECT_FLOAT_EQ(xf->scale.getValue()[0], scales[i]);
        auto* shape = static_cast<ZvShape*>(xf->getChild(0));
        auto* lines = static_cast<ZvIndexedLineSet*>(shape->geometry.getValue());
        auto* coord = static_cast<ZvCoordinate*>(lines->coord.getValue());
        ASSERT_EQ(coord->point.getNum(), 32);
        EXPECT_FLOAT_EQ(coord->point[0][0], 0.25f);
        // Point 8 of 32 is a quarter turn on, at the top of the ring: x near 0 and y near 0.25.
        EXPECT_NEAR(coord->point[8][1], 0.25f, 1e-6);
        ASSERT_EQ(lines->coordIndex.getNum(), 33);
        // The 33rd index leads back to point 0 and closes the ring.
        EXPECT_EQ(lines->coordIndex[32], 0);
    }
}

TEST_F(KxTargetAssetTest, SavedSceneNeverHoldsTheIconAndReadingRebuildsIt) {
    KxTargetAsset* target = created();
    ASSERT_NE(target, nullptr);
    target->getTransform()->translation.setValue(SbVec3f(1, 2, 3));
    // Hidden before saving, so that the shown icon found after reading must be a new one and not a
    // saved state.
    target->setVisibility(2);
    ASSERT_FALSE(target->getIcon()->isShown());

    AssetRoundTrip saved;
    saved.save(target, &meta);
    const std::string& scene = saved.scene;
    for (const char* absent : {"KxTargetIcon", "Switch", "IndexedLineSet", "icon "})
        EXPECT_EQ(scene.find(absent), std::string::npos) << absent << "\n" << scene;
    EXPECT_NE(scene.find("PROTO Target"), std::string::npos) << scene;
    // The centre is written although nobody set it, because genVrml clears its default mark.
    EXPECT_NE(scene.find("center"), std::string::npos) << scene;

    KxElement* read = saved.read();
    auto* again = dynamic_cast<KxTargetAsset*>(read);
    ASSERT_NE(again, nullptr) << static_cast<const char*>(QbCharString(saved.record));
    ASSERT_NE(again->getIcon(), nullptr);
    EXPECT_TRUE(again->getIcon()->isShown());
    auto* icons =
        static_cast<SoMFNode*>(KxElement::findFieldByName(QbString("icon"), again->getProto()));
    // Exactly one entry, the same node getIcon returns: makeIcon writes to index 0 and does not
    // append.
    ASSERT_EQ(icons->getNum(), 1);
    EXPECT_EQ((*icons)[0], again->getIcon());
    EXPECT_TRUE(again->getTransform()->translation.getValue().equals(SbVec3f(1, 2, 3), 1e-6f));
    // The target that was read back belongs to the test, which destroys it before deleting it.
    again->destroy();
    delete again;
}

}  // namespace
