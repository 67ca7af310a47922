/*
 * Checks how an appearance is read from assets, effects, groups, texts and scene nodes, and how it
 * is written back directly or through undoable commands. The fixture gives test assets a property
 * table backed by fields it owns, so a test can set a look, apply another and read the result from
 * the same table. Reading returns the number of elements merged or a negative code, and marks each
 * field as valid, mixed or changeable. The command tests rely on a document with an undo history,
 * where a further undo that does not report Unexecuted shows that nothing more was recorded.
 */
#include <assetkit/KxAISetAppearanceCmd.h>
#include <assetkit/KxAppearance.h>
#include <assetkit/KxArchive.h>
#include <cmdtestsupport/KxCmdTestDoc.h>
#include <framework/KxLetterAssetServices.h>
#include <gtest/gtest.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoSFColor.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvMaterial.h>

#include <deque>
#include <memory>
#include <vector>

namespace {

using A = KxAppearance;
using List = QbLinkedListOf<KxSelectableElement*>;

// The material fields an asset exposes in its property table.
struct LookFields {
    // The property tables are given the addresses of these fields, so an instance must not move
    // once it is registered.
    SoSFColor diffuse;
    SoSFColor specular;
    SoSFFloat shininess;
    SoMFString url;
};

// A group that answers like a text: its "selection" picks the children.
class FakeText : public KxTestGroup, public KxLetterAssetServices {
public:
    using KxTestGroup::KxTestGroup;
    bool hasClientSideFonts() const override { return false; }
    // The range is half open: start 3 and end 6 select the children 3, 4 and 5.
    void getSelectedRange(long& s, long& e) const override {
        s = start;
        e = end;
    }
    long start = 0;
    long end = 0;
};

// An effect the appearance inspector serves, with its own look fields.
class LookEffect : public KxTestEffect {
public:
    // Its table points at its own members, so a value read from the effect can differ from that of
    // the asset it acts on.
    LookEffect(KxMetaMgr* meta, bool instant) : KxTestEffect(meta, 1), instantaneous(instant) {
        diffuse.setValue(SbColor(0, 0, 1));
        getPropertyTable().addEntry(QbString("diffuseColor"), &diffuse);
        getPropertyTable().addEntry(QbString("url"), &url);
    }
    int usesAppearanceInspector() const override { return 1; }
    int isInstantaneous() const override { return instantaneous ? 1 : 0; }
    SoSFColor diffuse;
    SoMFString url;
    bool instantaneous;
};

class KxAppearanceApplyTest : public KxCmdTestDoc {
protected:
    template <class Asset>
    Asset* withLook(Asset* asset, const SbColor& diffuse, bool withUrl = false) {
        // The reference stays valid while further looks are added, because a deque does not move
        // its elements when it grows at the end.
        LookFields& f = fields.emplace_back();
        f.diffuse.setValue(diffuse);
        f.specular.setValue(SbColor(0.5f, 0.5f, 0.5f));
        f.shininess.setValue(0.2f);
        KxPropertyTable& table = asset->getPropertyTable();
        table.addEntry(QbString("diffuseColor"), &f.diffuse);
        table.addEntry(QbString("specularColor"), &f.specular);
        table.addEntry(QbString("shininess"), &f.shininess);
        // An asset that already has a url entry keeps its own, so the texture tests work on the
        // real field of the asset.
        if (withUrl && table.getField(QbString("url")) == nullptr)
            table.addEntry(QbString("url"), &f.url);
        return asset;
    }
    KxTestLeaf* lookLeaf(const SbColor& diffuse) { return withLook(leaf(), diffuse); }
    // Reads through the table, the same way the code under test does, and not from the fixture's
    // field.
    static SbColor diffuseOf(KxAsset* asset) {
        SbColor c;
        asset->getPropertyTable().getValue(QbString("diffuseColor"), c);
        return c;
    }
    static A red() {
        A a;
        a.setDiffuseColor(SbColor(1, 0, 0));
        return a;
    }

    // Must not become a vector: growing it would move the fields and leave the tables with stale
    // addresses.
    std::deque<LookFields> fields;
};

TEST_F(KxAppearanceApplyTest, MergingASelection) {
    // Assets and effects do not mix.
    KxTestLeaf* box = lookLeaf(SbColor(1, 0, 0));
    KxTestEffect* fx = effect(box);
    List mixed;
    mixed.append(box);
    mixed.append(fx);
    A a;
    // A mixture is refused as a whole with -2 and leaves no valid field; a null element gives -1.
    EXPECT_EQ(a.setAppearance(mixed), -2);
    EXPECT_EQ(a.getValidFlags(), 0u);
    EXPECT_EQ(a.setAppearance(static_cast<const KxSelectableElement*>(nullptr)), -1);

    // Differing diffuse colours are mixed; an equal specular stays known;
    // a field one element lacks is absent.
    KxTestLeaf* green = lookLeaf(SbColor(0, 1, 0));
    KxTestLeaf* bare = leaf();
    List two;
    two.append(box);
    two.append(green);
    EXPECT_EQ(a.setAppearance(two), 2);
    EXPECT_NE(a.getValidFlags() & A::DiffuseColorSet, 0u);
    EXPECT_NE(a.getTrivalueFlags() & A::DiffuseColorSet, 0u);
    // A mixed colour is still valid, but its value reads as black and not as one of the two
    // inputs.
    EXPECT_TRUE(a.getDiffuseColor() == SbColor(0, 0, 0));
    EXPECT_EQ(a.getTrivalueFlags() & A::SpecularColorSet, 0u);
    EXPECT_TRUE(a.getSpecularColor() == SbColor(0.5f, 0.5f, 0.5f));
    // A mixed field stays mixed through the archive.
    KxArchive out;
    // The same method writes and reads; the archive built from bytes is the reading one.
    a.serialize(out);
    KxArchive in(out.getBytes());
    A loaded;
    ASSERT_TRUE(loaded.serialize(in));
    EXPECT_NE(loaded.getTrivalueFlags() & A::DiffuseColorSet, 0u);
    two.append(bare);
    // The bare leaf counts as a third element, but as it has no diffuse colour the field drops out
    // for the whole selection.
    EXPECT_EQ(a.setAppearance(two), 3);
    EXPECT_EQ(a.getValidFlags() & A::DiffuseColorSet, 0u);
}

TEST_F(KxAppearanceApplyTest, UrlsThatDifferOnlyInCaseAreOneTexture) {
    KxTestUrlAsset* first = withLook(urlAsset(), SbColor(1, 1, 1), true);
    KxTestUrlAsset* second = withLook(urlAsset(), SbColor(1, 1, 1), true);
    first->getPropertyTable().set1Value(QbString("url"), 0, SbString("file:///tmp/Wood.PNG"));
    second->getPropertyTable().set1Value(QbString("url"), 0, SbString("file:///tmp/wood.png"));
    List both;
    both.append(first);
    both.append(second);
    A a;
    ASSERT_EQ(a.setAppearance(both), 2);
    EXPECT_NE(a.getValidFlags() & A::UrlSet, 0u);
    EXPECT_EQ(a.getTrivalueFlags() & A::UrlSet, 0u);
    // A different file name makes the field mixed, which shows that the equality above came from
    // ignoring case and not from skipping the url.
    second->getPropertyTable().set1Value(QbString("url"), 0, SbString("file:///tmp/stone.png"));
    ASSERT_EQ(a.setAppearance(both), 2);
    EXPECT_NE(a.getTrivalueFlags() & A::UrlSet, 0u);
}

TEST_F(KxAppearanceApplyTest, GroupsAreWalkedToTheirLeaves) {
    KxTestLeaf* a1 = lookLeaf(SbColor(1, 0, 0));
    KxTestLeaf* a2 = lookLeaf(SbColor(1, 0, 0));
    KxTestLeaf* a3 = lookLeaf(SbColor(1, 0, 0));
    KxBasicGroupAsset* inner = group({a2, a3});
    KxBasicGroupAsset* outer = group({a1, inner});
    A a;
    // Only leaves are counted: a1 plus the two in the inner group make 3, and the groups
    // themselves add nothing.
    EXPECT_EQ(a.setAppearance(outer), 3);
    EXPECT_TRUE(a.getDiffuseColor() == SbColor(1, 0, 0));
    EXPECT_EQ(a.setAppearance(group({})), 0);
}

TEST_F(KxAppearanceApplyTest, AmbientIntensityFromAToolkitMaterial) {
    // The first case expects 0.2 / 0.8 = 0.25, the ratio of the red channel, and not the 0.5 of
    // green and blue. In the second, 0.5 / 0.2 = 2.5 is cut to 1. A black diffuse colour gives 0
    // instead of a division by zero.
    struct Case {
        SbColor ambient, diffuse;
        float intensity;
    } cases[] = {
        {SbColor(0.2f, 0.2f, 0.2f), SbColor(0.8f, 0.4f, 0.4f), 0.25f},
        // A dim diffuse colour never gives an intensity above 1.
        {SbColor(0.5f, 0.5f, 0.5f), SbColor(0.2f, 0.2f, 0.2f), 1.0f},
        {SbColor(0.5f, 0.5f, 0.5f), SbColor(0, 0, 0), 0.0f},
    };
    for (const Case& c : cases) {
        auto* from = new SoMaterial;
        // Scene nodes are reference counted from zero, so both are held here and freed by the
        // matching unref at the end of the loop.
        from->ref();
        auto* to = new ZvMaterial;
        to->ref();
        from->ambientColor.setValue(c.ambient);
        from->diffuseColor.setValue(c.diffuse);
        A::convertMaterial(from, to);
        EXPECT_FLOAT_EQ(to->ambientIntensity.getValue(), c.intensity);
        EXPECT_TRUE(to->diffuseColor.getValue() == c.diffuse);
        A read;
        read.setAppearance(*from);
        EXPECT_TRUE(read.getDiffuseColor() == c.diffuse);
        from->unref();
        to->unref();
    }
}

TEST_F(KxAppearanceApplyTest, ApplyingToThreeElementsIsOneUndoStep) {
    std::vector<KxTestLeaf*> boxes = {lookLeaf(SbColor(0, 0, 1)), lookLeaf(SbColor(0, 1, 0)),
                                      lookLeaf(SbColor(1, 1, 1))};
    List list;
    for (KxTestLeaf* b : boxes) list.append(b);
    // One call for the whole list has to record one command, not one for each element.
    red().applyCmd(&meta, list);
    for (KxTestLeaf* b : boxes) EXPECT_TRUE(diffuseOf(b) == SbColor(1, 0, 0));
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(diffuseOf(boxes[0]) == SbColor(0, 0, 1));
    EXPECT_TRUE(diffuseOf(boxes[1]) == SbColor(0, 1, 0));
    EXPECT_TRUE(diffuseOf(boxes[2]) == SbColor(1, 1, 1));
    // A second undo finds nothing, so the three changes were a single step.
    EXPECT_NE(undo(), QbCmd::Unexecuted);
    redo();
    for (KxTestLeaf* b : boxes) EXPECT_TRUE(diffuseOf(b) == SbColor(1, 0, 0));
    // A value with nothing changeable makes no command.
    A nothing;
    // Takes back the redone step first; otherwise the undo after the empty call would find that
    // older command.
    undo();
    nothing.applyCmd(&meta, list);
    EXPECT_NE(undo(), QbCmd::Unexecuted);
}

TEST_F(KxAppearanceApplyTest, CommandRecordsOnlyWhatItWrites) {
    KxTestLeaf* box = lookLeaf(SbColor(0, 0, 1));
    box->getPropertyTable().setValue(QbString("shininess"), 0.7);
    auto* cmd = new KxAISetAppearanceCmd(QbString());
    A look = red();
    cmd->setElement(*box);
    cmd->setAppearance(look);
    EXPECT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_TRUE(diffuseOf(box) == SbColor(1, 0, 0));
    // The old look holds just the field that was overwritten, not the specular colour or shininess
    // the element also has.
    EXPECT_EQ(cmd->getOldAppearance().getValidFlags(), A::DiffuseColorSet);
    // Changed behind the command's back: undo must restore the diffuse colour and leave this 0.4,
    // not bring back 0.7.
    box->getPropertyTable().setValue(QbString("shininess"), 0.4);
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(diffuseOf(box) == SbColor(0, 0, 1));
    float shininess = 0;
    box->getPropertyTable().getValue(QbString("shininess"), shininess);
    EXPECT_FLOAT_EQ(shininess, 0.4f);

    // A transparent command is run and not kept.
    auto* quiet = new KxAISetAppearanceCmd(QbString());
    quiet->setElement(*box);
    quiet->setAppearance(look);
    quiet->setCmdIsTransparent(true);
    EXPECT_EQ(run(quiet), QbCmd::ExecutedNoRecord);
    EXPECT_TRUE(diffuseOf(box) == SbColor(1, 0, 0));
    // The earlier command was already undone, so an undo that does something here would mean the
    // transparent one had been recorded.
    EXPECT_NE(undo(), QbCmd::Unexecuted);

    // Without an element the command fails.
    auto* none = new KxAISetAppearanceCmd(QbString());
    none->setAppearance(look);
    // No element was set, and the command must report that as a failure when run.
    EXPECT_EQ(run(none), QbCmd::Failed);
}

TEST_F(KxAppearanceApplyTest, TextRangeIsKeptForRedo) {
    auto* text = new FakeText(&meta);
    text->genVrml();
    std::vector<KxTestLeaf*> chars;
    for (int i = 0; i < 8; ++i) {
        chars.push_back(lookLeaf(SbColor(0, 0, 1)));
        // A new leaf already has a parent in the document and must leave it before it becomes a
        // character of the text.
        assets.findParent(chars.back()->getId())->remove(chars.back());
        text->append(chars.back());
    }
    assets.addAsset(text, 0, 1);
    text->start = 3;
    text->end = 6;
    auto* cmd = new KxAISetAppearanceCmd(QbString());
    A look = red();
    cmd->setElement(*text);
    cmd->setAppearance(look);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    // Lists the indices of the red characters, so a wrong range shows up at either end.
    auto changed = [&] {
        std::vector<int> idx;
        for (int i = 0; i < 8; ++i)
            if (diffuseOf(chars[i]) == SbColor(1, 0, 0)) idx.push_back(i);
        return idx;
    };
    EXPECT_EQ(changed(), (std::vector<int>{3, 4, 5}));
    undo();
    EXPECT_TRUE(changed().empty());
    // The selection moves before the redo; the command must use the range it stored on its first
    // run, not 0 to 2.
    text->start = 0;
    text->end = 2;
    redo();
    EXPECT_EQ(changed(), (std::vector<int>{3, 4, 5}));
    // An empty selection after the first character changes nothing.
    text->start = text->end = 4;
    auto* empty = new KxAISetAppearanceCmd(QbString());
    empty->setElement(*text);
    empty->setAppearance(look);
    // Start and end are both 4, so there is no character to change and the command fails.
    EXPECT_EQ(run(empty), QbCmd::Failed);
}

TEST_F(KxAppearanceApplyTest, GroupWhoseChildRefusesLeavesEverythingAsItWas) {
    KxTestLeaf* first = lookLeaf(SbColor(0, 0, 1));
    KxTestLeaf* second = lookLeaf(SbColor(0, 0, 1));
    KxBasicGroupAsset* both = group({first, second});
    // The second child cannot be found again by its command.
    second->setId(KxElementId());
    // The count is compared afterwards to show that no part of the failed command stays in the
    // history.
    const int before = static_cast<int>(cmds.getNumExecuted());
    auto* cmd = new KxAISetAppearanceCmd(QbString());
    A look = red();
    cmd->setElement(*both);
    cmd->setAppearance(look);
    EXPECT_EQ(run(cmd), QbCmd::Failed);
    // The first child could be changed on its own, so it must be back to blue, or never touched,
    // once the second one fails.
    EXPECT_TRUE(diffuseOf(first) == SbColor(0, 0, 1));
    EXPECT_EQ(static_cast<int>(cmds.getNumExecuted()), before);
    // The same holds for a transparent command.
    auto* quiet = new KxAISetAppearanceCmd(QbString());
    quiet->setElement(*both);
    quiet->setAppearance(look);
    quiet->setCmdIsTransparent(true);
    EXPECT_EQ(run(quiet), QbCmd::Failed);
    EXPECT_TRUE(diffuseOf(first) == SbColor(0, 0, 1));
}

TEST_F(KxAppearanceApplyTest, EffectsOfferOnlyWhatTheyMayChange) {
    KxTestUrlAsset* picture = withLook(urlAsset(), SbColor(1, 0, 0), true);
    picture->getPropertyTable().set1Value(QbString("url"), 0, SbString("file:///tmp/a.png"));
    KxTestLeaf* withLit = lookLeaf(SbColor(1, 0, 0));
    for (bool instant : {false, true}) {
        SCOPED_TRACE(instant);
        auto* fx = new LookEffect(&meta, instant);
        // The effect is read through its assets: this one supplies the specular colour and the
        // url.
        fx->setTempAssetList({picture});
        effects.addEffect(fx, 0);
        A a;
        ASSERT_EQ(a.setAppearance(fx), 1);
        // The effect's own diffuse colour replaces the asset's.
        EXPECT_TRUE(a.getDiffuseColor() == SbColor(0, 0, 1));
        EXPECT_NE(a.getChangeableFlags() & A::DiffuseColorSet, 0u);
        // Specular stays as information only: the effect has no such field.
        EXPECT_EQ(a.getChangeableFlags() & A::SpecularColorSet, 0u);
        EXPECT_NE(a.getValidFlags() & A::SpecularColorSet, 0u);
        // The effect has a url field in both rounds, so being instantaneous is what decides
        // whether the texture may be changed.
        EXPECT_EQ((a.getChangeableFlags() & A::UrlSet) != 0, instant);
        EXPECT_EQ(a.getChangeableFlags() & (A::UrlCopySet | A::GradientSet), 0u);
    }
    // An effect the inspector does not serve reads as nothing.
    A a;
    // A plain test effect does not claim to use the inspector; the result is -1 even though its
    // asset has a look.
    EXPECT_EQ(a.setAppearance(effect(withLit)), -1);
    EXPECT_EQ(a.getValidFlags(), 0u);
}

TEST_F(KxAppearanceApplyTest, EmptyTextTakesAnInsertionAppearanceInsteadOfACommand) {
    // Sets up the shared default appearances, one of which is compared at the end.
    A::initialize();
    auto* text = new FakeText(&meta);
    text->genVrml();
    assets.addAsset(text, 0, 1);
    // Nothing selected and no characters: no command, an insertion look.
    class Recording : public FakeText {
    public:
        using FakeText::FakeText;
        const KxAppearance* getInsertionAppearance() const override { return kept.get(); }
        void setInsertionAppearance(const KxAppearance* a) override {
            // Keeps a copy, since the appearance applied below is a temporary that ends with its
            // statement.
            kept.reset(a != nullptr ? new KxAppearance(*a) : nullptr);
        }
        std::unique_ptr<KxAppearance> kept;
    };
    auto* recording = new Recording(&meta);
    recording->genVrml();
    assets.addAsset(recording, 0, 1);
    red().applyCmd(&meta, recording);
    ASSERT_NE(recording->kept, nullptr);
    EXPECT_TRUE(recording->kept->getDiffuseColor() == SbColor(1, 0, 0));
    EXPECT_NE(undo(), QbCmd::Unexecuted);
    // Reading the empty text gives back its insertion look.
    A read;
    // The count is 0 because there are no characters, yet the fields are filled from the insertion
    // look.
    EXPECT_EQ(read.setAppearance(recording), 0);
    EXPECT_TRUE(read.getDiffuseColor() == SbColor(1, 0, 0));
    // Without one it reads the text default.
    A plain;
    plain.setAppearance(text);
    EXPECT_TRUE(plain.getDiffuseColor() == A::mygDefTypeAppearance.getDiffuseColor());
}

// In the main view only the "url" field changes; otherwise the asset takes
// the file through its own setUrl (which this one refuses).
TEST_F(KxAppearanceApplyTest, TextureInTheMainViewGoesIntoTheUrlFieldOnly) {
    KxTestUrlAsset* picture = withLook(urlAsset(), SbColor(1, 1, 1), true);
    picture->getPropertyTable().set1Value(QbString("url"), 0, SbString("file:///tmp/old.png"));
    // Makes the asset's own setUrl refuse, so a changed url can only have come from writing the
    // field directly.
    picture->refuse = true;
    A look;
    look.setUrl(SbString("file:///tmp/new.png"));
    // The order matters: the refused round runs first, while the old url is still in place to be
    // checked.
    for (bool mainView : {false, true}) {
        SCOPED_TRACE(mainView);
        look.applyAppearance(&meta, picture, true, mainView);
        SbString now;
        picture->getPropertyTable().get1Value(QbString("url"), 0, now);
        EXPECT_STREQ(now.getString(), mainView ? "file:///tmp/new.png" : "file:///tmp/old.png");
    }
}

// A new asset's default look keeps only the fields the asset has.
TEST_F(KxAppearanceApplyTest, DefaultLookTrimmedToTheElement) {
    A::initialize();
    A a;
    a.setAppearance(1, lookLeaf(SbColor(1, 1, 1)), 1);
    // The default look may have more fields; those the leaf's table lacks, such as the url, are
    // dropped.
    EXPECT_EQ(a.getValidFlags(), A::DiffuseColorSet | A::SpecularColorSet | A::ShininessSet);
    EXPECT_TRUE(a.getDiffuseColor() == A::mygDefAssetAppearance.getDiffuseColor());
    // Writing a default back changes what new effects get.
    const A saved = A::mygDefEffectAppearance;
    red().applyAppearance(0);
    EXPECT_TRUE(A::mygDefEffectAppearance.getDiffuseColor() == SbColor(1, 0, 0));
    A::mygDefEffectAppearance = saved;
}

TEST_F(KxAppearanceApplyTest, VrmlAppearanceWithDefaults) {
    auto* node = new ZvAppearance;
    node->ref();
    A a;
    // The node has neither material nor texture; with 1 as second argument the missing fields are
    // filled with the VRML97 defaults, such as grey 0.8 and shininess 0.2.
    a.setAppearance(*node, 1);
    EXPECT_TRUE(a.getDiffuseColor() == SbColor(0.8f, 0.8f, 0.8f));
    EXPECT_FLOAT_EQ(a.getShininess(), 0.2f);
    EXPECT_TRUE(a.getTexScale() == SbVec2f(1, 1));
    EXPECT_EQ(a.getTrivalueFlags() & A::UrlSet, 0u);
    // With 0 nothing is filled in, and the fields left from the previous read must be gone as
    // well.
    a.setAppearance(*node, 0);
    EXPECT_EQ(a.getValidFlags(), 0u);
    node->unref();
}

}  // namespace
