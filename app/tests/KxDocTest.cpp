/*
 * Takes documents through their life: creation with the fixed scene table, saving, reopening,
 * refusal of unreadable files, activation and the limit on open documents. Most cases save a
 * project into a scratch folder and open it again, some after editing its text in between. A
 * second fixture adds made-up asset, group and effect classes, to show that elements and the wires
 * between them return from the file. Those classes keep their prototypes and policy in static
 * members, which must be set before an element is built and may be dropped only once the documents
 * are closed. Expected messages are queued before the call that shows them.
 */
#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxProtoFile.h>
#include <framework/KxSubEffect.h>
#include <framework/KxWire.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SbName.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvNavigationInfo.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvViewpoint.h>
#include <sound/KxDurationFinder.h>
#include <testsupport/ScratchDir.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Holds the scratch folder that the projects are written to. Tests that leave documents open rely
// on the base fixture to deal with them.
class KxDocTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The start-up tasks and the header registration come before a test makes its first
        // document.
        QbTaskRegistrar tasks;
        tasks.runTasks(QB_TASK_STARTUP);
        KxAppImplementation::registerHeaders();
    }
    void TearDown() override {
        // The hook is static, so one left in place would go on failing the saves of later tests.
        KxFileMgr::setWriteFaultHook(nullptr);
        ShellFixture::TearDown();
    }
    // A saved new project with its first line replaced by `header`.
    std::string projectWithHeader(const std::string& name, const std::string& header) {
        // The body comes from a real save, so the header is the only thing that differs from a
        // normal project. The replacement stops before the line break, which stays in the text.
        // The document is closed again, so the caller starts with no extra one open.
        KxDoc* doc = app.newDocument();
        EXPECT_NE(doc, nullptr);
        const std::string path = dir.file(name);
        EXPECT_TRUE(doc->onSaveDocument(path));
        app.closeDocument(doc);
        std::string text = dir.read(name);
        text.replace(0, text.find('\n'), header);
        return dir.write(name, text);
    }

    testsupport::ScratchDir dir{"velora-doc"};
};

TEST_F(KxDocTest, NewDocumentHasTheSceneTable) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->getTitle(), "Untitled");
    ZvGroup* root = doc->getRoot();
    // Three groups hang under the root: the tools, the picker group and the page group. What the
    // project stores sits below the picker group, in the document root.
    ASSERT_EQ(root->getNumChildren(), 3);
    EXPECT_EQ(root->getChild(0), doc->getToolGroup());
    EXPECT_EQ(root->getChild(1), doc->getPickerGroup());
    EXPECT_EQ(root->getChild(2), doc->getPageGroup());
    // The page outline, outside what the project stores.
    EXPECT_EQ(doc->getPageGroup()->getNumChildren(), 1);
    ASSERT_EQ(doc->getPickerGroup()->getNumChildren(), 1);
    ZvGroup* content = doc->getDocumentRoot();
    EXPECT_EQ(doc->getPickerGroup()->getChild(0), content);
    ASSERT_EQ(content->getNumChildren(), 2);
    EXPECT_EQ(content->getChild(0), doc->getPublishRoot());
    EXPECT_EQ(content->getChild(1), doc->getNeedAssetGroup());
    // The two groups also carry fixed names, not just fixed positions.
    EXPECT_EQ(doc->getPublishRoot()->getName(), SbName("DOC__PUBLISH_ROOT"));
    EXPECT_EQ(doc->getNeedAssetGroup()->getName(), SbName("DOC__NEED_ASSET"));

    ZvGroup* publish = doc->getPublishRoot();
    // The order counts: viewpoint, navigation info, background, then the top group's node.
    ASSERT_EQ(publish->getNumChildren(), 4);
    EXPECT_EQ(publish->getChild(0), doc->getDefaultViewpoint());
    EXPECT_EQ(publish->getChild(1), doc->getDefaultNavigationInfo());
    EXPECT_EQ(publish->getChild(2), doc->getDefaultBackground());
    // The top-level group asset's node; no lights without the light class.
    KxTopGroupAsset* top = doc->getAssetMgr()->getTopLevelGroup();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(publish->getChild(3), top->getProto());
    EXPECT_EQ(top->getSize(), 0);

    EXPECT_EQ(doc->getDefaultViewpoint()->position.getValue(), SbVec3f(0, 0, 5));
    EXPECT_EQ(doc->getDefaultNavigationInfo()->headlight.getValue(), FALSE);
    ASSERT_EQ(doc->getDefaultNavigationInfo()->type.getNum(), 1);
    EXPECT_EQ(doc->getDefaultNavigationInfo()->type[0], SbString("NONE"));
    EXPECT_EQ(doc->getDefaultBackground()->skyColor[0], SbColor(0.75f, 0.75f, 0.75f));
    // There is no database node outside a save.
    EXPECT_EQ(doc->getDatabaseNode(), nullptr);
}

// The sound asset reaches the finder through the document's meta manager.
TEST_F(KxDocTest, DurationFinderIsMadeOnceOnFirstUse) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    KxDurationFinder* finder = doc->getDurationFinder();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(doc->getDurationFinder(), finder);
    EXPECT_EQ(doc->getMetaMgr()->getDoc()->getDurationFinder(), finder);
    // Without a player the finder answers -1, and its status gives that reason.
    EXPECT_EQ(finder->getDuration(dir.file("missing.wav").c_str()), -1);
    EXPECT_EQ(finder->getStatus(), KxDurationFinder::kStatusNoPlayer);
    app.closeDocument(doc);
}

// Effects previewing on their assets hear of a save before the file is
// written, so the project never holds a preview.
TEST_F(KxDocTest, SaveTellsEffectsBeforeWriting) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    // The callback is a plain function without captures, so what it saw travels through the client
    // data pointer. The braces set only the path; the count and the flag keep their initial
    // values.
    struct Seen {
        std::string path;
        int told = 0;
        bool fileThere = false;
    } seen{dir.file("told.vlr")};
    auto note = [](QbCallbackObj*, void* clientData, void*) {
        auto* s = static_cast<Seen*>(clientData);
        ++s->told;
        // Looks for the file at the moment of the call, since afterwards the save has already
        // created it.
        s->fileThere = std::filesystem::exists(s->path);
    };
    doc->getEffectMgr()->addCallback(KxEffectMgr::BEFORE_WRITE_CB, note, &seen);
    EXPECT_TRUE(doc->onSaveDocument(seen.path));
    // The callback holds a pointer to a local variable, so it is taken off before that variable
    // goes away.
    doc->getEffectMgr()->removeCallback(KxEffectMgr::BEFORE_WRITE_CB, note, &seen);
    EXPECT_EQ(seen.told, 1);
    EXPECT_FALSE(seen.fileThere);
    EXPECT_TRUE(std::filesystem::exists(seen.path));
    app.closeDocument(doc);
}

TEST_F(KxDocTest, SaveAndReopenRoundTrips) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    // Sets the flag so that the check after the save proves the save cleared it.
    doc->SetModifiedFlag(true);
    const std::string path = dir.file("world.vlr");
    ASSERT_TRUE(doc->onSaveDocument(path));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->getTitle(), "world.vlr");
    // The database node lives only while the file is written.
    EXPECT_EQ(doc->getDatabaseNode(), nullptr);
    // Two children again, the publish root and the needed assets: nothing added for writing stays
    // behind.
    EXPECT_EQ(doc->getDocumentRoot()->getNumChildren(), 2);
    const std::string text = dir.read("world.vlr");
    EXPECT_EQ(text.substr(0, text.find('\n')), "#VRML V2.0 utf8 Nimbra Velora v25");

    KxDoc* reopened = app.openDocumentFile(path);
    ASSERT_NE(reopened, nullptr) << testing::PrintToString(shownMessages());
    EXPECT_FALSE(reopened->IsModified());
    EXPECT_EQ(reopened->getDatabaseNode(), nullptr);
    EXPECT_NE(reopened->getAssetMgr()->getTopLevelGroup(), nullptr);
    EXPECT_EQ(reopened->getDefaultViewpoint()->position.getValue(), SbVec3f(0, 0, 5));
    EXPECT_EQ(reopened->getDocumentRoot()->getChild(0), reopened->getPublishRoot());
}

// Element classes as a plug-in brings them: a leaf asset with a weight, a
// group asset, and an effect whose one sub-effect sits on its asset with a
// time tap in and out. Each registers its type by name, so the project
// reader can make it again from its record.
class DocFakeLeaf : public KxAsset {
public:
    // The smallest asset that can be saved and read: a prototype, a type and a factory.
    explicit DocFakeLeaf(KxMetaMgr* mgr) : KxAsset(mgr) {}
    ZvProtoDef* getProtoDef() const override { return classDef; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    static KxElement* create(KxMetaMgr* mgr) { return new DocFakeLeaf(mgr); }
    // The type is created on the first call and kept in a local static, so its name is registered
    // once. The factory handed over here is what lets an element be made from that name alone.
    static KxElementType type() {
        static KxElementType t =
            KxElementType::createType(KxAsset::getClassTypeId(), "KxDocFakeLeaf", &create);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
    // Shared by all leaves. KxDocElementsTest loads it in SetUp and sets it back to null in
    // TearDown; a leaf built outside that span has no prototype.
    static inline ZvProtoDef* classDef = nullptr;
};

// Defines no prototype of its own and relies on the one its base class provides.
class DocFakeGroup : public KxBasicGroupAsset {
public:
    explicit DocFakeGroup(KxMetaMgr* mgr) : KxBasicGroupAsset(mgr) {}
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    static KxElement* create(KxMetaMgr* mgr) { return new DocFakeGroup(mgr); }
    static KxElementType type() {
        static KxElementType t = KxElementType::createType(KxBasicGroupAsset::getClassTypeId(),
                                                           "KxDocFakeGroup", &create);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
};

// Carries the effect's actual node: the speed field, the start and done events and the asset slot
// all belong to the prototype of this class.
class DocFakeSpinSub : public KxSubEffect {
public:
    explicit DocFakeSpinSub(KxMetaMgr* mgr) : KxSubEffect(mgr) {}
    ZvProtoDef* getProtoDef() const override { return classDef; }
    InsertionType getInsertionType() const override { return INSERT_0; }
    static KxElement* create(KxMetaMgr* mgr) { return new DocFakeSpinSub(mgr); }
    static KxElementType type() {
        static KxElementType t =
            KxElementType::createType(KxSubEffect::getClassTypeId(), "KxDocFakeSpinSub", &create);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
    static inline ZvProtoDef* classDef = nullptr;
};

class DocFakeSpin : public KxEffect {
public:
    explicit DocFakeSpin(KxMetaMgr* mgr) : KxEffect(mgr) {}
    // Builds the sub-effect's node before adding it, and sets up the property table last, because
    // the fields it offers, such as speed, come from the sub-effect.
    void genVrml() override {
        auto* sub = new DocFakeSpinSub(getMetaMgr());
        sub->genVrml();
        addSubEffect(sub);
        setUpPropertyTable();
    }
    KxEffectPolicy* getPolicy() const override { return classPolicy; }
    int setUpClass() override { return 1; }
    // Counts as built only with exactly one sub-effect, and that one must already have its node.
    int isBuiltOK() override {
        return getNumSubEffects() == 1 && getSubEffect(0)->getProto() != nullptr ? 1 : 0;
    }
    int isOkToApply(KxAsset* asset) override { return asset != nullptr ? 1 : 0; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    static KxElement* create(KxMetaMgr* mgr) { return new DocFakeSpin(mgr); }
    static KxElementType type() {
        static KxElementType t =
            KxElementType::createType(KxEffect::getClassTypeId(), "KxDocFakeSpin", &create);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
    // The static counterpart of isOkToApply: registering the effect type takes a plain function
    // pointer, and no effect exists at that point.
    static int okToApply(KxAsset* asset) { return asset != nullptr ? 1 : 0; }
    // One policy shared by all effects of the class. The fixture creates it and deletes it, so an
    // effect must not outlive the fixture.
    static inline KxEffectPolicy* classPolicy = nullptr;
};

// Returns -1 when the field is missing or of another type. The tests store 3, 4, 0.5 and 1.5, so a
// lost field cannot pass for a value.
float docFloatField(SoNode* node, const char* name) {
    auto* field = dynamic_cast<SoSFFloat*>(KxElement::findFieldByName(QbString(name), node));
    return field != nullptr ? field->getValue() : -1.0f;
}

// Returns an empty list when the field is missing or is not a list of nodes; the null check in the
// loop condition covers both.
std::vector<SoNode*> docNodeList(SoNode* node, const char* name) {
    std::vector<SoNode*> nodes;
    auto* field = dynamic_cast<SoMFNode*>(KxElement::findFieldByName(QbString(name), node));
    for (int i = 0; field != nullptr && i < field->getNum(); ++i) nodes.push_back((*field)[i]);
    return nodes;
}

// Adds the element classes to the document fixture: their prototypes are read from small files
// written on the spot, so no installed plug-in is needed.
class KxDocElementsTest : public KxDocTest {
protected:
    void SetUp() override {
        KxDocTest::SetUp();
        KxJwAssetObject::initClass();
        KxJwEffectObject::initClass();
        // The parent field is there for the reader to fill with the group's instance, which the
        // round trip checks.
        dir.write("leaf.wrl",
                  "#VRML V2.0 utf8\nPROTO DocFakeLeaf [ exposedField SFFloat weight 1\n"
                  "  field SFNode parent NULL ] { Shape { geometry Box { } } }\n");
        // The events start and done are the two ends the test wires together. The asset field
        // takes the node of the asset the effect sits on.
        dir.write("spin.wrl",
                  "#VRML V2.0 utf8\nPROTO DocFakeSpin [ field SFNode asset NULL\n"
                  "  exposedField SFFloat speed 1 eventIn SFTime start eventOut SFTime done ]\n"
                  "{ Group { } }\n");
        // Loaded ahead of the policy and of any element, since getProtoDef hands out these
        // pointers as they are.
        DocFakeLeaf::classDef =
            KxLoadProtoDefFromPath(QbString(dir.file("leaf.wrl").c_str()), QbString("DocFakeLeaf"));
        DocFakeSpinSub::classDef =
            KxLoadProtoDefFromPath(QbString(dir.file("spin.wrl").c_str()), QbString("DocFakeSpin"));
        ASSERT_NE(DocFakeLeaf::classDef, nullptr);
        ASSERT_NE(DocFakeSpinSub::classDef, nullptr);
        DocFakeSpin::classPolicy = new KxEffectPolicy;
        // A temporary sub-effect without a meta manager is enough to describe its interface to the
        // policy, under index 0. This comes after the prototypes are loaded.
        DocFakeSpinSub(nullptr).addInterfaceToPolicy(*DocFakeSpin::classPolicy, 0);
        // The results are not needed: the first call of each type() registers the name, and that
        // has to happen before a project that uses it is read.
        DocFakeLeaf::type();
        DocFakeGroup::type();
        DocFakeSpinSub::type();
        DocFakeSpin::type();
        KxEffectMgr::addEffectType(QbString("DocFakeSpin"), QbString("DocFakeSpinCmd"),
                                   &DocFakeSpin::okToApply, QbString("test"), 0);
    }
    void TearDown() override {
        // The documents' elements need their classes until they go.
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        // The references make def stand for the static members themselves, so setting it to null
        // clears the class pointer and not a copy.
        for (ZvProtoDef*& def :
             {std::ref(DocFakeLeaf::classDef), std::ref(DocFakeSpinSub::classDef)}) {
            if (def != nullptr) def->unref();
            def = nullptr;
        }
        // Effects return this pointer from getPolicy, so it is deleted only after the loop above
        // has closed their documents.
        delete DocFakeSpin::classPolicy;
        DocFakeSpin::classPolicy = nullptr;
        KxDocTest::TearDown();
    }
};

// A group of two assets inside the top group, an effect on each and a wire
// between them: everything comes back from the file, by type, in place.
TEST_F(KxDocElementsTest, GroupEffectsAndWireRoundTrip) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    KxAssetMgr* assets = doc->getAssetMgr();
    KxEffectMgr* effects = doc->getEffectMgr();
    ASSERT_NE(effects, nullptr);
    auto* group = new DocFakeGroup(doc->getMetaMgr());
    // Makes the group's node, which has to exist before the group is handed to the asset manager.
    group->genVrml();
    ASSERT_NE(group->getProto(), nullptr);
    ASSERT_TRUE(assets->addAsset(group, 0, 0));
    group->setName(QbString("Pair"));
    DocFakeLeaf* leaves[2];
    for (int i = 0; i < 2; ++i) {
        leaves[i] = new DocFakeLeaf(doc->getMetaMgr());
        leaves[i]->genVrml();
        leaves[i]->setName(QbString(i == 0 ? "Left" : "Right"));
        // The weights become 3 and 4, both different from the prototype's default of 1, so a value
        // lost on the way cannot go unnoticed.
        static_cast<SoSFFloat*>(leaves[i]->getPropertyTable().getField(QbString("weight")))
            ->setValue(3.0f + float(i));
        // The leaf joins its group before the asset manager hears of it, and is added with 1 where
        // the group itself passed 0. After the reopen the top group holds one asset, so the leaves
        // were not placed beside their group.
        group->append(leaves[i]);
        ASSERT_TRUE(assets->addAsset(leaves[i], 1, 0));
    }
    DocFakeSpin* spins[2];
    for (int i = 0; i < 2; ++i) {
        spins[i] = new DocFakeSpin(doc->getMetaMgr());
        spins[i]->genVrml();
        // The effect must be known to the manager before it is put on an asset, here in asset slot
        // 0.
        ASSERT_EQ(effects->addEffect(spins[i], 0), 1);
        ASSERT_EQ(effects->setAsset(spins[i], leaves[i], 0, 0), 1);
        // Speeds 0.5 and 1.5, again avoiding the default of 1.
        static_cast<SoSFFloat*>(spins[i]->getPropertyTable().getField(QbString("speed")))
            ->setValue(0.5f + float(i));
    }
    const long done = spins[0]->findOutputIndex(QbString("done"));
    const long start = spins[1]->findInputIndex(QbString("start"));
    // A negative index means the name was not found. It is caught here because the cast to
    // unsigned long below would turn it into a huge index.
    ASSERT_GE(done, 0);
    ASSERT_GE(start, 0);
    // Runs from the first effect's done to the second one's start.
    ASSERT_NE(effects->createWire(spins[0]->getId(), static_cast<unsigned long>(done),
                                  spins[1]->getId(), static_cast<unsigned long>(start), nullptr),
              nullptr);

    const std::string path = dir.file("elements.vlr");
    ASSERT_TRUE(doc->onSaveDocument(path));
    // The group's own transforms are in its "xforms", which holds its
    // instance: the file leaves the chain out, the document keeps it.
    EXPECT_EQ(docNodeList(group->getProto(), "xforms"),
              (std::vector<SoNode*>{group->getTransform(), group->getScaleTransform()}));
    app.closeDocument(doc);
    KxDoc* reopened = app.openDocumentFile(path);
    ASSERT_NE(reopened, nullptr) << testing::PrintToString(shownMessages());
    EXPECT_TRUE(shownMessages().empty()) << testing::PrintToString(shownMessages());
    EXPECT_FALSE(reopened->IsModified());
    KxTopGroupAsset* top = reopened->getAssetMgr()->getTopLevelGroup();
    ASSERT_NE(top, nullptr);
    // Only the group sits at the top level; its two leaves must be found inside it.
    ASSERT_EQ(top->getSize(), 1);
    ASSERT_TRUE(top->get(0)->isOfType(DocFakeGroup::type()));
    auto* readGroup = static_cast<DocFakeGroup*>(top->get(0));
    EXPECT_EQ(readGroup->getName(), QbString("Pair"));
    // The chain was left out of the file, so after reading it must consist of the new group's own
    // transforms, in the same order.
    EXPECT_EQ(docNodeList(readGroup->getProto(), "xforms"),
              (std::vector<SoNode*>{readGroup->getTransform(), readGroup->getScaleTransform()}));
    ASSERT_EQ(readGroup->getSize(), 2);
    DocFakeLeaf* readLeaves[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The type is checked first, which is what makes the static_cast below valid.
        ASSERT_TRUE(readGroup->get(i)->isOfType(DocFakeLeaf::type()));
        readLeaves[i] = static_cast<DocFakeLeaf*>(readGroup->get(i));
        EXPECT_EQ(readLeaves[i]->getName(), QbString(i == 0 ? "Left" : "Right"));
        EXPECT_FLOAT_EQ(docFloatField(readLeaves[i]->getProto(), "weight"), 3.0f + float(i));
        // The member names its group's instance, and the asset manager finds
        // it inside the group.
        auto* parent = dynamic_cast<SoSFNode*>(
            KxElement::findFieldByName(QbString("parent"), readLeaves[i]->getProto()));
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->getValue(), readGroup->getProto());
        EXPECT_EQ(reopened->getAssetMgr()->findParent(readLeaves[i]->getId()), readGroup);
    }

    ASSERT_EQ(reopened->getEffectMgr()->getAllEffects().size(), 2u);
    DocFakeSpin* readSpins[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The effect is reached from the leaf and then asked for its asset, so the link is checked
        // in both directions.
        ASSERT_EQ(readLeaves[i]->getEffectList().size(), 1u);
        KxEffect* effect = readLeaves[i]->getEffectList()[0];
        ASSERT_TRUE(effect->isOfType(DocFakeSpin::type()));
        readSpins[i] = static_cast<DocFakeSpin*>(effect);
        EXPECT_EQ(readSpins[i]->getAsset(0), readLeaves[i]);
        ZvProtoUse* node = readSpins[i]->getSubEffect(0)->getProto();
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(docFloatField(node, "speed"), 0.5f + float(i));
        auto* slot = dynamic_cast<SoSFNode*>(KxElement::findFieldByName(QbString("asset"), node));
        ASSERT_NE(slot, nullptr);
        // The slot must point to the node of the leaf that was read, so the reference inside the
        // file resolved to the same instance.
        EXPECT_EQ(slot->getValue(), readLeaves[i]->getProto());
        // The sub-effect's node is the one on its asset, not a copy.
        EXPECT_GE(readLeaves[i]->getScaleTransform()->findChild(node), 0);
    }
    // An effect that lost its asset while being read would show up in this list.
    EXPECT_TRUE(reopened->getEffectMgr()->getNoPrimaryAssetList().empty());

    ASSERT_EQ(reopened->getEffectMgr()->getAllWires().size(), 1u);
    // The wires are kept as key and value pairs; with exactly one present, begin() is the one to
    // check.
    KxWire* wire = reopened->getEffectMgr()->getAllWires().begin()->second;
    EXPECT_EQ(wire->getFromEffect(), readSpins[0]);
    EXPECT_EQ(wire->getToEffect(), readSpins[1]);
    EXPECT_EQ(wire->getFromName(), QbString("done"));
    EXPECT_EQ(wire->getToName(), QbString("start"));
    // Both effects must know the wire too, each at its own end, besides the manager's list.
    EXPECT_EQ(readSpins[0]->getOutputWire(0), wire);
    EXPECT_EQ(readSpins[1]->getInputWire(0), wire);
    EXPECT_NE(KxEffectMgr::getEffectType(QbString("DocFakeSpin")), nullptr);
    app.closeDocument(reopened);

    // A wire naming an effect the database lacks is dropped; the rest opens.
    std::string text = dir.read("elements.vlr");
    // In the record, the number of the source effect follows " -1 ", which is four characters
    // long. With made-up numbers, "Wire 12  -1 7 done 9 start" has its 7 replaced and becomes
    // "Wire 12  -1 999999 done 9 start". The target stays valid, so only one end is unknown.
    const std::size_t record = text.find("Wire ");
    ASSERT_NE(record, std::string::npos);
    const std::size_t source = text.find(" -1 ", record) + 4;
    text.replace(source, text.find(' ', source) - source, "999999");
    KxDoc* lacking = app.openDocumentFile(dir.write("lacking.vlr", text));
    ASSERT_NE(lacking, nullptr) << testing::PrintToString(shownMessages());
    EXPECT_TRUE(lacking->getEffectMgr()->getAllWires().empty());
    // Both effects survive: a wire with an unknown end does not take the effect at its other end
    // with it.
    EXPECT_EQ(lacking->getEffectMgr()->getAllEffects().size(), 2u);
    app.closeDocument(lacking);

    // An effect whose sub-effect entry is a wire to the effect itself: the
    // wire links up while it is read, and the effect's teardown must not
    // find it afterwards. The project is refused and the program goes on.
    std::string damaged = dir.read("elements.vlr");
    // The search text lacks the Kx of the registered type name, and the new record is put in at
    // the same spot, so whatever stands before the name stays in front of "Wire ".
    const std::size_t subAt = damaged.find("DocFakeSpinSub ");
    ASSERT_NE(subAt, std::string::npos);
    // Searches backwards from the sub-effect for the effect it belongs to. The blank at the end
    // keeps the name from matching "DocFakeSpinSub ".
    const std::size_t effectAt = damaged.rfind("DocFakeSpin ", subAt);
    ASSERT_NE(effectAt, std::string::npos);
    const std::size_t numberAt = effectAt + std::strlen("DocFakeSpin ");
    const std::string effectNumber =
        damaged.substr(numberAt, damaged.find(' ', numberAt) - numberAt);
    // The part to replace ends just after the sub-effect's " -1 "; the rest of its record stays in
    // the text.
    const std::size_t subEnd = damaged.find(" -1 ", subAt) + 4;
    const std::size_t subNumberAt = subAt + std::strlen("DocFakeSpinSub ");
    // The wire takes over the sub-effect's number, so the entry keeps its identity and changes
    // only in kind.
    const std::string subNumber =
        damaged.substr(subNumberAt, damaged.find(' ', subNumberAt) - subNumberAt);
    // Source and target are the same effect number, which makes the wire run from the effect's
    // done back to its own start.
    damaged.replace(
        subAt, subEnd - subAt,
        "Wire " + subNumber + "  -1 " + effectNumber + " done " + effectNumber + " start ");
    // Drops what earlier openings showed, so that the list compared below holds only the message
    // of this one.
    harness.prompts().clear();
    expectMessage(35);
    const std::size_t before = app.getDocuments().size();
    EXPECT_EQ(app.openDocumentFile(dir.write("damaged.vlr", damaged)), nullptr);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"35"});
    EXPECT_EQ(app.getDocuments().size(), before);
    // Opening the intact file once more shows that the failed reading left the classes and
    // managers usable.
    KxDoc* after = app.openDocumentFile(path);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getEffectMgr()->getAllEffects().size(), 2u);
}

TEST_F(KxDocTest, OpenTellsVersionsAndRefusesWhatItCannotRead) {
    struct Case {
        const char* name;
        std::string path;
        int version;          // from readProjectFile
        const char* message;  // from opening; null: the header alone is checked
    };
    // The project files are made while this table is being filled, so they all exist, and their
    // documents are closed, before the first case runs.
    const Case cases[] = {
        // The body is today's, so only the version the header gives is checked.
        {"old name, version 3", projectWithHeader("v3.vlr", "#VRML V2.0 utf8 Nimbra Vel Ora v3"), 3,
         nullptr},
        {"today's version", projectWithHeader("v25.vlr", "#VRML V2.0 utf8 Nimbra Velora v25"), 25,
         ""},
        {"version 26", projectWithHeader("v26.vlr", "#VRML V2.0 utf8 Nimbra Velora v26"),
         KxDoc::kTooNew, "100"},
        {"plain VRML", dir.write("plain.wrl", "#VRML V2.0 utf8\nGroup { }\n"), KxDoc::kNotProject,
         "34"},
        {"missing file", dir.file("none.vlr"), KxDoc::kNotProject, "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Reads into a document that the application does not list. The inner block destroys
            // it before the same file is opened in the usual way.
            KxDoc probe;
            EXPECT_EQ(probe.readProjectFile(c.path), c.version);
        }
        if (c.message == nullptr) continue;
        harness.prompts().clear();
        // An empty string stands for an opening without a message, and a number for the message
        // that must appear; stoi would throw on the empty one.
        if (c.message[0] != '\0') expectMessage(std::stoi(c.message));
        const std::size_t before = app.getDocuments().size();
        KxDoc* doc = app.openDocumentFile(c.path);
        if (c.message[0] == '\0') {
            EXPECT_NE(doc, nullptr);
            EXPECT_TRUE(shownMessages().empty());
            app.closeDocument(doc);
        } else {
            EXPECT_EQ(doc, nullptr);
            EXPECT_EQ(shownMessages(), std::vector<std::string>{c.message});
            // The failed document is closed, not left open and emptied.
            EXPECT_EQ(app.getDocuments().size(), before);
        }
    }
}

TEST_F(KxDocTest, FailedSaveKeepsThePreviousProjectAndReports) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    // The old content need not be a project: it only has to be recognised again after the failed
    // save.
    const std::string path = dir.write("world.vlr", "previous project\n");
    doc->SetModifiedFlag(true);
    // Answering false makes the writing fail, whatever size is passed in.
    KxFileMgr::setWriteFaultHook([](std::size_t) { return false; });
    harness.prompts().clear();
    expectMessage(61696);
    EXPECT_FALSE(doc->onSaveDocument(path));
    EXPECT_EQ(dir.read("world.vlr"), "previous project\n");
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"61696"});
    // The work is still unsaved, so the flag has to stay set.
    EXPECT_TRUE(doc->IsModified());
    // The database node must be gone after a failed save just as after a good one.
    EXPECT_EQ(doc->getDatabaseNode(), nullptr);
}

TEST_F(KxDocTest, InactiveDocumentKeepsItsSelection) {
    KxDoc* first = app.newDocument();
    ASSERT_NE(first, nullptr);
    auto* selection = dynamic_cast<KxSelectionMgr*>(first->getMetaMgr()->getSelectionMgr());
    ASSERT_NE(selection, nullptr);
    KxTopGroupAsset* top = first->getAssetMgr()->getTopLevelGroup();
    // The change of selection is bracketed by a begin and an end call.
    selection->beginChangeSelection();
    selection->select(top, false);
    selection->endChangeSelection();
    ASSERT_EQ(selection->numSelectedElems(), 1u);

    first->activate(false);
    // The manager is empty while the document is inactive: the document itself holds on to the
    // selection and hands it back when it is activated again.
    EXPECT_EQ(selection->numSelectedElems(), 0u);
    KxDoc* second = app.newDocument();
    ASSERT_NE(second, nullptr);
    second->activate(true);  // nothing kept: nothing happens
    first->activate(true);
    ASSERT_EQ(selection->numSelectedElems(), 1u);
    EXPECT_EQ(selection->getSelectedElement(0), top);
}

TEST_F(KxDocTest, EleventhDocumentIsRefused) {
    for (int i = 0; i < KxAppImplementation::kMaxDocuments; ++i)
        ASSERT_NE(app.newDocument(), nullptr);
    harness.prompts().clear();
    // Queued twice, because making a document and opening one are refused separately.
    expectMessage(61628);
    expectMessage(61628);
    EXPECT_EQ(app.newDocument(), nullptr);
    // The file does not exist, yet the message is the one about the limit and not the one for a
    // missing file: the limit is checked first.
    EXPECT_EQ(app.openDocumentFile(dir.file("any.vlr")), nullptr);
    EXPECT_EQ(shownMessages(), (std::vector<std::string>{"61628", "61628"}));
    EXPECT_EQ(app.getDocuments().size(), 10u);
}

TEST_F(KxDocTest, OpeningReplacesTheUntitledStartDocumentOnlyWhenClean) {
    const std::string path = projectWithHeader("w.vlr", "#VRML V2.0 utf8 Nimbra Velora v25");
    ASSERT_NE(app.newDocument(), nullptr);
    // The untouched start document gives way to the opened one, so the count stays at 1.
    ASSERT_NE(app.openDocumentFile(path), nullptr);
    EXPECT_EQ(app.getDocuments().size(), 1u);

    app.closeDocument(app.getDocuments().front().get());
    // The same situation with unsaved changes: the start document has to stay, which makes two.
    app.newDocument()->SetModifiedFlag(true);
    ASSERT_NE(app.openDocumentFile(path), nullptr);
    EXPECT_EQ(app.getDocuments().size(), 2u);
}

}  // namespace

namespace {

// The preview and publish write the page through the file manager: after a
// reopen it must write the page read, not nothing.
TEST_F(KxDocTest, AReopenedDocumentWritesThePageItRead) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    const std::string path = dir.file("page.vlr");
    ASSERT_TRUE(doc->onSaveDocument(path));
    app.closeDocument(doc);
    KxDoc* reopened = app.openDocumentFile(path);
    ASSERT_NE(reopened, nullptr) << testing::PrintToString(shownMessages());
    // Writes to a second file through the reopened document's file manager, leaving the project
    // itself alone.
    const std::string world = dir.file("preview.wrl");
    ASSERT_TRUE(reopened->getFileMgr()->openStdioFile(0, world));
    ASSERT_TRUE(reopened->getFileMgr()->writeDoc(0, 0));
    // The default viewpoint belongs to the page under the publish root, so its name in the output
    // shows that the page's content was written and not just a header.
    EXPECT_NE(dir.read("preview.wrl").find("DOC__DEF_VIEWPOINT"), std::string::npos)
        << dir.read("preview.wrl");
}

}  // namespace
