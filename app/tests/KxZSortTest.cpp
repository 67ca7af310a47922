// The depth order of flat assets in a real document: outlines, layers, the
// placement of new and moved assets and the four ordering commands, each
// one undo step.

#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxZSort.h>
#include <app/KxZSortLayer.h>
#include <assetkit/KxAssetSetTransformCmd.h>
#include <basics/QbCompletionTask.h>
#include <framework/KxAsset.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxLetterAssetServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxProtoFile.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <placard/KxBackgroundImageAsset.h>
#include <placard/KxRectAsset.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvTransform.h>
#include <testsupport/ScratchDir.h>

#include <cmath>
#include <numbers>
#include <type_traits>

// The placard library's registration, as the program's start-up runs it.
void FuncRegisterKxPlacardAssetDll();

namespace {

// A flat test asset: a 1 x 1 plate, or one without extent.
class ZSortAsset : public KxAsset {
public:
    enum Kind { kPlate, kEmpty };
    ZSortAsset(KxMetaMgr* mgr, Kind which) : KxAsset(mgr), kind(which) {}
    // The definition is looked up on each call, so loadClasses must have run before an asset is
    // generated.
    ZvProtoDef* getProtoDef() const override { return kind == kEmpty ? emptyDef : plateDef; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    using KxAsset::setPlanarFeedback;

    // Writes both prototypes to a scratch file and loads them by name; true only if both were
    // found. The plate is a box of 1 x 1 around its origin, so one placed at (3, 1) covers 2.5 to
    // 3.5 across and 0.5 to 1.5 up.
    static bool loadClasses(const testsupport::ScratchDir& dir) {
        KxJwAssetObject::initClass();
        dir.write("zsort.wrl",
                  "#VRML V2.0 utf8\n"
                  "PROTO ZSortPlate [ field SFNode parent NULL ]\n"
                  "  { Shape { geometry Box { size 1 1 0.01 } } }\n"
                  "PROTO ZSortEmpty [ field SFNode parent NULL ] { Group { } }\n");
        const QbString file(dir.file("zsort.wrl").c_str());
        plateDef = KxLoadProtoDefFromPath(file, QbString("ZSortPlate"));
        emptyDef = KxLoadProtoDefFromPath(file, QbString("ZSortEmpty"));
        return plateDef != nullptr && emptyDef != nullptr;
    }
    // Gives up the references and clears the pointers, so a second call does nothing and a later
    // loadClasses starts fresh.
    static void unloadClasses() {
        for (ZvProtoDef** def : {&plateDef, &emptyDef}) {
            if (*def != nullptr) (*def)->unref();
            *def = nullptr;
        }
    }
    static inline ZvProtoDef* plateDef = nullptr;
    static inline ZvProtoDef* emptyDef = nullptr;

private:
    Kind kind;
};

class ZSortText : public ZSortAsset, public KxLetterAssetServices {
public:
    // With planar feedback off, only the letter services can make this asset sortable. A plain
    // plate with the flag off is left out.
    explicit ZSortText(KxMetaMgr* mgr) : ZSortAsset(mgr, kPlate) { setPlanarFeedback(false); }
    bool hasClientSideFonts() const override { return false; }
};

class ZSortGroup : public KxBasicGroupAsset {
public:
    explicit ZSortGroup(KxMetaMgr* mgr) : KxBasicGroupAsset(mgr) {}
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
};

// Holds a document with its sorter and offers three ways in: put() keeps the depth it is given,
// create() lets the sorter place the asset, and grouped() adds a member inside a group. The
// prototypes and the placard classes are ready before the document is made.
class KxZSortTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(ZSortAsset::loadClasses(dir));
        FuncRegisterKxPlacardAssetDll();
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
        sorter = doc->getZSort();
        ASSERT_NE(sorter, nullptr);
    }
    // Closing a document shortens the list, so the front is read again each time. The prototypes
    // are unloaded only after the documents, and the assets built from them, are gone.
    void TearDown() override {
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        ZSortAsset::unloadClasses();
        ShellFixture::TearDown();
    }
    // An asset at (x, y, z), not yet in the document.
    template <class Asset = ZSortAsset, class... Args>
    Asset* make(float x, float y, float z, Args... args) {
        auto* asset = new Asset(doc->getMetaMgr(), args...);
        // Generated first, because the size and the transform are set on what this builds.
        asset->genVrml();
        // Only placards have a pixel size. 72 x 36 pixels come out as 1 x 0.5 units, so placards
        // less than 1 apart in x overlap when they share y.
        if constexpr (std::is_base_of_v<KxPlacardAsset, Asset>) asset->setSize(72, 36);
        asset->getTransform()->translation.setValue(x, y, z);
        return asset;
    }
    // An asset at (x, y, z) in the document, entered without placement.
    template <class Asset = ZSortAsset, class... Args>
    Asset* put(float x, float y, float z, Args... args) {
        Asset* asset = make<Asset>(x, y, z, args...);
        // Placement is off only while the asset is added, so the z passed in survives. It is
        // switched on again for whatever the test does next.
        sorter->setAdjustDepths(false);
        EXPECT_EQ(doc->getAssetMgr()->addAsset(asset, 0, 0), 1);
        sorter->setAdjustDepths(true);
        return asset;
    }
    // A 72 x 36-pixel rectangle placard.
    KxRectAsset* placard(float x, float z) { return put<KxRectAsset>(x, 0, z); }
    // As the creation tools announce a new flat asset.
    KxRectAsset* create(float x, float z) {
        // Unlike put(), this leaves placement on and announces the asset, so its final z may
        // differ from the one passed in.
        KxRectAsset* asset = make<KxRectAsset>(x, 0, z);
        EXPECT_EQ(doc->getAssetMgr()->addAsset(asset, 0, 0), 1);
        doc->getAssetMgr()->invokeCreatedCallbacks(asset);
        return asset;
    }
    // A group holding a placard at (x, 0, 0), both in the document.
    ZSortGroup* grouped(float x, KxRectAsset*& member) {
        member = make<KxRectAsset>(x, 0, 0);
        auto* group = new ZSortGroup(doc->getMetaMgr());
        group->genVrml();
        // Appended before the group is added, so the member enters the document along with its
        // group. It is handed back through the reference.
        group->append(member);
        sorter->setAdjustDepths(false);
        EXPECT_EQ(doc->getAssetMgr()->addAsset(group, 0, 1), 1);
        sorter->setAdjustDepths(true);
        return group;
    }
    // The z of the asset's own translation, which inside a placed group is not its depth in the
    // document.
    static float z(const KxAsset* asset) {
        return asset->getTransform()->translation.getValue()[2];
    }
    uint32_t steps() const { return doc->getCmdMgr()->getNumExecuted(); }
    QbCmd::Result undo() { return doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask); }

    testsupport::ScratchDir dir;
    KxDoc* doc = nullptr;
    KxZSort* sorter = nullptr;
};

// Tolerance for depths, far below the 0.005 between neighbouring ones, so a missing step cannot
// slip through.
constexpr float kNear = 1e-5f;

TEST_F(KxZSortTest, DocumentInstallsItsSorterForTheOrderingCommands) {
    EXPECT_EQ(doc->getDepthSorter(), sorter);
    KxRectAsset* back = placard(0, 0);
    KxRectAsset* front = placard(0.5f, 0.005f);
    auto* selection = static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    selection->select({*back->getId()});
    ASSERT_TRUE(doc->commands().run(15046));
    // One step in front of the front placard: 0.005 + 0.005 = 0.01. The one that was passed keeps
    // its depth.
    EXPECT_NEAR(z(back), 0.01f, kNear);
    EXPECT_NEAR(z(front), 0.005f, kNear);
}

TEST_F(KxZSortTest, PlacardOutlineIsItsPixelSizeAtItsPlace) {
    KxRectAsset* a = placard(0.5f, 0.2f);
    ZSortAsset* plate = put(3, 1, 0, ZSortAsset::kPlate);
    KxZSortNode node(a, nullptr), plateNode(plate, nullptr);
    // Centred on x = 0.5 and 1 unit wide, the placard reaches from 0 to 1; half a unit high, it
    // reaches 0.25 to either side of 0.
    EXPECT_NEAR(node.getOutline().getMin()[0], 0, kNear);
    EXPECT_NEAR(node.getOutline().getMax()[0], 1, kNear);
    EXPECT_NEAR(node.getOutline().getMin()[1], -0.25f, kNear);
    EXPECT_NEAR(node.getOutline().getMax()[1], 0.25f, kNear);
    EXPECT_NEAR(plateNode.getOutline().getMin()[0], 2.5f, kNear) << "others use their box";
    EXPECT_NEAR(plateNode.getOutline().getMax()[1], 1.5f, kNear);
    EXPECT_EQ(node.getNormal(), SbVec3f(0, 0, 1));
    EXPECT_EQ(node.getOrigin(), SbVec3f(0.5f, 0, 0.2f));

    // The asset's own scale is not part of its plane.
    a->getScaleTransform()->scale.setValue(2, 2, 2);
    EXPECT_EQ(node.getOrigin(), SbVec3f(0.5f, 0, 0.2f));
    EXPECT_EQ(node.getNormal(), SbVec3f(0, 0, 1));
    // The outline is stored in the node and changes only when computed again. At twice the size
    // the placard is 2 wide, so its right edge is 0.5 + 1 = 1.5.
    node.computeOutline();
    EXPECT_NEAR(node.getOutline().getMax()[0], 1.5f, kNear) << "a placard's size follows its scale";
}

// A zero scale component once divided the plane by zero; such an asset now
// keeps a sound plane and has a point outline.
TEST_F(KxZSortTest, PointOutlinesOverlapNothing) {
    KxRectAsset* a = placard(0, 0);
    KxRectAsset* squashed = placard(0.2f, 0);
    // A zero in z alone is enough: the outline shrinks to a point although the x and y scales are
    // still 1.
    squashed->getScaleTransform()->scale.setValue(1, 1, 0);
    ZSortAsset* empty = put(0, 0, 0, ZSortAsset::kEmpty);
    KxZSortNode node(a, nullptr), flat(squashed, nullptr), none(empty, nullptr);

    EXPECT_EQ(flat.getNormal(), SbVec3f(0, 0, 1));
    EXPECT_EQ(flat.getOrigin(), SbVec3f(0.2f, 0, 0));
    EXPECT_EQ(flat.getOutline().getMin(), flat.getOutline().getMax());
    EXPECT_NEAR(flat.getOutline().getMin()[0], 0.2f, kNear);
    EXPECT_EQ(none.getOutline().getMin(), SbVec2f(0, 0)) << "no extent: the box at 0";
    EXPECT_EQ(none.getOutline().getMax(), SbVec2f(0, 0));
    // Both points lie within the outline of a, and the question is asked from each side, so
    // neither order of the arguments may report an overlap.
    for (const KxZSortNode* point : {&flat, &none}) {
        EXPECT_FALSE(node.overlaps(*point));
        EXPECT_FALSE(point->overlaps(node));
    }
    // It joins the page's layer and stays where it is.
    doc->getAssetMgr()->invokeCreatedCallbacks(squashed);
    EXPECT_EQ(z(squashed), 0);
    EXPECT_EQ(sorter->getLayers().size(), 1u);
}

TEST_F(KxZSortTest, GroupAndItsMemberNeverOverlap) {
    KxRectAsset* member = nullptr;
    ZSortGroup* group = grouped(0, member);
    KxRectAsset* other = placard(0.3f, 0);
    KxZSortNode groupNode(group, nullptr), memberNode(member, nullptr), otherNode(other, nullptr);
    EXPECT_FALSE(groupNode.overlaps(memberNode));
    EXPECT_FALSE(memberNode.overlaps(groupNode));
    // The member does overlap a third placard, so the two results above come from the group
    // relation and not from an outline that overlaps nothing.
    EXPECT_TRUE(memberNode.overlaps(otherNode));
}

// A step is taken into the space of the asset's transform as a direction:
// the placement of a group around the asset must not scale it.
TEST_F(KxZSortTest, StepsInsideAPlacedGroupAreExact) {
    KxRectAsset* member = nullptr;
    ZSortGroup* group = grouped(0, member);
    group->getTransform()->translation.setValue(1, 2, 5);
    KxZSortLayer layer(SbVec3f(0, 0, 1));
    layer.insertPlain(std::make_unique<KxZSortNode>(member, nullptr));
    KxZSortNode& node = *layer.findNode(member);
    // Depth is measured in the document along the layer's normal: the member's own z of 0 plus the
    // group's 5.
    EXPECT_NEAR(node.getDepth(), 5, kNear);
    node.moveBy(layer, -kZSortStep, false, false);
    // Checked against a much tighter tolerance than elsewhere: the member's own z must change by
    // the step itself, whatever the group's placement.
    EXPECT_NEAR(z(member), -kZSortStep, 1e-7f);
    EXPECT_NEAR(node.getDepth(), 5 - kZSortStep, kNear);
}

TEST_F(KxZSortTest, LayerQueriesAndInsertAbove) {
    KxZSortLayer layer(SbVec3f(0, 0, 1));
    // An empty layer answers with a range of 0 to 0.
    EXPECT_EQ(layer.depthRange(), (std::pair<float, float>(0, 0)));
    // Each is 1 wide, so they cover -0.5 to 0.5, 0 to 1 and 4.5 to 5.5: the first two overlap and
    // the third stands apart.
    KxRectAsset* first = placard(0, 0);
    KxRectAsset* second = placard(0.5f, 0);
    KxRectAsset* apart = placard(5, 0);
    layer.insertAbove(std::make_unique<KxZSortNode>(first, nullptr));
    layer.insertAbove(std::make_unique<KxZSortNode>(second, nullptr));
    layer.insertAbove(std::make_unique<KxZSortNode>(apart, nullptr));
    EXPECT_NEAR(z(second), 0.005f, kNear) << "in front of the one it overlaps";
    EXPECT_EQ(z(apart), 0) << "overlapping nothing, it stays";
    EXPECT_NEAR(layer.depthRange().second, 0.005f, kNear);

    KxZSortNode& a = *layer.findNode(first);
    KxZSortNode& b = *layer.findNode(second);
    // These queries look only at assets whose outline overlaps the given one, and give null when
    // there is none.
    EXPECT_EQ(layer.frontMost(a), &b);
    EXPECT_EQ(layer.backMost(b), &a);
    EXPECT_EQ(layer.nearestInFront(a), &b);
    EXPECT_EQ(layer.nearestBehind(a), nullptr);
    EXPECT_EQ(layer.nearestInFront(*layer.findNode(apart)), nullptr);
    layer.remove(&b);
    EXPECT_EQ(layer.findNode(second), nullptr);
    // The third placard is still in the layer, but it does not overlap the first, so nothing is in
    // front.
    EXPECT_EQ(layer.frontMost(a), nullptr);
}

TEST_F(KxZSortTest, CreatedPlacardGoesInFrontOfWhatItOverlaps) {
    KxRectAsset* first = create(0, 0);
    KxRectAsset* second = create(0.5f, 0);
    EXPECT_NEAR(z(second) - z(first), 0.005f, kNear);
    // Far to the side it overlaps neither of the others, so it keeps depth 0 although another
    // asset in the layer is further forward.
    KxRectAsset* apart = create(5, 0);
    EXPECT_EQ(z(apart), 0);

    // With automatic placement off a new asset keeps its depth.
    doc->setAdjustDepths(false);
    KxRectAsset* kept = create(0.2f, -1);
    EXPECT_EQ(z(kept), -1);
}

// Moved onto another's depth, an asset pushes that one back, and so on from
// each pushed one, every asset at most once; the pushes are chained to the
// move, so one undo takes them all back.
TEST_F(KxZSortTest, MoveOntoADepthPushesBackInOneUndoStep) {
    // In the chain, a lands on b at 0, b goes to -0.005 where c is, and c goes on to -0.01. With
    // all three at 0, b and c are both pushed to -0.005 and stay level though they overlap,
    // because neither is pushed twice.
    struct Case {
        const char* name;
        float b, c;  // depths before the move of a onto 0
        float bAfter, cAfter;
    } const cases[] = {
        {"a chain", 0, -0.005f, -0.005f, -0.01f},
        {"three at one depth", 0, 0, -0.005f, -0.005f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KxRectAsset* b = placard(0.3f, k.b);
        KxRectAsset* c = placard(0.6f, k.c);
        KxRectAsset* a = placard(0, 0.5f);
        KxRectAsset* far = placard(9, 0);
        const uint32_t before = steps();
        auto* move = new KxAssetSetTranslationCmd(QbString("move"), doc->getMetaMgr());
        move->setAsset(*a);
        move->setTranslation(SbVec3f(0, 0, 0));
        // The move runs as a command first and is announced afterwards. The pushes answer the
        // announcement, so they find the move already in the history to be chained to.
        ASSERT_EQ(KxCmdMgr::executeFor(doc->getMetaMgr(), move), QbCmd::Executed);
        doc->getAssetMgr()->invokeTransformChangedCallbacks(a);
        EXPECT_EQ(z(a), 0);
        EXPECT_NEAR(z(b), k.bAfter, kNear);
        EXPECT_NEAR(z(c), k.cAfter, kNear);
        EXPECT_EQ(z(far), 0);
        EXPECT_NEAR(sorter->findNode(c)->getDepth(), k.cAfter, kNear) << "depths follow each step";

        ASSERT_EQ(undo(), QbCmd::Unexecuted);
        EXPECT_EQ(steps(), before) << "the move and its pushes are one step";
        EXPECT_NEAR(z(a), 0.5f, kNear);
        EXPECT_NEAR(z(b), k.b, kNear);
        EXPECT_NEAR(z(c), k.c, kNear);
        // Clears the document, so that the next case does not meet these assets at the same
        // places.
        for (KxAsset* asset : {a, b, c, far}) doc->getAssetMgr()->deleteAsset(asset, 1, 1);
    }
}

TEST_F(KxZSortTest, LayersCaptureNearbyDepthsOnParallelPlanes) {
    placard(0, 0);
    placard(0.3f, 0.005f);
    ASSERT_EQ(sorter->getLayers().size(), 1u);
    // The front is at 0.005, so this is 0.05 ahead and joins, which moves the front to 0.055. The
    // next placard at 0.205 is 0.15 ahead of that and is too far.
    placard(4, 0.055f);
    EXPECT_EQ(sorter->getLayers().size(), 1u) << "0.05 in front of the front joins";
    placard(8, 0.205f);
    EXPECT_EQ(sorter->getLayers().size(), 2u) << "0.15 in front of the front starts a layer";
    EXPECT_EQ(sorter->getLayers().front()->getNormal(), SbVec3f(0, 0, 1));

    // Turned away, the same plane; its normal is kept toward +z.
    KxRectAsset* turned = placard(12, -0.01f);
    // Half a turn about y points the placard to -z. Its depth lies close to the first layer, so
    // once the normal is turned back toward +z it needs no layer of its own.
    turned->getTransform()->rotation.setValue(
        SbRotation(SbVec3f(0, 1, 0), std::numbers::pi_v<float>));
    doc->getAssetMgr()->invokeTransformChangedCallbacks(turned);
    EXPECT_EQ(sorter->getLayers().size(), 2u);
    // Upright, a new plane.
    KxRectAsset* upright = placard(0, 0);
    // A quarter turn about x swings the normal from the z axis onto the y axis, parallel to
    // neither of the existing layers.
    upright->getTransform()->rotation.setValue(
        SbRotation(SbVec3f(1, 0, 0), std::numbers::pi_v<float> / 2));
    doc->getAssetMgr()->invokeTransformChangedCallbacks(upright);
    EXPECT_EQ(sorter->getLayers().size(), 3u);
    EXPECT_GE(sorter->getLayers().front()->getNormal()[1], -kNear);

    doc->getAssetMgr()->deleteAsset(upright, 1, 1);
    EXPECT_EQ(sorter->getLayers().size(), 2u) << "a layer goes with its last asset";
}

TEST_F(KxZSortTest, WhichAssetsTakePart) {
    auto* background = put<KxBackgroundImageAsset>(0, 0, 0);
    ZSortText* text = put<ZSortText>(0, 0, 0);
    ZSortAsset* solid = put(0, 0, 0, ZSortAsset::kPlate);
    solid->setPlanarFeedback(false);
    // The plate was sortable when it was added. The sorter looks at it again on this announcement
    // and drops it, now that its planar feedback is off.
    doc->getAssetMgr()->invokeTransformChangedCallbacks(solid);
    ASSERT_TRUE(background->hasPlanarFeedback());
    EXPECT_FALSE(KxZSort::isSortable(background)) << "an image background never, flat as it is";
    EXPECT_EQ(sorter->findNode(background), nullptr);
    EXPECT_TRUE(KxZSort::isSortable(text)) << "text without planar feedback";
    EXPECT_NE(sorter->findNode(text), nullptr);
    EXPECT_EQ(sorter->findNode(solid), nullptr);

    KxRectAsset* onTop = placard(0, 0.005f);
    // The ordering commands must also cope with an asset the sorter does not hold: the query says
    // no and the command leaves its depth alone.
    EXPECT_FALSE(sorter->canSendBackward(background));
    sorter->sendToBack(background);
    sorter->bringToFront(onTop);
    EXPECT_EQ(z(background), 0);
    EXPECT_NEAR(z(onTop), 0.005f, kNear) << "already in front of the text";
}

struct ZSortOrderCase {
    const char* name;
    int asset;  // 0 back, 1 middle, 2 front
    // A pointer to the member function, so a table row can name the command to run.
    void (KxZSort::*order)(KxAsset*);
    float back, middle, front;
};

// Three overlapping placards at 0, 0.005 and 0.01; each ordering command is
// one undo step of its own.
TEST_F(KxZSortTest, OrderingCommands) {
    // Bring forward puts the back one a step past the middle, at 0.01; the front is there and
    // moves on to 0.015. Bring to front goes past the front itself, to 0.015, and pushes nothing.
    // The two send commands mirror this: sent backward, the front one lands on 0 and pushes the
    // back one to -0.005.
    const ZSortOrderCase cases[] = {
        {"bring forward", 0, &KxZSort::bringForward, 0.01f, 0.005f, 0.015f},
        {"bring to front", 0, &KxZSort::bringToFront, 0.015f, 0.005f, 0.01f},
        {"send backward", 2, &KxZSort::sendBackward, -0.005f, 0.005f, 0},
        {"send to back", 2, &KxZSort::sendToBack, 0, 0.005f, -0.005f},
        // Already in front: just in front of the next one behind.
        {"front to front", 2, &KxZSort::bringToFront, 0, 0.005f, 0.01f},
        {"back to back", 0, &KxZSort::sendToBack, 0, 0.005f, 0.01f},
    };
    // The places are 0.2 apart and each placard is 1 wide, so each pair overlaps and the order
    // matters between all three.
    KxRectAsset* p[] = {placard(0, 0), placard(0.2f, 0.005f), placard(0.4f, 0.01f)};
    for (const ZSortOrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t before = steps();
        (sorter->*c.order)(p[c.asset]);
        EXPECT_NEAR(z(p[0]), c.back, kNear);
        EXPECT_NEAR(z(p[1]), c.middle, kNear);
        EXPECT_NEAR(z(p[2]), c.front, kNear);
        // The last two cases change no depth and may leave no step. An undo without this check
        // would then take back something from before the case.
        if (steps() > before) {
            ASSERT_EQ(undo(), QbCmd::Unexecuted);
        }
        EXPECT_EQ(steps(), before);
        EXPECT_NEAR(z(p[0]), 0, kNear);
        EXPECT_NEAR(z(p[2]), 0.01f, kNear);
    }
    EXPECT_TRUE(sorter->canBringForward(p[0]));
    EXPECT_FALSE(sorter->canSendBackward(p[0]));
    EXPECT_TRUE(sorter->canSendBackward(p[2]));
    EXPECT_FALSE(sorter->canBringForward(p[2]));
}

TEST_F(KxZSortTest, RebuildEntersTheLeavesOfGroups) {
    KxRectAsset* inside = nullptr;
    ZSortGroup* group = grouped(0, inside);
    ZSortText* text = put<ZSortText>(1, 0, 0);
    // Builds the layers anew from the document. A group is not entered itself; the sorter goes
    // down to its members.
    sorter->rebuild();
    EXPECT_NE(sorter->findNode(inside), nullptr);
    EXPECT_NE(sorter->findNode(text), nullptr);
    EXPECT_EQ(sorter->findNode(group), nullptr);
    doc->onCloseDocument();
    EXPECT_TRUE(sorter->getLayers().empty()) << "emptied with the document";
}

}  // namespace
