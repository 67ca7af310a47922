/*
 * Checks the light asset and its icon directly, without the property page. The tests make lights
 * through the fixture's create command, change them through the asset's setters or its property
 * table, and compare the stored attenuation and cone fields with values worked out by hand. Two
 * tests send a light through saved text and back, one of them after rewriting that text into an
 * older form. The rest cover the icon: its distance, type, visibility and colour, and how it
 * answers selection and appearance callbacks meant for one light among several.
 */
#include <basics/QbTaskRegistrar.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSwitch.h>

#include <cmath>
#include <numbers>
#include <string>

#include "AssetRoundTrip.h"
#include "LightFixture.h"

namespace {

// A right angle in radians: the upper limit of both cone angles, and the quarter turn used in the
// version 13 test.
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

using KxLightAssetTest = LightFixture;

TEST_F(KxLightAssetTest, LibraryValues) {
    QbTaskRegistrar tasks;
    EXPECT_TRUE(tasks.isMember(QbString("FuncRegisterKxLightAssetDll")));
    EXPECT_TRUE(tasks.isMember(QbString("FuncKxLightAssetForceInitOfTypeID")));
    const KxElementType type = KxLightAsset::getClassTypeId();
    EXPECT_EQ(type.getName(), QbString("LightAsset"));
    EXPECT_TRUE(type.isDerivedFrom(KxAsset::getClassTypeId()));

    // A light built directly has its proto definition but no icon yet; the lights that come from
    // the create command do have one.
    auto* bare = new KxLightAsset(&meta);
    EXPECT_NE(bare->getProtoDef(), nullptr);
    EXPECT_EQ(bare->getIcon(), nullptr);
    EXPECT_EQ(bare->getDllName(), QbString("light"));
    EXPECT_EQ(bare->getTitleId(), 1u);
    EXPECT_EQ(bare->getDefaultName(), QbString("Light"));
    EXPECT_FALSE(bare->hasPlanarFeedback());
    EXPECT_EQ(bare->prefersCustomAppearance(), 1);
    // destroy comes before delete for assets a test owns itself, here and in the reading tests
    // below.
    bare->destroy();
    delete bare;

    KxCreateLightAssetCommand cmd(QbString("Create Light"), nullptr);
    // isOfType must accept the command's own name and the names of its bases, and refuse a sibling
    // create command.
    for (const char* name : {"KxCreateLightAssetCommand", "KxCreateAssetCommand", "KxCmd"})
        EXPECT_TRUE(cmd.isOfType(QbString(name))) << name;
    EXPECT_FALSE(cmd.isOfType(QbString("KxCreateTargetAssetCommand")));
}

TEST_F(KxLightAssetTest, NewLightHasTheStartingParameters) {
    KxLightAsset* light = created();
    ASSERT_NE(light, nullptr);
    // This is 200 page units at 72 to the unit. Falloff 0 is purely linear, so the linear term
    // below is 1 / 2.7777777 = 0.36, beside the constant term's minimum of 0.001.
    EXPECT_FLOAT_EQ(light->getDistance(), 2.7777777f);
    EXPECT_TRUE(attenuation(light).equals(SbVec3f(0.001f, 0.36f, 0), 1e-12f))
        << attenuation(light)[1];
    // Angle is the full cone in degrees and beamWidth half of it in radians: 30 gives 15 degrees,
    // or 0.2617994. Softness 50 widens the cut-off by half of that, to 22.5 degrees, or 0.3926991.
    EXPECT_NEAR(field(light, "beamWidth"), 0.2617994f, 1e-6);
    EXPECT_NEAR(field(light, "cutOffAngle"), 0.3926991f, 1e-6);
    EXPECT_EQ(light->getAngle(), 30);
    EXPECT_EQ(light->getSoftness(), 50);
    EXPECT_FLOAT_EQ(light->getFalloff(), 0);
    ASSERT_NE(light->getIcon(), nullptr);
    EXPECT_FLOAT_EQ(light->getIcon()->getDistance(), 2.7777777f);
    EXPECT_FALSE(light->getTransform()->center.isDefault());

    // A point light has no direction to set; the other kinds do.
    EXPECT_EQ(light->getType(), KxLightAsset::POINT_LIGHT);
    EXPECT_EQ(light->okToSet(KxAsset::ATTR_ORIENTATION), 0);
    EXPECT_EQ(light->okToSet(KxAsset::ATTR_POSITION), 1);
    EXPECT_EQ(light->okToSet(KxAsset::ATTR_COLOR), 1);
    EXPECT_EQ(light->okToSet(KxAsset::ATTR_VISIBILITY), 1);
    EXPECT_EQ(light->okToChange(KxAsset::ATTR_SIZE), 0);
    light->setType(KxLightAsset::DIRECTIONAL_LIGHT);
    EXPECT_EQ(light->okToSet(KxAsset::ATTR_ORIENTATION), 1);
    // The icon knows two kinds only: 0 for a point light and 1 for the others, so a directional
    // light also gives 1.
    EXPECT_EQ(light->getIcon()->getType(), 1);
    light->setType(KxLightAsset::POINT_LIGHT);
    EXPECT_EQ(light->okToSet(KxAsset::ATTR_ORIENTATION), 0);
    EXPECT_EQ(light->getIcon()->getType(), 0);
}

TEST_F(KxLightAssetTest, FalloffAndConeFormulas) {
    KxLightAsset* light = created();
    ASSERT_NE(light, nullptr);
    // The expected terms depend on the distance, so it is read from the light instead of being
    // written out again.
    const float d = light->getDistance();
    struct Case {
        float falloff;
        SbVec3f terms;
        float readBack;
    };
    // The constant term never drops below 0.001, so a falloff just under 0
    // reads back as 0.
    for (const Case& c :
         {Case{-1, {1, 0, 0}, -1}, Case{0, {0.001f, 1 / d, 0}, 0},
          Case{1, {0.001f, 0, 1 / (d * d)}, 1}, Case{-0.0005f, {0.001f, 0.9995f / d, 0}, 0},
          Case{-0.5f, {0.5f, 0.5f / d, 0}, -0.5f}}) {
        light->setFalloff(c.falloff);
        EXPECT_TRUE(attenuation(light).equals(c.terms, 1e-12f)) << c.falloff;
        EXPECT_NEAR(light->getFalloff(), c.readBack, 1e-6) << c.falloff;
    }
    // A new distance keeps the falloff.
    light->setFalloff(1);
    // At full quadratic falloff the term has to be recomputed as 1 / (4 * 4), or the falloff would
    // no longer read back as 1.
    light->setDistance(4);
    EXPECT_NEAR(light->getFalloff(), 1, 1e-6);
    EXPECT_FLOAT_EQ(attenuation(light)[2], 1.0f / 16);
    EXPECT_FLOAT_EQ(light->getIcon()->getDistance(), 4);

    struct Cone {
        int angle, softness;
        float beam, cutOff;
    };
    // The beam is half the angle, and the cut-off is the beam times 1 + softness / 100, both kept
    // between 0.001 and a right angle. For 60 and 20 that is 30 and 36 degrees. For 180 and 100
    // the cut-off would be 180 degrees and stops at 90, while angle 0 lifts both to 0.001.
    for (const Cone& c :
         {Cone{0, 50, 0.001f, 0.001f}, Cone{180, 100, kHalfPi, kHalfPi},
          Cone{90, 0, kHalfPi / 2, kHalfPi / 2}, Cone{60, 20, 0.5235988f, 0.6283185f}}) {
        light->setAngle(c.angle);
        light->setSoftness(c.softness);
        EXPECT_NEAR(field(light, "beamWidth"), c.beam, 1e-6) << c.angle << " " << c.softness;
        EXPECT_NEAR(field(light, "cutOffAngle"), c.cutOff, 1e-6) << c.angle << " " << c.softness;
    }
}

// Angle and softness come back from the cone; a cone clamped at the right
// angle reads back with less softness than was typed.
TEST_F(KxLightAssetTest, ReadingRederivesAngleAndSoftnessAndNeverWritesTheIcon) {
    struct Case {
        int angle, softness, readAngle, readSoftness;
    };
    // Softness reads back as cut-off over beam, less one. For 120 and 100 the beam is 60 degrees
    // and the cut-off is held at 90 instead of 120, so 90 / 60 gives 50. For 180 both are 90
    // degrees and the softness is 0.
    for (const Case& c : {Case{30, 50, 30, 50}, Case{180, 100, 180, 0}, Case{120, 100, 120, 50}}) {
        KxLightAsset* light = created();
        ASSERT_NE(light, nullptr);
        light->setType(KxLightAsset::SPOT_LIGHT);
        light->setAngle(c.angle);
        light->setSoftness(c.softness);
        light->setColor(SbColor(1, 0, 0));
        AssetRoundTrip saved;
        saved.save(light, &meta);
        // The icon is only a display aid, so neither its node nor its field may show up in the
        // saved scene.
        for (const char* absent : {"KxLightIcon", "icon "})
            EXPECT_EQ(saved.scene.find(absent), std::string::npos) << absent << "\n" << saved.scene;
        auto* again = dynamic_cast<KxLightAsset*>(saved.read());
        ASSERT_NE(again, nullptr) << saved.scene;
        EXPECT_EQ(again->getAngle(), c.readAngle) << c.angle;
        EXPECT_EQ(again->getSoftness(), c.readSoftness) << c.softness;
        EXPECT_EQ(again->getType(), KxLightAsset::SPOT_LIGHT);
        // As nothing about the icon was saved, its type and its red colour must have been derived
        // again from the light that was read.
        ASSERT_NE(again->getIcon(), nullptr);
        EXPECT_EQ(again->getIcon()->getType(), 1);
        EXPECT_TRUE(again->getIcon()->getMaterial()->diffuseColor.getValue().equals(
            SbColor(1, 0, 0), 1e-12f));
        auto* icons =
            static_cast<SoMFNode*>(KxElement::findFieldByName(QbString("icon"), again->getProto()));
        // Exactly one icon in the field: reading must neither leave it empty nor add a second one
        // beside the asset's own.
        ASSERT_EQ(icons->getNum(), 1);
        EXPECT_EQ((*icons)[0], again->getIcon());
        again->destroy();
        delete again;
    }
}

// A file of version 13 kept the light at "location" along the asset's Z
// axis; it becomes the asset's origin and the light's distance.
TEST_F(KxLightAssetTest, Version13LocationBecomesOriginAndDistance) {
    struct Case {
        SbVec3f translation;
        SbRotation rotation;
        float z;
        SbVec3f origin;
    };
    const SbRotation quarter(SbVec3f(0, 1, 0), kHalfPi);
    // The location is turned by the asset's rotation before it is added. A quarter turn about Y
    // takes Z to X, so 2 along Z moves (1, 2, 0) to (3, 2, 0). The distance becomes the same 2.
    for (const Case& c : {Case{{0, 0, 0}, SbRotation::identity(), 3, {0, 0, 3}},
                          Case{{1, 2, 0}, quarter, 2, {3, 2, 0}}}) {
        KxLightAsset* light = created();
        ASSERT_NE(light, nullptr);
        light->getTransform()->translation.setValue(c.translation);
        light->getTransform()->rotation.setValue(c.rotation);
        AssetRoundTrip saved;
        saved.save(light, &meta);
        // The old definition with its "location" field, and the light's value.
        std::string& scene = saved.scene;
        // The search text is 13 characters long, so def + 13 is just past the bracket and the new
        // field comes first in the interface.
        const size_t def = scene.find("PROTO Light [");
        ASSERT_NE(def, std::string::npos) << scene;
        scene.insert(def + 13, "\n  exposedField SFVec3f location 0 0 0");
        // Searched only after the first insertion, which shifts the text behind it, and from past
        // the definition's header. The 8 added below is the length of this search text, so the
        // value lands inside the braces.
        const size_t use = scene.find(" Light {", def + 13);
        ASSERT_NE(use, std::string::npos) << scene;
        char value[64];
        std::snprintf(value, sizeof value, "\n location 0 0 %g", c.z);
        scene.insert(use + 8, value);

        SoInput in;
        // The input reads the string's own memory, so scene must stay alive and unchanged until
        // readAll is done.
        in.setBuffer(scene.data(), scene.size());
        ZvFileContext context;
        SoNodeList nodes;
        ASSERT_EQ(ZvDB::readAll(&in, &context, nodes), 1) << scene;
        auto* root = new ZvGroup;
        // This reference keeps the nodes that were read alive while the asset is built from them;
        // the unref at the end of the loop lets them go.
        root->ref();
        for (int i = 0; i < nodes.getLength(); ++i) root->addChild(static_cast<ZvNode*>(nodes[i]));
        KxElementIdMap map{KxHashOnUint32_t()};
        int success = 0;
        // Records before version 16 have no default-name index after the
        // element number.
        std::string record(static_cast<const char*>(QbCharString(saved.record)));
        // The spaces on both sides keep a number such as 7 from matching inside 17.
        const std::string number = " " + std::to_string(light->getId()->getIdNum()) + " ";
        const size_t at = record.find(number);
        ASSERT_NE(at, std::string::npos) << record;
        // Finds the token after the element number and erases it up to the next blank, so that a
        // record with 7 2 keeps only the 7.
        const size_t index = record.find_first_not_of(' ', at + number.size());
        record.erase(index, record.find_first_of(" \n\t", index) - index);
        QbString text(record.c_str());
        auto* again = dynamic_cast<KxLightAsset*>(
            KxElement::createAndReadInstance(text, map, success, nullptr, root, 13));
        ASSERT_NE(again, nullptr) << scene;
        EXPECT_FLOAT_EQ(again->getDistance(), c.z);
        EXPECT_TRUE(again->getTransform()->translation.getValue().equals(c.origin, 1e-10f))
            << again->getTransform()->translation.getValue()[0] << " "
            << again->getTransform()->translation.getValue()[2];
        // The asset that was read must use the present definition, not the older one found in the
        // file.
        EXPECT_EQ(KxElement::findFieldByName(QbString("location"), again->getProto()), nullptr);
        again->destroy();
        delete again;
        root->unref();
    }
}

TEST_F(KxLightAssetTest, IconDistanceTypeAndVisibility) {
    // Node classes have to be initialised before the first instance is made, and no light has been
    // created here to do it.
    KxLightIcon::initClass();
    auto* icon = new KxLightIcon;
    icon->ref();
    EXPECT_FLOAT_EQ(icon->getDistance(), 0.5f);
    // The offset and the icon's own translation are opposite: the icon is moved back along Z by
    // the distance it reports.
    EXPECT_TRUE(icon->getLightOffset().equals(SbVec3f(0, 0, 0.5f), 1e-12f));
    EXPECT_TRUE(icon->translation.getValue().equals(SbVec3f(0, 0, -0.5f), 1e-12f));
    icon->setType(2);
    EXPECT_EQ(icon->getType(), 1);

    // The arrow follows the type while it shows: one of the two, never both.
    icon->showArrow();
    for (int type : {0, 1, 0}) {
        icon->setType(type);
        // Choice 0 shows a switch's first child, so it tells which of the two shapes is visible.
        const bool arrow = icon->getArrowSwitch()->whichChoice.getValue() == 0;
        const bool circle = icon->getCircleSwitch()->whichChoice.getValue() == 0;
        EXPECT_NE(arrow, circle) << type;
        EXPECT_EQ(arrow, type != 0);
    }

    // Hiding and showing must not lose state, so distance, colour and the last type from the loop,
    // 0, are checked afterwards. The emissive colour is 0.7 of the colour set.
    icon->setDistance(3);
    icon->setColor(SbColor(0, 1, 0));
    icon->hide();
    EXPECT_FALSE(icon->isShown());
    icon->show();
    EXPECT_TRUE(icon->isShown());
    EXPECT_EQ(icon->getType(), 0);
    EXPECT_FLOAT_EQ(icon->getDistance(), 3);
    EXPECT_TRUE(icon->getMaterial()->emissiveColor.getValue().equals(SbColor(0, 0.7f, 0), 1e-12f));
    icon->unref();
}

// Every light of a document hears every selection change: each icon must
// answer for its own light only and keep a single arrow under its switch.
TEST_F(KxLightAssetTest, SelectionShowsOneArrowOnTheSelectedLightOnly) {
    KxLightAsset* spot = created();
    KxLightAsset* point = created();
    ASSERT_NE(spot, nullptr);
    ASSERT_NE(point, nullptr);
    spot->setType(KxLightAsset::SPOT_LIGHT);
    KxLightIcon* spotIcon = spot->getIcon();
    KxLightIcon* pointIcon = point->getIcon();
    auto children = [](ZvSwitch* sw) { return sw->getNumChildren(); };

    // Several rounds, because a child left behind at a deselection would only show as a growing
    // count.
    for (int round = 0; round < 3; ++round) {
        select({spot});
        EXPECT_TRUE(spotIcon->arrowIsShowing());
        EXPECT_EQ(children(spotIcon->getArrowSwitch()), 1);
        // A spot light uses the arrow switch and a point light the circle switch; the one not in
        // use must hold no child at all, not just a hidden one.
        EXPECT_EQ(children(spotIcon->getCircleSwitch()), 0);
        EXPECT_FALSE(pointIcon->arrowIsShowing());
        // Shown again without a change between: still one arrow.
        spotIcon->showArrow();
        EXPECT_EQ(children(spotIcon->getArrowSwitch()), 1);

        select({point});
        EXPECT_FALSE(spotIcon->arrowIsShowing());
        EXPECT_EQ(children(spotIcon->getArrowSwitch()), 0);
        EXPECT_TRUE(pointIcon->arrowIsShowing());
        EXPECT_EQ(children(pointIcon->getCircleSwitch()), 1);
        EXPECT_EQ(children(pointIcon->getArrowSwitch()), 0);
    }
    // With both selected, each icon shows its own shape, and an empty selection clears both.
    select({spot, point});
    EXPECT_EQ(children(spotIcon->getArrowSwitch()), 1);
    EXPECT_EQ(children(pointIcon->getCircleSwitch()), 1);
    select({});
    EXPECT_FALSE(spotIcon->arrowIsShowing());
    EXPECT_FALSE(pointIcon->arrowIsShowing());
}

TEST_F(KxLightAssetTest, IconColourFollowsAnnouncedAppearanceChangesOfItsOwnLight) {
    KxLightAsset* a = created();
    KxLightAsset* b = created();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The appearance inspector writes the field directly, then announces.
    a->getPropertyTable().setValue(QbString("diffuseColor"), SbColor(0, 0, 1));
    // This change is written but not announced, so b's icon must stay white even though a's
    // announcement goes out below.
    b->getPropertyTable().setValue(QbString("diffuseColor"), SbColor(0, 1, 0));
    assets.invokeAppearanceChangedCallbacks(a);
    EXPECT_TRUE(
        a->getIcon()->getMaterial()->diffuseColor.getValue().equals(SbColor(0, 0, 1), 1e-12f));
    EXPECT_TRUE(
        b->getIcon()->getMaterial()->diffuseColor.getValue().equals(SbColor(1, 1, 1), 1e-12f));
    // Visibility 1 shows the icon, every other value hides it.
    for (int v : {2, 1, 0}) {
        a->setVisibility(v);
        EXPECT_EQ(a->getIcon()->isShown(), v == 1) << v;
    }
}

}  // namespace
