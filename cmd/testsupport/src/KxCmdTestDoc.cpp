/*
 * Builds a small document for command tests and takes it down again. The suite set-up registers
 * the asset and effect classes and loads two protos from temporary files; each test then gets its
 * own registry, application object and top-level group. The helpers fill that document with
 * assets, groups and effects, and turn selections into lists of id numbers that tests can compare.
 * Whatever a helper does not add to the document goes into a separate list, so that the teardown
 * can destroy it too.
 */
#include <cmdtestsupport/KxCmdTestDoc.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxProtoFile.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoDef.h>
#include <testsupport/TestPaths.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {
// Writes the proto text to a file and loads the named proto from it, as the loader takes a path.
// Process 4242 with "cmdleaf.wrl" writes "4242cmdleaf.wrl" in the test temp directory.
ZvProtoDef* cmdTestProto(const char* file, const char* text, const char* name) {
    // Shards run at once: one file per process.
    const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + file;
    // The stream is a temporary that ends with this statement, so the text is flushed and the file
    // closed before the loader opens it.
    std::ofstream(path) << text;
    return KxLoadProtoDefFromPath(QbString(path.c_str()), QbString(name));
}
}  // namespace

// The base gets a null policy because ownPolicy is a member and is constructed only after the
// base; the body then points policy at it. With slots 0 there is no asset input, with 1 just
// "asset", with 2 "asset" and "second".
KxTestEffect::KxTestEffect(KxMetaMgr* meta, int slots)
    : KxStubEffect(meta, nullptr), ownPolicy(std::make_unique<KxEffectPolicy>()) {
    policy = ownPolicy.get();
    policy->addInput("start", 0, SoSFTime::getClassTypeId(), KxEffectPolicy::APPEND);
    policy->addOutput("done", 0, SoSFTime::getClassTypeId(), KxEffectPolicy::APPEND);
    for (int i = 0; i < slots; ++i)
        policy->addAsset(i == 0 ? "asset" : "second", 0, KxAsset::getClassTypeId());
}

KxTestDocServices::KxTestDocServices()
    : content(new ZvGroup), publish(new ZvGroup), waiting(new ZvGroup) {
    // Only content is referenced here; publish and waiting live as its children, so the single
    // unref in the destructor lets go of all three.
    content->ref();
    content->addChild(publish);
    content->addChild(waiting);
}

KxTestDocServices::~KxTestDocServices() { content->unref(); }

// Returns null until a test sets contentIsRoot, so commands can be run both with and without a
// root group.
ZvCullingGroup* KxTestDocServices::getRootGroup() { return contentIsRoot ? content : nullptr; }

void KxCmdTestDoc::SetUpTestSuite() {
    ZvDB::init();
    KxJwAssetObject::initClass();
    KxJwEffectObject::initClass();
    KxTestLeaf::classDef = cmdTestProto("cmdleaf.wrl",
                                        "#VRML V2.0 utf8\n"
                                        "PROTO CmdLeaf [ exposedField MFNode xforms [] ]\n"
                                        "{ Shape { geometry Box { size 1 1 1 } } }\n",
                                        "CmdLeaf");
    KxTestUrlAsset::classDef =
        cmdTestProto("cmdurl.wrl",
                     "#VRML V2.0 utf8\n"
                     "PROTO CmdUrl [ exposedField MFNode xforms [] exposedField MFString url [] ]\n"
                     "{ Shape { geometry Box { size 1 1 1 } } }\n",
                     "CmdUrl");
}

void KxCmdTestDoc::TearDownTestSuite() {
    // A proto that failed to load is null and is skipped. Clearing the pointers afterwards keeps a
    // later suite from using a released definition, and lets the checks in SetUp notice a failed
    // load.
    for (ZvProtoDef* def : {KxTestLeaf::classDef, KxTestUrlAsset::classDef})
        if (def != nullptr) def->unref();
    KxTestLeaf::classDef = nullptr;
    KxTestUrlAsset::classDef = nullptr;
}

void KxCmdTestDoc::SetUp() {
    ASSERT_NE(KxTestLeaf::classDef, nullptr);
    ASSERT_NE(KxTestUrlAsset::classDef, nullptr);
    registry = std::make_unique<plat::Registry>(scratch.file("registry"));
    // The global instance is a plain pointer to the registry this fixture owns, so TearDown must
    // clear it before the fixture goes.
    plat::Registry::setInstance(registry.get());
    setenv("TARNEL_DATA_DIR", NIMBRA_DATA_DIR, 1);
    app = std::make_unique<KxTestApp>("/nowhere/dev/build/bin/program");
    top = assets.createTopLevelGroup();
    ASSERT_NE(top, nullptr);
}

void KxCmdTestDoc::TearDown() {
    // Commands first: some hold elements out of the document.
    cmds.clear();
    effects.deleteAllEffects();
    // top is null when an assertion ended SetUp early, since TearDown still runs in that case.
    if (top != nullptr) {
        top->destroy();
        delete top;
    }
    for (KxAsset* asset : outside) {
        asset->destroy();
        delete asset;
    }
    app.reset();
    KxAsset::releaseSensorDefinitions();
    KxBasicGroupAsset::releaseProtoDef();
    plat::Registry::setInstance(nullptr);
    unsetenv("TARNEL_DATA_DIR");
}

// With add false the asset stays out of the document and goes into outside, which TearDown
// destroys and deletes.
KxTestLeaf* KxCmdTestDoc::leaf(bool add) {
    auto* asset = new KxTestLeaf(&meta);
    asset->genVrml();
    if (add)
        assets.addAsset(asset, 0, 0);
    else
        outside.push_back(asset);
    return asset;
}

// Appends the members in the order given. One without a parent in the document is appended
// directly, and an empty list gives an empty group.
KxBasicGroupAsset* KxCmdTestDoc::group(const std::vector<KxAsset*>& members, bool add) {
    auto* g = new KxTestGroup(&meta);
    g->genVrml();
    for (KxAsset* member : members) {
        // Members made by leaf() sit at the top; they move into the group.
        if (KxBasicGroupAsset* parent = assets.findParent(member->getId())) parent->remove(member);
        g->append(member);
    }
    if (add)
        assets.addAsset(g, 0, 1);
    else
        outside.push_back(g);
    return g;
}

KxTestUrlAsset* KxCmdTestDoc::urlAsset() {
    auto* asset = new KxTestUrlAsset(&meta);
    asset->genVrml();
    assets.addAsset(asset, 0, 0);
    return asset;
}

KxTestEffect* KxCmdTestDoc::effect(KxAsset* asset, int slots) {
    auto* e = new KxTestEffect(&meta, slots);
    // With a null asset the effect's temporary asset list is left untouched.
    if (asset != nullptr) e->setTempAssetList({asset});
    effects.addEffect(e, 0);
    return e;
}

// Replaces no elements itself but hands over copies of their ids, in order, between the begin and
// end calls. Each pointer must be non-null and have an id, as both are dereferenced.
void KxCmdTestDoc::select(const std::vector<KxSelectableElement*>& elements) {
    std::vector<KxElementId> ids;
    for (KxSelectableElement* e : elements) ids.push_back(*e->getId());
    selection.beginChangeSelection();
    selection.select(std::move(ids));
    selection.endChangeSelection();
}

std::vector<uint32_t> KxCmdTestDoc::selectedNumbers() const {
    std::vector<uint32_t> list;
    for (const KxElementId& id : selection.getSelection()) list.push_back(id.getIdNum());
    return list;
}

// Gives the expected side of a comparison with selectedNumbers(). Both lists keep their source
// order, so comparing them also checks the order of the selection.
std::vector<uint32_t> KxCmdTestDoc::numbers(const std::vector<KxSelectableElement*>& elements) {
    std::vector<uint32_t> list;
    for (KxSelectableElement* e : elements) list.push_back(e->getId()->getIdNum());
    return list;
}
