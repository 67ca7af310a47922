/*
 * Drives the colour background asset through a small document and checks the sky it produces. The
 * fixture supplies a named viewpoint, a named background and a 200 by 150 page. created() runs the
 * create command, and the tests then change properties, the camera or the selection and read the
 * outcome from the _skyAngle, _skyColor and _rotation properties. Setting a property does not by
 * itself refresh the sky, so the tests follow it with a setter or a manager callback before they
 * look.
 */
#include <basics/QbTaskRegistrar.h>
#include <colorbg/KxColorBackgroundAsset.h>
#include <colorbg/KxColorBackgroundPropPage.h>
#include <managers/KxDocPropertiesMgr.h>
#include <platformui/Controls.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SoMFColor.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvViewpoint.h>
#include <uikit/uikit.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <cmdtestsupport/KxCmdTestDoc.h>

void FuncRegisterKxBackgroundAssetDll();

namespace {

constexpr double kPi = std::numbers::pi;

class KxColorBackgroundAssetTest : public KxCmdTestDoc {
protected:
    // The library's register function is called by hand, after the resource manager has been
    // restarted. The viewpoint and background get their document names before any test creates an
    // asset.
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        FuncRegisterKxBackgroundAssetDll();
        viewpoint = new ZvViewpoint;
        viewpoint->setName(SbName("DOC__DEF_VIEWPOINT"));
        viewpoint->fieldOfView.setValue(float(kPi / 4));
        doc.publish->addChild(viewpoint);
        auto* background = new ZvBackground;
        background->setName(SbName("DOC__DEF_BACKGROUND"));
        doc.publish->addChild(background);
        docProperties.setDimensions(200, 150);
    }
    // The base teardown goes first, so the document is taken down while the resource manager is
    // still started.
    void TearDown() override {
        KxCmdTestDoc::TearDown();
        KxResourceMgr::reset();
    }

    // The command is read again after run() returns, so this relies on run() leaving an executed
    // command alive. The result is null when the command made no colour background, which is why
    // callers assert on it before use.
    KxColorBackgroundAsset* created() {
        auto* cmd = new KxCreateColorBGAssetCommand(QbString("Background"), nullptr);
        EXPECT_EQ(run(cmd), QbCmd::Executed);
        return dynamic_cast<KxColorBackgroundAsset*>(cmd->getAsset());
    }
    // Copies the values out, so a result stays as it was when the asset later rebuilds its angles.
    // With no angles the range is empty. The cast is unchecked: the property has to exist and hold
    // an SoMFFloat.
    static std::vector<float> angles(KxColorBackgroundAsset* asset) {
        auto* field =
            static_cast<SoMFFloat*>(asset->getPropertyTable().getField(QbString("_skyAngle")));
        return std::vector<float>(field->getValues(0), field->getValues(0) + field->getNum());
    }
    // Hands back the live field rather than a copy, so each read shows the asset's present
    // colours.
    static SoMFColor* colours(KxColorBackgroundAsset* asset) {
        return static_cast<SoMFColor*>(asset->getPropertyTable().getField(QbString("_skyColor")));
    }

    ZvViewpoint* viewpoint = nullptr;
    KxDocPropertiesMgr docProperties{&meta};
};

TEST_F(KxColorBackgroundAssetTest, LibraryValues) {
    QbTaskRegistrar tasks;
    EXPECT_TRUE(tasks.isMember(QbString("FuncRegisterKxBackgroundAssetDll")));
    EXPECT_TRUE(tasks.isMember(QbString("FuncKxColorBackgroundAssetForceInitOfTypeID")));
    EXPECT_TRUE(KxColorBackgroundAsset::getClassTypeId().isDerivedFrom(
        KxBackgroundAsset::getClassTypeId()));

    // Built without the create command, so the getters show what the constructor leaves: -1 for an
    // angle not yet known and a page of 0 by 0.
    auto* bare = new KxColorBackgroundAsset(&meta);
    EXPECT_NE(bare->getProtoDef(), nullptr);
    EXPECT_FALSE(bare->isTangible());
    EXPECT_EQ(bare->prefersCustomAppearance(), 1);
    EXPECT_EQ(bare->getFieldOfView(), -1.0f);
    EXPECT_EQ(bare->getDocWidth(), 0u);
    EXPECT_EQ(bare->getDocHeight(), 0u);
    EXPECT_EQ(bare->getDllName(), QbString("background"));
    EXPECT_EQ(bare->getTitleId(), 1u);
    EXPECT_EQ(bare->getDefaultName(), QbString("Background"));
    bare->destroy();
    delete bare;

    KxColorBackgroundAsset* asset = created();
    ASSERT_NE(asset, nullptr);
    // The numbers are cast straight to the enumeration, so renumbering KxAsset::Attributes would
    // break these two lists. The trailing output names the attribute that failed.
    for (int a : {4, 14, 18, 19, 20}) EXPECT_EQ(asset->okToSet(KxAsset::Attributes(a)), 1) << a;
    for (int a : {0, 1, 3, 24}) EXPECT_EQ(asset->okToSet(KxAsset::Attributes(a)), 0) << a;
    KxCreateColorBGAssetCommand cmd(QbString("Background"), nullptr);
    EXPECT_TRUE(cmd.isOfType(QbString("KxCreateColorBGAssetCommand")));
    EXPECT_TRUE(cmd.isOfType(QbString("KxCreateAssetCommand")));
}

// One asset goes through all the cases in turn, so each case must also replace what the one before
// it left behind. The last case depends on this: it has to clear two angles and return to a single
// colour.
TEST_F(KxColorBackgroundAssetTest, TheGradientSpansTheSkyTheCameraSees) {
    KxColorBackgroundAsset* asset = created();
    ASSERT_NE(asset, nullptr);
    KxPropertyTable& table = asset->getPropertyTable();
    const SbColor bottom(1, 0, 0), upper(0, 0, 1), solid(0, 1, 0);
    table.setValue(QbString("bottomOrLeftGradColor"), bottom);
    table.setValue(QbString("topOrRightGradColor"), upper);
    table.setValue(QbString("diffuseColor"), solid);

    // The viewpoint's angle applies to the shorter side of the page, and the longer side sees
    // more. Half of pi/4 has a tangent of about 0.4142; times 200/150 that is 0.5523, whose
    // arctangent is 0.5046.
    const double wide = std::atan((200.0 / 150.0) * std::tan(kPi / 8));  // about 0.5046
    struct Case {
        int direction;
        unsigned long width, height;
        double a;  // the half-angle; below 0 for no angles at all
        float turn;
    };
    // Direction 1 runs from top to bottom, 0 from side to side with a quarter turn, and -1 is a
    // solid colour. A page 200 wide and 0 high must not divide by zero: its half-angle becomes
    // pi/2, so the gradient covers the sky from 0 to pi.
    const Case cases[] = {
        {1, 200, 150, kPi / 8, 0},      {1, 150, 200, wide, 0},
        {0, 200, 150, wide, -kPi / 2},  {0, 150, 200, kPi / 8, -kPi / 2},
        {0, 200, 0, kPi / 2, -kPi / 2}, {-1, 200, 150, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.width << "x" << c.height);
        // The direction is set first because the two setters after it are what bring the angles up
        // to date.
        table.setValue(QbString("gradientDirection"), c.direction);
        asset->setFieldOfView(float(kPi / 4));
        asset->setDocSize(c.width, c.height);
        const std::vector<float> got = angles(asset);
        SbRotation rotation;
        table.getValue(QbString("_rotation"), rotation);
        SbVec3f axis;
        float turn = 0;
        rotation.getValue(axis, turn);
        if (c.a < 0) {
            EXPECT_TRUE(got.empty());
            ASSERT_EQ(colours(asset)->getNum(), 1);
            EXPECT_EQ((*colours(asset))[0], solid);
            EXPECT_NEAR(turn, 0, 1e-6);
            continue;
        }
        ASSERT_EQ(got.size(), 2u);
        // The angles are measured from the zenith and lie evenly about the horizon at pi/2. For a
        // half-angle of pi/8 they are about 1.1781 and 1.9635.
        EXPECT_NEAR(got[0], kPi / 2 - c.a, 1e-5);
        EXPECT_NEAR(got[1], kPi / 2 + c.a, 1e-5);
        // A sky has one colour more than it has angles. Repeating the upper colour keeps the sky
        // plain down to the first angle, so the blend happens only between the two.
        ASSERT_EQ(colours(asset)->getNum(), 3);
        EXPECT_EQ((*colours(asset))[0], upper);
        EXPECT_EQ((*colours(asset))[1], upper);
        EXPECT_EQ((*colours(asset))[2], bottom);
        // A quarter turn about z is stored as such (or as its opposite).
        EXPECT_NEAR(std::fabs(turn), std::fabs(c.turn), 1e-5);
        if (c.turn != 0) {
            EXPECT_NEAR(std::fabs(axis[2]), 1, 1e-5);
        }
    }
    EXPECT_NEAR(wide, 0.5046, 1e-4);

    // Before the camera is known a gradient keeps the angles it had.
    auto* fresh = created();
    ASSERT_NE(fresh, nullptr);
    fresh->getPropertyTable().setValue(QbString("gradientDirection"), 1);
    // An angle of -1 means the camera is unknown. The page size alone then gives no angles, yet
    // the three gradient colours are already in place.
    fresh->setFieldOfView(-1);
    fresh->setDocSize(200, 150);
    EXPECT_TRUE(angles(fresh).empty());
    EXPECT_EQ(colours(fresh)->getNum(), 3);
}

TEST_F(KxColorBackgroundAssetTest, CameraAppearanceAndSelectionKeepTheSkyInStep) {
    KxColorBackgroundAsset* asset = created();
    ASSERT_NE(asset, nullptr);
    asset->getPropertyTable().setValue(QbString("gradientDirection"), 1);

    // The camera: the default viewpoint's angle and the page size.
    viewpoint->fieldOfView.setValue(float(kPi / 3));
    docProperties.setDimensions(150, 200);
    assets.invokeCameraChangedCallbacks();
    EXPECT_FLOAT_EQ(asset->getFieldOfView(), float(kPi / 3));
    EXPECT_EQ(asset->getDocWidth(), 150u);
    EXPECT_EQ(asset->getDocHeight(), 200u);
    ASSERT_EQ(angles(asset).size(), 2u);

    // An appearance change of this asset only.
    asset->getPropertyTable().setValue(QbString("gradientDirection"), -1);
    // A null asset does not concern this one, so the two angles survive although the direction is
    // already -1. They go only when the callback names this asset.
    assets.invokeAppearanceChangedCallbacks(nullptr);
    EXPECT_EQ(angles(asset).size(), 2u);
    assets.invokeAppearanceChangedCallbacks(asset);
    EXPECT_TRUE(angles(asset).empty());

    // Of two selected backgrounds only the first in selection order reads
    // the camera (and binds).
    KxColorBackgroundAsset* other = created();
    ASSERT_NE(other, nullptr);
    // Neither asset has seen 0.5 yet, as the viewpoint stood at pi/3 until now, so holding 0.5
    // proves that an asset read the camera on selection.
    viewpoint->fieldOfView.setValue(0.5f);
    select({asset, other});
    ASSERT_EQ(selection.numSelectedElems(), 2u);
    // The order is asked of the selection manager, not assumed to be that of the select() call.
    auto* first = dynamic_cast<KxColorBackgroundAsset*>(selection.getSelectedElement(0));
    ASSERT_NE(first, nullptr);
    KxColorBackgroundAsset* second = first == asset ? other : asset;
    EXPECT_FLOAT_EQ(first->getFieldOfView(), 0.5f);
    EXPECT_NE(second->getFieldOfView(), 0.5f);
}

// A destroyed background is no longer called back: the managers outlive it.
TEST_F(KxColorBackgroundAssetTest, ADestroyedAssetLeavesTheManagersCallbacks) {
    // This is the only asset in the test, so a callback list that is empty afterwards shows that
    // its own entries were removed.
    auto* asset = new KxColorBackgroundAsset(&meta);
    asset->genVrml();
    EXPECT_TRUE(assets.hasCallbacks(KxAssetMgr::ASSET_CAMERA_CHANGED_CB));
    EXPECT_TRUE(selection.hasCallbacks(KxSelectionMgr::SELECTION_CHANGED_CB));
    asset->destroy();
    delete asset;
    EXPECT_FALSE(assets.hasCallbacks(KxAssetMgr::ASSET_CAMERA_CHANGED_CB));
    EXPECT_FALSE(assets.hasCallbacks(KxAssetMgr::ASSET_APPEARANCE_CHANGED_CB));
    // Had an entry been left behind, this call would reach the deleted asset.
    assets.invokeCameraChangedCallbacks();
}

// The toolkit must be started before the page is created, and the page must be gone before the
// toolkit stops, hence the explicit reset.
TEST_F(KxColorBackgroundAssetTest, PageShowsTheAppearanceButtonOff) {
    plat::ui::testing::Harness harness;
    ASSERT_TRUE(uikitStart());
    KxColorBackgroundAsset* asset = created();
    ASSERT_NE(asset, nullptr);
    auto page = std::make_unique<KxColorBackgroundPropPage>(QbString("background"));
    page->setMetaMgr(&meta);
    page->setAsset(asset);
    ASSERT_TRUE(page->Create(KxColorBackgroundPropPage::templateId, nullptr));
    EXPECT_EQ(page->getAsset(), asset);
    EXPECT_FALSE(page->control<plat::ui::PushButton>(KxColorBackgroundPropPage::kAppearanceButton)
                     .enabled());
    page.reset();
    uikitStop();
}

}  // namespace
