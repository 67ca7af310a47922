// Copy and paste of an asset that carries real effects wired to each other
// and started by the page-load initiator, through the copy file.

#include <selection/KxCopySelectionCmd.h>
#include <selection/KxPasteElementsCmd.h>

#include <cmdtestsupport/KxCmdTestDoc.h>
#include <framework/KxProtoFile.h>
#include <framework/KxWire.h>
#include <gtest/gtest.h>
#include <initiator/KxOnLoadInitiator.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>
#include <testsupport/TestPaths.h>
#include <visibility/KxVisibilityEffects.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A box asset whose type the copy file names and the paste makes again.
class WiredPasteLeaf : public KxTestLeaf {
public:
    explicit WiredPasteLeaf(KxMetaMgr* meta) : KxTestLeaf(meta) {}
    // The first call registers the type and later calls return it. The fixture calls this before
    // any paste, because a record names its type as text and the creator here turns that name into
    // a new leaf.
    static KxElementType type() {
        static const KxElementType t = KxElementType::createType(
            KxAsset::getClassTypeId(), "KxWiredPasteLeaf",
            [](KxMetaMgr* m) -> KxElement* { return new WiredPasteLeaf(m); });
        return t;
    }
    // Without this override the copy would record the base leaf's type, and the paste would not
    // make an object of this class.
    KxElementType getTypeId() const override { return type(); }
};

class WiredPasteGroup : public KxTestGroup {
public:
    explicit WiredPasteGroup(KxMetaMgr* meta) : KxTestGroup(meta) {}
    // Registered under the basic group type, not the plain asset type, so that a pasted group is
    // recognised as one and can take its members.
    static KxElementType type() {
        static const KxElementType t = KxElementType::createType(
            KxBasicGroupAsset::getClassTypeId(), "KxWiredPasteGroup",
            [](KxMetaMgr* m) -> KxElement* { return new WiredPasteGroup(m); });
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
};

// The program writes copy files under the project header.
class WiredPasteApp : public KxTestApp {
public:
    using KxTestApp::KxTestApp;
    // Kind 0 gives the full header with a version number that the paste command accepts; other
    // kinds get the product part without a version.
    const char* getFileHeader(int kind) override {
        return kind == 0 ? "#VRML V2.0 utf8 Nimbra Velora v25" : "#VRML V2.0 utf8 Nimbra Velora";
    }
};

class KxPasteWiredEffectsTest : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        // The old application object is destroyed before the new one is built. Assigning directly
        // would construct the second while the first still existed.
        app.reset();
        app = std::make_unique<WiredPasteApp>("/nowhere/dev/build/bin/program");
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        KxErrorMgr::startup();
        for (const char* module : {"initiator", "visibility", "selection"})
            KxResourceMgr::Register(QbString(module));
        // The program registers element types at start-up; records are
        // read by type name.
        ASSERT_FALSE(WiredPasteLeaf::type().isBad());
        ASSERT_FALSE(WiredPasteGroup::type().isBad());
        // The returned types are not needed; the calls make sure these effect types are registered
        // before a record asks for them by name.
        KxShowEffect::getClassTypeId();
        KxHideEffect::getClassTypeId();
        KxOnLoadInitiator::getClassTypeId();
        files.init();
        const std::string path = std::string(NIMBRA_DATA_DIR) + "/protos/databaseProto.wrl";
        database = KxLoadProtoDefFromPath(QbString(path.c_str()), QbString("database"));
        ASSERT_NE(database, nullptr);
    }
    void TearDown() override {
        // The base tear-down goes first here, so the document's elements are destroyed while the
        // error and resource managers and the database definition still exist.
        KxCmdTestDoc::TearDown();
        if (database != nullptr) database->unref();
        KxErrorMgr::shutdown();
        KxResourceMgr::reset();
    }

    // The effect joins the document before it gets its asset, since the manager that assigns the
    // asset has to know the effect. Failed checks here are recorded but do not stop the test.
    template <class Effect>
    Effect* onAsset(KxAsset* asset) {
        auto* e = new Effect(&meta);
        EXPECT_EQ(e->isBuiltOK(), 1);
        effects.addEffect(e, 0);
        EXPECT_EQ(effects.setAsset(e, asset, 0, 0), 1);
        return e;
    }

    // Finds the taps by name, so the tests do not depend on the order in which the real effects
    // declare them. A missing name is reported with the text that was looked for.
    KxWire* wire(KxEffect* from, const char* out, KxEffect* to, const char* in) {
        const long o = from->findOutputIndex(QbString(out));
        const long i = to->findInputIndex(QbString(in));
        EXPECT_GE(o, 0) << out;
        EXPECT_GE(i, 0) << in;
        return effects.createWire(from->getId(), static_cast<unsigned long>(o), to->getId(),
                                  static_cast<unsigned long>(i), nullptr);
    }

    // Copies the selection to a file of the scratch folder.
    std::string copySelection() {
        // The file name is fixed, so a second copy in the same test would overwrite the first; the
        // group test also reads the file back by this name.
        const std::string path = scratch.file("copy.wrl");
        auto* cmd = new KxCopySelectionCmd(QbString(""), &meta);
        cmd->setTempFileName(QbString(path.c_str()));
        cmd->setDatabaseProto(database);
        EXPECT_EQ(run(cmd), QbCmd::ExecutedNoRecord);
        return path;
    }

    KxPasteElementsCmd* paste(const std::string& path, unsigned long count) {
        auto* cmd = new KxPasteElementsCmd(QbString(""), &meta);
        cmd->setTempFileName(QbString(path.c_str()));
        cmd->setNumTimesPasted(count);
        return cmd;
    }

    // Goes by the object's class across all effects in the document, so a pasted initiator would
    // be counted even if nothing were wired to it.
    size_t onLoadInitiators() const {
        return static_cast<size_t>(std::count_if(
            effects.getAllEffects().begin(), effects.getAllEffects().end(), [](const auto& entry) {
                return dynamic_cast<KxOnLoadInitiator*>(entry.second) != nullptr;
            }));
    }

    // Generates the asset's nodes at once, because the group test reads fields through getProto().
    // The asset is not added to the document; that is left to the caller.
    template <class Asset>
    Asset* made() {
        auto* asset = new Asset(&meta);
        asset->genVrml();
        return asset;
    }

    // Gives -1 when the field is missing, which keeps that case apart from a field that is there
    // but has no links.
    static int xformsOf(KxAsset* asset) {
        auto* field = dynamic_cast<SoMFNode*>(
            KxElement::findFieldByName(QbString("xforms"), asset->getProto()));
        return field != nullptr ? field->getNum() : -1;
    }

    // Returns the first match in the asset's own list, or null. The tests put one effect of each
    // kind on an asset, so the first is the one meant.
    static KxEffect* effectOfType(KxAsset* asset, KxElementType type) {
        for (KxEffect* e : asset->getEffectList())
            if (e->isOfType(type)) return e;
        return nullptr;
    }

    KxFileMgr files{&meta};
    ZvProtoDef* database = nullptr;
};

// The asset with a show effect started at page load and a hide effect
// started by the show, copied once and pasted three times.
TEST_F(KxPasteWiredEffectsTest, PastedEffectsAreWiredToEachOtherAndUndoRedoKeepsThem) {
    auto* asset = new WiredPasteLeaf(&meta);
    asset->genVrml();
    ASSERT_TRUE(assets.addAsset(asset, 0, 0));
    ASSERT_NE(asset->getTransform(), nullptr);
    asset->getTransform()->translation.setValue(1, 2, 3);
    auto* onLoad = new KxOnLoadInitiator(&meta);
    ASSERT_EQ(onLoad->isBuiltOK(), 1);
    effects.addEffect(onLoad, 0);
    KxShowEffect* show = onAsset<KxShowEffect>(asset);
    KxHideEffect* hide = onAsset<KxHideEffect>(asset);
    // Builds the chain load -> show -> hide. The first wire starts at an initiator that is not on
    // the asset and the second joins two effects that travel with it, and the paste treats the two
    // differently.
    ASSERT_NE(wire(onLoad, "loadTime", show, "start"), nullptr);
    KxWire* showToHide = wire(show, "startTime", hide, "start");
    ASSERT_NE(showToHide, nullptr);
    select({asset});
    const int links = xformsOf(asset);
    // There must be links to begin with, or finding the same number after the copy would prove
    // nothing.
    ASSERT_GT(links, 0);
    const std::string path = copySelection();
    // The asset's links to its transforms stay out of the file only.
    EXPECT_EQ(xformsOf(asset), links);
    // Counts the two wires made above. Each paste should add just one, for show -> hide.
    const size_t wiresBefore = effects.getAllWires().size();

    // Starts with the ids of the copied elements and grows with each paste, so a new id is checked
    // against the originals and against earlier pastes.
    std::vector<uint32_t> seen{asset->getId()->getIdNum(), show->getId()->getIdNum(),
                               hide->getId()->getIdNum(), showToHide->getId()->getIdNum()};
    std::vector<int32_t> names{asset->getDefaultNameIndex()};
    KxPasteElementsCmd* last = nullptr;
    for (unsigned long n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        last = paste(path, n);
        ASSERT_EQ(run(last), QbCmd::Executed);
        // Only the asset is selected: its effects travel with it.
        ASSERT_EQ(last->getElementsToSelect().size(), 1u);
        auto* pasted = dynamic_cast<WiredPasteLeaf*>(last->getElementsToSelect()[0]);
        ASSERT_NE(pasted, nullptr);
        ASSERT_NE(pasted, asset);
        const SbVec3f at = pasted->getTransform()->translation.getValue();
        // Scaled by the paste number and taken from the original position: the third paste moves
        // by about 0.417, to (1.417, 1.583, 3).
        const float step = static_cast<float>(n) * 0.1388889f;
        EXPECT_NEAR(at[0], 1 + step, 1e-5);
        EXPECT_NEAR(at[1], 2 - step, 1e-5);
        EXPECT_NEAR(at[2], 3, 1e-6);
        EXPECT_TRUE(pasted->isDefaultName());
        EXPECT_EQ(std::count(names.begin(), names.end(), pasted->getDefaultNameIndex()), 0);
        names.push_back(pasted->getDefaultNameIndex());

        auto* newShow = effectOfType(pasted, KxShowEffect::getClassTypeId());
        auto* newHide = effectOfType(pasted, KxHideEffect::getClassTypeId());
        ASSERT_NE(newShow, nullptr);
        ASSERT_NE(newHide, nullptr);
        // The effects must point at the new asset; keeping the file's numbers could have left them
        // attached to the copied one.
        EXPECT_EQ(newShow->getAsset(0), pasted);
        EXPECT_EQ(newHide->getAsset(0), pasted);
        EXPECT_TRUE(newShow->isDefaultName());
        // The wire joins the pasted effects, not the copied ones.
        ASSERT_EQ(newShow->getNumOutputWires(), 1u);
        KxWire* joined = newShow->getOutputWire(0);
        EXPECT_EQ(joined->getToEffect(), newHide);
        ASSERT_EQ(newHide->getNumInputWires(), 1u);
        EXPECT_EQ(newHide->getInputWire(0), joined);
        for (uint32_t id : {pasted->getId()->getIdNum(), newShow->getId()->getIdNum(),
                            newHide->getId()->getIdNum(), joined->getId()->getIdNum()}) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0) << id;
            seen.push_back(id);
        }
        // The copied effects keep their single wire. A pasted wire resolved to the old ids would
        // show up here as a second one.
        EXPECT_EQ(show->getNumOutputWires(), 1u);
        EXPECT_EQ(hide->getNumInputWires(), 1u);

        // The pasted page-load initiator stays out; what it started is
        // reported for the document's own to start.
        EXPECT_EQ(onLoadInitiators(), 1u);
        // No wire is made for the page-load start, so show has no input yet. The caller has to
        // connect it using the two lists checked next.
        EXPECT_EQ(newShow->getNumInputWires(), 0u);
        ASSERT_EQ(last->getOnLoadEffects().size(), 1u);
        EXPECT_EQ(last->getOnLoadEffects()[0], newShow);
        // The indices run parallel to the effects: entry 0 is the input tap on which effect 0 is
        // to be started.
        ASSERT_EQ(last->getOnLoadEffectIndices().getNum(), 1);
        EXPECT_EQ(last->getOnLoadEffectIndices()[0], newShow->findInputIndex(QbString("start")));
        // After the third paste this is the two original wires plus three, so five.
        EXPECT_EQ(effects.getAllWires().size(), wiresBefore + n);
    }

    // Undo takes the last paste out with its effects and wire; redo brings
    // back the same objects and a wire under the same id.
    auto* pasted = static_cast<KxAsset*>(last->getElementsToSelect()[0]);
    KxEffect* newShow = effectOfType(pasted, KxShowEffect::getClassTypeId());
    KxEffect* newHide = effectOfType(pasted, KxHideEffect::getClassTypeId());
    // Kept as a number because undo removes the wire; the pointer must not be used after that.
    const uint32_t wireId = newShow->getOutputWire(0)->getId()->getIdNum();
    const size_t allEffects = effects.getAllEffects().size();
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    // The pasted objects are out of the document but still alive, as their ids are read here. The
    // command has to hold on to them until it is redone or discarded.
    EXPECT_EQ(assets.findAsset(pasted->getId()), nullptr);
    EXPECT_EQ(effects.findEffect(newShow->getId()), nullptr);
    EXPECT_EQ(effects.findEffect(newHide->getId()), nullptr);
    EXPECT_EQ(effects.findWire(wireId), nullptr);
    // The pasted show and hide are gone, while the effects of the first two pastes and the
    // originals remain.
    EXPECT_EQ(effects.getAllEffects().size(), allEffects - 2);
    EXPECT_EQ(effects.getAllWires().size(), wiresBefore + 2);

    EXPECT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(assets.findAsset(pasted->getId()), pasted);
    EXPECT_EQ(effects.findEffect(newShow->getId()), newShow);
    EXPECT_EQ(effects.findEffect(newHide->getId()), newHide);
    EXPECT_EQ(newShow->getAsset(0), pasted);
    EXPECT_EQ(newHide->getAsset(0), pasted);
    // Only the number is compared, not the pointer, since redo may make a new wire object as long
    // as the id is the same.
    KxWire* back = effects.findWire(wireId);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getFromEffect(), newShow);
    EXPECT_EQ(back->getToEffect(), newHide);
    EXPECT_EQ(effects.getAllWires().size(), wiresBefore + 3);
    // Redo must not gather the page-load starts again, which would list the same effect twice.
    EXPECT_EQ(last->getOnLoadEffects().size(), 1u);
}

// A group links to the group it sits in; the copy leaves that link, and
// with it the rest of the document, out of the file and puts it back.
TEST_F(KxPasteWiredEffectsTest, CopiedGroupLeavesTheDocumentAroundItBehind) {
    // Sits beside the group under the top group. It is reachable from the copied group only by
    // going up through the parent link.
    auto* bystander = made<WiredPasteLeaf>();
    ASSERT_TRUE(assets.addAsset(bystander, 0, 0));
    auto* group = made<WiredPasteGroup>();
    group->append(made<WiredPasteLeaf>());
    ASSERT_TRUE(assets.addAsset(group, 0, 1));
    auto* parent =
        dynamic_cast<SoSFNode*>(KxElement::findFieldByName(QbString("parent"), group->getProto()));
    ASSERT_NE(parent, nullptr);
    // Confirms the link is really there before the copy; otherwise the bystander's absence from
    // the file would say nothing about how the link is handled.
    ASSERT_EQ(parent->getValue(), static_cast<SoNode*>(top->getProto()));
    select({group});
    const std::string path = copySelection();
    // The link is left out only while the file is written. If it were not put back, the group in
    // the document would lose its parent.
    EXPECT_EQ(parent->getValue(), static_cast<SoNode*>(top->getProto()));
    const std::string text = scratch.read("copy.wrl");
    // The closing space keeps one number from matching the start of a longer one, such as 1 in
    // ASSETX12.
    const std::string outsider = "ASSETX" + std::to_string(bystander->getId()->getIdNum()) + " ";
    EXPECT_EQ(text.find(outsider), std::string::npos) << text;

    KxPasteElementsCmd* cmd = paste(path, 1);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    ASSERT_EQ(cmd->getElementsToSelect().size(), 1u);
    auto* pasted = dynamic_cast<WiredPasteGroup*>(cmd->getElementsToSelect()[0]);
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(pasted, group);
    ASSERT_EQ(pasted->getSize(), 1);
    // The member must be new as well: a pasted group that shared the original's child would put
    // one asset in two groups.
    EXPECT_NE(pasted->get(0), group->get(0));
    EXPECT_EQ(top->getAssetList().back(), pasted);
}

}  // namespace
