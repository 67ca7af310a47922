// Kit paths seen through their kits, and the details kits attach to
// picked points.

#include "KitTestSupport.h"

#include <scenecore/SoCube.h>
#include <scenecore/SoNodeKitDetail.h>
#include <scenecore/SoNodeKitPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSeparatorKit.h>
#include <scenecore/SoShapeKit.h>

namespace {

// The last node of the full path, whatever kits hide.
SoNode* fullTail(const SoPath* path) { return path->getNode(path->getFullLength() - 1); }

// Checks how SoNodeKitPath shows a path as its head and the kits on it while keeping the nodes
// between them, and how picking describes a hit to each kit. SetUp builds a separator kit with
// four shape kits under a plain root, and pathToCube gives a path down to the last item's cube.
// The path tests shorten, extend and compare such paths, checking visible and full lengths side by
// side. The detail tests use the same scene, and the last one takes it apart.
class SoNodeKitPathTest : public KitTest {
protected:
    // root -> separator kit -> ... -> its child list's items (shape kits).
    void SetUp() override {
        root = new SoSeparator;
        // This is the only reference the fixture takes. The kit and its items live through root,
        // so the kit and item pointers below are borrowed.
        root->ref();
        kit = new SoSeparatorKit;
        root->addChild(kit);
        // Indices must rise from 0, because an item can be set at most one place past the current
        // end of the list.
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(
                kit->setPart(("childList[" + std::to_string(i) + "]").c_str(), new SoShapeKit));
        }
        item = static_cast<SoShapeKit*>(kit->getPart("childList[3]", FALSE));
    }
    void TearDown() override { root->unref(); }

    // The full path root -> ... -> item 3's cube, as a kit path.
    SoNodeKitPath* pathToCube() {
        // The path has to lead to the kit first: root is the head and the kit is its child 0. The
        // reference taken here is dropped once the longer path exists, and callers take their own
        // on the result.
        SoPath* toKit = new SoPath(root);
        toKit->ref();
        toKit->append(0);
        SoNodeKitPath* path = kit->createPathToPart("childList[3].shape", FALSE, toKit);
        toKit->unref();
        return path;
    }

    SoSeparator* root = nullptr;
    SoSeparatorKit* kit = nullptr;
    SoShapeKit* item = nullptr;
};

TEST_F(SoNodeKitPathTest, ShowsTheHeadAndTheKitsOnly) {
    SoNodeKitPath* path = pathToCube();
    ASSERT_NE(path, nullptr);
    path->ref();
    // The nine nodes are root, kit, top separator, list part, container, item, the item's top
    // separator, its shape separator and the cube. Only root and the two kits are visible, hence
    // 3.
    EXPECT_EQ(path->getFullLength(), 9);
    EXPECT_EQ(path->getLength(), 3);
    EXPECT_EQ(path->getTail(), item);
    EXPECT_EQ(path->getNode(0), root);
    EXPECT_EQ(path->getNode(1), kit);
    // Past the visible end the last kit is the answer, and below, counting too far from the tail
    // gives the head. A negative index gives null.
    EXPECT_EQ(path->getNode(7), item);
    EXPECT_EQ(path->getNode(-1), nullptr);
    EXPECT_EQ(path->getNodeFromTail(0), item);
    EXPECT_EQ(path->getNodeFromTail(9), root);
    EXPECT_TRUE(path->containsNode(kit));

    // pop ends at the list's container; truncate(1) just before the kit.
    path->pop();
    EXPECT_EQ(path->getLength(), 2);
    EXPECT_EQ(path->getFullLength(), 5);
    EXPECT_EQ(fullTail(path), KitAccess::container(kit, "childList"));
    path->truncate(1);
    EXPECT_EQ(path->getFullLength(), 1);
    EXPECT_EQ(path->getTail(), root);
    path->unref();
}

TEST_F(SoNodeKitPathTest, AppendGoesDownToAKitBelowTheTail) {
    SoNodeKitPath* path = pathToCube();
    path->ref();
    // The first pop takes away the item, the second the outer kit, leaving the head alone.
    path->pop();
    path->pop();
    ASSERT_EQ(path->getTail(), root);
    path->append(kit);
    EXPECT_EQ(path->getFullLength(), 2);
    // The hidden nodes on the way are filled in: top separator, list part, container and item
    // bring the full length from 2 to 6, while the visible length grows by one.
    path->append(item);
    EXPECT_EQ(path->getLength(), 3);
    EXPECT_EQ(fullTail(path), item);

    // A kit not below the tail leaves the path as it was.
    Held stranger(new SoShapeKit);
    path->append(stranger.get());
    EXPECT_EQ(path->getFullLength(), 6);
    EXPECT_EQ(fullTail(path), item);

    SoNodeKitPath* other = pathToCube();
    other->ref();
    // This path ends at the item with 6 nodes, the other at the cube with 9. They are equal
    // because only the visible nodes are compared, and the fork is the index of the last one they
    // share.
    EXPECT_TRUE(*path == *other);
    EXPECT_EQ(path->findFork(other), 2);
    other->pop();
    EXPECT_FALSE(*path == *other);
    EXPECT_EQ(path->findFork(other), 1);
    other->unref();
    path->unref();
}

TEST_F(SoNodeKitPathTest, PickingAnItemNamesTheListItem) {
    // Moves item 3 away from the other three cubes at the origin, so that a ray at x = 10 can only
    // meet this one.
    ASSERT_TRUE(kit->set("childList[3].transform { translation 10 0 0 }"));
    SoRayPickAction pick(SbViewportRegion(100, 100));
    pick.setRay(SbVec3f(10, 0, 9), SbVec3f(0, 0, -1));
    pick.apply(root);
    const SoPickedPoint* point = pick.getPickedPoint();
    ASSERT_NE(point, nullptr);
    // One picked point carries a detail for each kit on the path: the outer kit names the list
    // item, the inner one its shape.
    const auto* outer = static_cast<const SoNodeKitDetail*>(point->getDetail(kit));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->getTypeId(), SoNodeKitDetail::getClassTypeId());
    EXPECT_EQ(outer->getNodeKit(), kit);
    // The part node is the list part itself; only the part name carries the item's index.
    EXPECT_EQ(outer->getPart(), kit->childList.getValue());
    EXPECT_EQ(outer->getPartName(), SbName("childList[3]"));
    const auto* inner = static_cast<const SoNodeKitDetail*>(point->getDetail(item));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getPart(), item->shape.getValue());
    EXPECT_EQ(inner->getPartName(), SbName("shape"));
}

TEST_F(SoNodeKitPathTest, DetailCopiesHoldTheirOwnReferences) {
    auto* detail = new SoNodeKitDetail;
    detail->setNodeKit(item);
    detail->setPart(item->shape.getValue());
    detail->setPartName("shape");
    SoDetail* copy = detail->copy();
    delete detail;
    // With the first detail deleted and the kit out of the scene, the copy's own references are
    // what keeps the item and its cube alive. The checks below read the cube's type, so they need
    // it to be still there.
    root->removeAllChildren();
    auto* kept = static_cast<SoNodeKitDetail*>(copy);
    EXPECT_EQ(kept->getNodeKit(), item);
    EXPECT_EQ(kept->getPart()->getTypeId(), SoCube::getClassTypeId());
    EXPECT_EQ(kept->getPartName(), SbName("shape"));
    delete copy;
}

}  // namespace
