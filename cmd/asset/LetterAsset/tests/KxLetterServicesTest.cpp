/*
 * Checks a text asset from the outside: what start-up sets up, which attributes the text accepts,
 * how it answers for its characters, and how commands and typing change it. The query tests take a
 * text from the fixture, fill it with type() and compare answers before and after a change. The
 * command tests create the text through a command instead, so that undo, redo and a new selection
 * act on it. The suicide flag is static and new texts read the defaults, so a test that switches
 * one of these by hand switches it back.
 */
#include <basics/QbTaskRegistrar.h>
#include <imageload/YpImage.h>
#include <scenecore/ZvTransform.h>
#include <selection/KxSetSelectionCmd.h>
#include <selection/KxSubSelectCmd.h>

#include <cmath>
#include <string>
#include <vector>

#include "LetterTextFixture.h"

namespace {

using KxLetterServicesTest = LetterTextTest;

TEST_F(KxLetterServicesTest, StartUpGivesNewTextTheFactoryDefaults) {
    QbTaskRegistrar tasks;
    // Membership is checked before anything runs, so a missing registration is reported by name
    // rather than showing up later as a wrong default.
    for (const char* name : {"FuncRegisterKxLetterAssetDll", "FuncSetKxLetterAssetDefaults",
                             "FuncKxLetterAssetForceInitOfTypeID"})
        EXPECT_TRUE(tasks.isMember(QbString(name))) << name;
    tasks.runTasks(QB_TASK_STARTUP);
    KxAppDefaultMgr* d = defaults();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getFloatValue(QbString("Type Font Size")), 36.0);
    EXPECT_EQ(d->getIntValue(QbString("Type Outline Precision")), 90);
    EXPECT_EQ(d->getIntValue(QbString("Type Alignment")), 0);
    EXPECT_TRUE(KxTypingServices::Slot::make(&meta) != nullptr);

    auto* t = new KxLetterAsset(&meta);
    t->genVrml();
    loose.push_back(t);
    const KxTypeFormat& f = t->getInsertionFormat();
    // The stored size 36.0 comes out as 0.36, a factor of 100, while the thickness is 5 divided by
    // that same 36, about 0.139.
    EXPECT_FLOAT_EQ(f.getFontSize(), 0.36f);
    EXPECT_FLOAT_EQ(f.getThickness(), 5.0f / 36.0f);
    EXPECT_TRUE(f.usingAutoKerning());
    EXPECT_TRUE(f.usingAutoLeading());
    EXPECT_EQ(t->getAlignment(), KxLetterAsset::AlignLeft);
    EXPECT_FALSE(t->hasPlanarFeedback());
    // The face really used goes back into the defaults.
    EXPECT_EQ(d->getValue(QbString("Type Font")), f.getOutlineInfo().getFont());
    // Records and creation by name use the name without its prefix.
    KxElement* made = KxElementType::fromName(QbString("LetterAsset")).createInstance(&meta);
    EXPECT_NE(dynamic_cast<KxLetterAsset*>(made), nullptr);
    // The instance made by name belongs to the caller, so it is deleted here, unlike the text
    // above, which went into the loose list.
    delete made;
}

TEST_F(KxLetterServicesTest, MaterialsAlwaysTextureOnlyWhenTextured) {
    KxLetterAsset* empty = text();
    using A = KxAsset::Attributes;
    // Attributes are passed as plain numbers cast to the enum. These five are accepted even with
    // no characters; 1 is refused here but accepted below once "ab" is typed, while 9 waits for a
    // texture.
    for (int a : {0, 4, 5, 6, 7}) EXPECT_EQ(empty->okToSet(A(a)), 1) << a;
    for (int a : {9, 10, 11, 24, 12, 13, 1}) EXPECT_EQ(empty->okToSet(A(a)), 0) << a;
    KxLetterAsset* t = text();
    type(t, "ab");
    EXPECT_EQ(t->okToSet(A(1)), 1);
    EXPECT_EQ(t->okToSet(A(12)), 0);
    EXPECT_EQ(t->okToSet(A(9)), 0);
    EXPECT_EQ(t->hasTexture(), 0);
    // One textured character opens the texture attributes for the text.
    const std::string path = scratch.file("letter.png");
    // Four by four pixels with four RGBA channels make 64 bytes, each set to 90.
    std::vector<unsigned char> pixels(4 * 4 * 4, 90);
    YpImage image(YpRenderBottomUp, pixels.data(), 4, 4, YpRGBA, 1);
    ASSERT_EQ(image.writeImage(path), YpSuccess);
    ASSERT_EQ(t->getChar(1)->setUrl(QbString(path.c_str()), nullptr), 1);
    EXPECT_EQ(t->hasTexture(), 1);
    for (int a : {9, 10, 11, 24}) EXPECT_EQ(t->okToSet(A(a)), 1) << a;
}

TEST_F(KxLetterServicesTest, TextureCoordinatesAndScaleStayOnTheText) {
    KxLetterAsset* t = text();
    type(t, "ab\rc");
    const SbBox3f box = t->getBoundingBox(-1);
    SbVec3f point;
    // The middle of texture space lands on the centre of the whole text's box in x and y, but on
    // its front in z, hence getMax() for the last component.
    EXPECT_TRUE(t->getCoordFromTexCoord(SbVec2f(0.5f, 0.5f), point));
    EXPECT_FLOAT_EQ(point[0], box.getCenter()[0]);
    EXPECT_FLOAT_EQ(point[1], box.getCenter()[1]);
    EXPECT_FLOAT_EQ(point[2], box.getMax()[2]);

    // Both values are copied before the scale is pushed, so they still hold the old state. The
    // factor 2 must land on the text's own scale transform and leave the character's translation
    // alone.
    const SbVec3f before = t->getChar(1)->getTransform()->translation.getValue();
    const SbVec3f scale = t->getScaleTransform()->scale.getValue();
    t->pushScaleToLeaves(SbVec3f(2, 2, 2));
    EXPECT_EQ(t->getScaleTransform()->scale.getValue(), scale * 2);
    EXPECT_EQ(t->getChar(1)->getTransform()->translation.getValue(), before);
}

TEST_F(KxLetterServicesTest, QuestionsAboutTheCharacters) {
    KxLetterAsset* t = text();
    EXPECT_FALSE(t->hasClientSideFonts());
    // An empty text answers for the characters it would make.
    defaults()->setValue(QbString("Type Vrml Text"), 1L);
    EXPECT_TRUE(text()->hasClientSideFonts());
    // Reset before typing, so that the characters added to t below are made with the default off.
    defaults()->setValue(QbString("Type Vrml Text"), 0L);
    EXPECT_EQ(t->getApproxPolygons(), 0);
    type(t, "ab");
    EXPECT_GT(t->getApproxPolygons(), 0);
    EXPECT_FALSE(t->hasNonVrmlCharacters());
    EXPECT_FALSE(t->hasThickCharacters());
    EXPECT_FALSE(t->hasGradientColors());
    struct Case {
        const char* style;
        const char* script;
        bool nonVrml;
    };
    for (const Case& c : {Case{"Bold Italic", "Western", false}, Case{"Narrow", "Western", true},
                          Case{"Regular", "Greek", true}}) {
        // f is a separate copy, so nothing reaches the character until setFormat. The cases run in
        // turn on one character, and each sets both style and script, so the earlier case leaves
        // neither behind. Narrow alone or Greek alone is enough for a true answer.
        KxTypeFormat f = t->getChar(1)->getFormat();
        f.setFontAttribs(f.getFont(), QbString(c.style), QbString(c.script));
        t->getChar(1)->setFormat(f, true);
        EXPECT_EQ(t->hasNonVrmlCharacters(), c.nonVrml) << c.style << " " << c.script;
    }
}

TEST_F(KxLetterServicesTest, CreatingEditsAndAnEmptyTextLeftAloneGoes) {
    KxTestLeaf* other = leaf();
    auto* create = new KxCreateLetterAssetCommand(QbString(), &meta);
    EXPECT_TRUE(create->isOfType(QbString("KxCreateLetterAssetCommand")));
    EXPECT_TRUE(create->isOfType(KxCreateAssetCommand::doGetType()));
    // The unknown name must be refused, otherwise the two positive answers above would prove
    // nothing.
    EXPECT_FALSE(create->isOfType(QbString("KxNoSuchCommand")));
    ASSERT_EQ(run(create), QbCmd::Executed);
    auto* t = dynamic_cast<KxLetterAsset*>(create->getAsset());
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(subSelection.elementIsSubSelected(t));
    EXPECT_FALSE(t->getTransform()->center.isDefault());
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(redo(), QbCmd::Executed);
    // Redo must bring back the same object, not a new one, because the rest of the test keeps
    // using t.
    EXPECT_EQ(create->getAsset(), t);

    // Undoing does not remove it; selecting elsewhere does, as a command.
    auto* pick = new KxSetSelectionCmd(QbString(), &meta);
    pick->setSelection(other);
    ASSERT_EQ(run(pick), QbCmd::Executed);
    // The removed text must stay alive, since its id is still read here. A single undo of the
    // selection then brings it back under that id.
    EXPECT_EQ(assets.findAsset(t->getId()), nullptr);
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(assets.findAsset(t->getId()), t);
}

TEST_F(KxLetterServicesTest, AnEmptyTextStaysWhileTheFlagIsCleared) {
    KxTestLeaf* other = leaf();
    auto* create = new KxCreateLetterAssetCommand(QbString(), &meta);
    ASSERT_EQ(run(create), QbCmd::Executed);
    auto* t = dynamic_cast<KxLetterAsset*>(create->getAsset());
    // The flag has to be cleared before the selection command runs, as that is when an empty text
    // would be removed. It is set again before the check because it is shared by the whole class.
    KxLetterAsset::setSuicideFlag(false);
    auto* pick = new KxSetSelectionCmd(QbString(), &meta);
    pick->setSelection(other);
    ASSERT_EQ(run(pick), QbCmd::Executed);
    KxLetterAsset::setSuicideFlag(true);
    EXPECT_EQ(assets.findAsset(t->getId()), t);
}

TEST_F(KxLetterServicesTest, TypingGoesToTheTextBeingEdited) {
    FuncRegisterKxLetterAssetDll();
    std::unique_ptr<KxTypingServices> typing = KxTypingServices::Slot::make(&meta);
    ASSERT_NE(typing, nullptr);
    // With no text being edited, both calls must report failure. The same begin() succeeds once
    // the create command has run.
    EXPECT_FALSE(typing->begin(10, 10));
    EXPECT_FALSE(typing->type('a'));
    auto* create = new KxCreateLetterAssetCommand(QbString(), &meta);
    ASSERT_EQ(run(create), QbCmd::Executed);
    auto* t = dynamic_cast<KxLetterAsset*>(create->getAsset());
    EXPECT_TRUE(typing->begin(10, 10));
    EXPECT_TRUE(typing->type('h'));
    EXPECT_TRUE(typing->type('i'));
    // Code 7 is a control character and is refused, and '!' comes after end(). Only 'h' and 'i'
    // count, which gives the 2 below.
    EXPECT_FALSE(typing->type(7));
    typing->end();
    EXPECT_FALSE(typing->type('!'));
    EXPECT_EQ(t->getNumChars(), 2);
    // Empties the static slot, so the service registered at the top of this test does not carry
    // over.
    KxTypingServices::Slot::set(nullptr);
}

}  // namespace
