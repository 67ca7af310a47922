/*
 * Checks which routes between fields a scene accepts, and that route, field value and node name
 * edits are recorded and undone. Setup parses one small world with named nodes and an existing
 * route from T to P, and puts its nodes under the root; tests then reach fields by node and field
 * name. Edits run inside a command whose undo items can be counted, and one undo step reverses the
 * whole command. One test adds an opened and a closed Inline from files on disk to see how their
 * borders limit routing.
 */
#include <scenecore/JwNodeUndo.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvRoute.h>

#include <scenecore/JwClosedInlineObject.h>
#include <scenecore/JwOpenInlineObject.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvInline.h>
#include <testsupport/ScratchDir.h>

#include "SceneTestSupport.h"

namespace {

class JwSceneRoutesTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        const std::string text =
            "#VRML V2.0 utf8\n"
            "DEF T TimeSensor {} DEF P PositionInterpolator { key [0 1] keyValue [0 0 0, 1 1 1] } "
            "DEF S Transform {}\n"
            "DEF G Group { children DEF H Group {} } DEF W WorldInfo {}\n"
            "DEF A Shape {} DEF B Shape {}\n"
            "ROUTE T.fraction_changed TO P.set_fraction";
        SoInput in;
        in.setBuffer(text.data(), text.size());
        SoNodeList nodes;
        // A parse failure ends the setup here, before any node is added, and the later lookups by
        // name would then fail too.
        ASSERT_EQ(ZvDB::readAll(&in, &context, nodes), 1);
        for (int i = 0; i < nodes.getLength(); ++i) root->addChild(static_cast<ZvNode*>(nodes[i]));
    }
    // Finds the node by its global name, so names must be unique among live nodes. A missing node
    // or field is recorded as a failure and gives null, which a caller that dereferences the
    // result must not get.
    static SoField* field(const char* node, const char* name) {
        SoNode* found = SoNode::getByName(node);
        EXPECT_NE(found, nullptr) << node;
        SoField* f = found != nullptr ? found->getField(name) : nullptr;
        EXPECT_NE(f, nullptr) << node << "." << name;
        return f;
    }
    static std::string problemText(int problem) {
        // The starting text shows through when a problem number has no message of its own, which
        // is how the check with 11 tells that nothing was written.
        SbString text("unchanged");
        JwScene::getProblemString(problem, text);
        return text.getString();
    }
    ZvFileContext context;
};

TEST_F(JwSceneRoutesTest, CanRouteNamesEachRefusal) {
    struct Row {
        SoField* from;
        SoField* to;
        JwScene::RouteProblem problem;
        const char* text;
    };
    SoField* fraction = field("T", "fraction_changed");
    // The two children rows differ in direction alone. G contains H, so routing G's children into
    // H could place a node inside itself and is refused, while H into G is fine. Appearance and
    // geometry are both node fields, but they accept different kinds of node, so matching field
    // types aren't enough. The existing route is the one from the setup text.
    for (const Row& row : {
             Row{fraction, nullptr, JwScene::NULL_FIELD, "Null field"},
             Row{fraction, fraction, JwScene::IDENTICAL_FIELDS, "Identical fields"},
             Row{fraction, field("S", "translation"), JwScene::INCOMPATIBLE_TYPES,
                 "Incompatible field types"},
             Row{fraction, field("P", "set_fraction"), JwScene::ROUTE_EXISTS,
                 "Route already exists"},
             Row{field("G", "children"), field("H", "children"), JwScene::CHILDREN_IN_ANCESTOR,
                 "Children field is in ancestor node"},
             Row{field("H", "children"), field("G", "children"), JwScene::ROUTE_VALID,
                 "Route valid"},
             Row{field("P", "value_changed"), field("S", "translation"), JwScene::ROUTE_VALID,
                 "Route valid"},
             Row{field("A", "appearance"), field("B", "geometry"), JwScene::INCOMPATIBLE_NODE_TYPES,
                 "Incompatible node types allowed in node fields"},
             Row{field("A", "appearance"), field("B", "appearance"), JwScene::ROUTE_VALID,
                 "Route valid"},
         }) {
        SCOPED_TRACE(row.text);
        // Starts as a refusal, so the ROUTE_VALID rows show that the call also writes its answer
        // on success.
        JwScene::RouteProblem problem = JwScene::ROUTE_EXISTS;
        EXPECT_EQ(scene->canRoute(row.from, row.to, problem) != 0,
                  row.problem == JwScene::ROUTE_VALID);
        EXPECT_EQ(problem, row.problem);
        EXPECT_EQ(problemText(problem), row.text);
    }
    // NOT_ROUTABLE shares its message with INCOMPATIBLE_TYPES, so the text can't be turned back
    // into one problem code.
    EXPECT_EQ(problemText(JwScene::NOT_ROUTABLE), "Incompatible field types");
    EXPECT_EQ(problemText(11), "unchanged");
}

// Two Inlines: the first opened, the second left closed.
TEST_F(JwSceneRoutesTest, RoutesStayWithinOneOpenInline) {
    testsupport::ScratchDir dir{"editing-routes"};
    dir.write("part.wrl",
              "#VRML V2.0 utf8\nDEF PT Transform {}\n"
              "DEF PI PositionInterpolator { key [0 1] keyValue [0 0 0, 1 1 1] }\n");
    dir.write("other.wrl", "#VRML V2.0 utf8\nDEF QT Transform { translation 1 0 0 }\n");
    const std::string world =
        dir.write("world.wrl",
                  "#VRML V2.0 utf8\nInline { url \"part.wrl\" }\nInline { url \"other.wrl\" }\n");
    SoInput in;
    // Opened as a file rather than a buffer, because the Inline urls are relative to the directory
    // the world lies in.
    ASSERT_TRUE(in.openFile(world.c_str()));
    ZvFileContext worldContext;
    SoNodeList nodes;
    ASSERT_TRUE(ZvDB::readAll(&in, &worldContext, nodes));
    ASSERT_EQ(nodes.getLength(), 2);
    std::vector<ZvNode*> wrappers;
    for (int i = 0; i < 2; ++i) {
        // The Inlines have to become objects before they can be opened. What objectify returns is
        // the node to put in the scene and to ask for its object later.
        ZvNode* wrapper = JwObject::objectify(static_cast<ZvNode*>(nodes[i]));
        ASSERT_NE(wrapper, nullptr);
        root->addChild(wrapper);
        wrappers.push_back(wrapper);
    }
    auto* first = dynamic_cast<JwClosedInlineObject*>(wrappers[0]->getObject());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->canBeOpened(TRUE));
    JwOpenInlineObject* opened = first->open(0);
    ASSERT_NE(opened, nullptr);
    // Opening the first Inline must leave the second one closed, as the last row below depends on
    // it.
    ASSERT_NE(dynamic_cast<JwClosedInlineObject*>(wrappers[1]->getObject()), nullptr);

    // The interpolator and transform inside each Inline.
    auto find = [](SoNode* under, SoType type) -> SoNode* {
        SoSearchAction search;
        search.setType(type);
        search.setSearchingAll(TRUE);
        search.apply(under);
        const SoPath* path = search.getPath();
        return path != nullptr ? path->getNode(path->getFullLength() - 1) : nullptr;
    };
    // Searches in two steps so that a node of the wanted type lying around the Inline isn't
    // mistaken for one inside it.
    auto inside = [&](ZvNode* wrapper, SoType type) -> SoNode* {
        SoNode* inlineNode = find(wrapper, ZvInline::getClassTypeId());
        return inlineNode != nullptr ? find(inlineNode, type) : nullptr;
    };
    auto fieldOf = [](SoNode* node, const char* name) {
        return node != nullptr ? node->getField(name) : nullptr;
    };
    SoNode* openInterpolator = inside(wrappers[0], SoType::fromName("PositionInterpolator"));
    SoNode* openTransform = inside(wrappers[0], SoType::fromName("Transform"));
    SoNode* closedTransform = inside(wrappers[1], SoType::fromName("Transform"));
    ASSERT_NE(openInterpolator, nullptr);
    ASSERT_NE(openTransform, nullptr);
    ASSERT_NE(closedTransform, nullptr);

    SoField* out = fieldOf(openInterpolator, "value_changed");
    struct Row {
        SoField* from;
        SoField* to;
        JwScene::RouteProblem problem;
    };
    // A route within the opened Inline is valid, and crossing its border is refused both outward
    // and inward. The last row crosses a border as well, but the closed target is the problem that
    // gets reported.
    for (const Row& row :
         {Row{out, fieldOf(openTransform, "translation"), JwScene::ROUTE_VALID},
          Row{out, field("S", "translation"), JwScene::DIFFERENT_INLINES},
          Row{field("P", "value_changed"), fieldOf(openTransform, "translation"),
              JwScene::DIFFERENT_INLINES},
          Row{out, fieldOf(closedTransform, "translation"), JwScene::IN_CLOSED_INLINE}}) {
        // Starts as valid, so each refusal below has to be written by the call.
        JwScene::RouteProblem problem = JwScene::ROUTE_VALID;
        EXPECT_EQ(scene->canRoute(row.from, row.to, problem) != 0,
                  row.problem == JwScene::ROUTE_VALID);
        EXPECT_EQ(problem, row.problem) << problemText(problem);
    }
}

TEST_F(JwSceneRoutesTest, RecreatingAnExistingRouteAndUndoingKeepsIt) {
    SoField* fraction = field("T", "fraction_changed");
    SoField* setFraction = field("P", "set_fraction");
    // The route exists from the setup, so this command records nothing. Were an item recorded, the
    // undo would delete a route that the command never made.
    JwCommand* again = inCommand([&] { scene->createRoute(fraction, setFraction); });
    EXPECT_EQ(again->getNumUndoItems(), 0);
    scene->getUndoBuffer()->undo(1);
    EXPECT_TRUE(ZvRoute::routeExists(fraction, setFraction));

    SoField* value = field("P", "value_changed");
    SoField* translation = field("S", "translation");
    inCommand([&] { scene->createRoute(value, translation); });
    EXPECT_TRUE(ZvRoute::routeExists(value, translation));
    scene->getUndoBuffer()->undo(1);
    EXPECT_FALSE(ZvRoute::routeExists(value, translation));
    // The same check in reverse: undoing a removal must connect the two fields again.
    inCommand([&] { scene->removeRoute(fraction, setFraction); });
    EXPECT_FALSE(ZvRoute::routeExists(fraction, setFraction));
    scene->getUndoBuffer()->undo(1);
    EXPECT_TRUE(ZvRoute::routeExists(fraction, setFraction));
}

TEST_F(JwSceneRoutesTest, FieldValuesAndNamesWithUndo) {
    auto* title = static_cast<SoSFString*>(field("W", "title"));
    auto* keys = static_cast<SoMFFloat*>(field("P", "key"));
    ZvNode* transform = static_cast<ZvNode*>(SoNode::getByName("S"));
    // Three kinds of edit share one command, so the single undo below has to restore the title,
    // the key and the name together.
    inCommand([&] {
        // The inner quotes are part of the value and must come through unchanged.
        scene->setFieldValue(title, "a \"b\" c", FALSE, TRUE);
        scene->setIndexedFieldValue(keys, 1, "0.5", FALSE, FALSE);
        // Past the values: nothing changes and nothing is recorded.
        scene->setIndexedFieldValue(keys, 2, "0.7", FALSE, FALSE);
        scene->setNodeName(transform, "Moved");
    });
    EXPECT_STREQ(title->getValue().getString(), "a \"b\" c");
    ASSERT_EQ(keys->getNum(), 2);
    EXPECT_EQ((*keys)[1], 0.5f);
    EXPECT_EQ(transform->getName(), SbName("Moved"));
    scene->getUndoBuffer()->undo(1);
    EXPECT_STREQ(title->getValue().getString(), "");
    ASSERT_EQ(keys->getNum(), 2);
    EXPECT_EQ((*keys)[1], 1.0f);
    EXPECT_EQ(transform->getName(), SbName("S"));
}

TEST_F(JwSceneRoutesTest, InsertingIntoRespondingNodesRecordsTheWholeNode) {
    auto* interpolator = static_cast<ZvNode*>(SoNode::getByName("P"));
    auto* keys = static_cast<SoMFFloat*>(field("P", "key"));
    auto* values = static_cast<SoMField*>(field("P", "keyValue"));
    // With respond on, the node keeps its fields in step: inserting a key between 0 and 1 also
    // adds a key value, so both go from 2 to 3. Undoing the key field alone would leave three
    // values for two keys, which is why the item covers the whole node.
    JwCommand* insert = inCommand([&] { scene->insertFieldValue(keys, 1, "0.5", TRUE, FALSE); });
    ASSERT_EQ(insert->getNumUndoItems(), 1);
    EXPECT_TRUE(insert->getUndoItem(0)->isOfType(JwNodeUndo::getClassTypeId()));
    EXPECT_EQ(keys->getNum(), 3);
    EXPECT_EQ(values->getNum(), 3);
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(keys->getNum(), 2);
    EXPECT_EQ(values->getNum(), 2);
    // Without respond only the field changes; indices past the end do nothing.
    JwCommand* remove = inCommand([&] {
        scene->removeFieldValue(keys, 0, FALSE);
        scene->removeFieldValue(keys, 5, FALSE);
        scene->insertFieldValue(keys, 9, "1", FALSE, FALSE);
    });
    // Three calls but one item, since the two with indices out of range record nothing. The key
    // count drops to 1 while the values stay at 2, as nothing responds.
    EXPECT_EQ(remove->getNumUndoItems(), 1);
    EXPECT_EQ(keys->getNum(), 1);
    EXPECT_EQ(values->getNum(), 2);
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(keys->getNum(), 2);
    EXPECT_EQ(interpolator->getName(), SbName("P"));
}

TEST_F(JwSceneRoutesTest, ExternalRoutesOfTheSelection) {
    SoFieldList found;
    // With nothing selected there are no routes leaving the selection, even though T to P exists.
    EXPECT_EQ(scene->findExternalRoutes(found), 0);
    inCommand([&] { scene->createRoute(field("P", "value_changed"), field("S", "translation")); });
    inCommand([&] {
        for (const char* name : {"T", "P"}) {
            auto* node = static_cast<ZvNode*>(SoNode::getByName(name));
            (new ChainObject)->setNode(node);
            SoPath* path = pathOf({root, node});
            // Held across the selection call, so that this code's own use of the path doesn't
            // depend on what the selection keeps.
            path->ref();
            scene->selectAlso(new JwSelection(path), -1);
            path->unref();
        }
    });
    ASSERT_EQ(scene->getNumSelections(), 2);
    // T and P are both selected, so the route between them is internal. P to S has one end outside
    // and is the one found.
    EXPECT_EQ(scene->findExternalRoutes(found), 1);
    // One route fills two entries, the source field followed by the target field, so the length is
    // twice the returned count.
    ASSERT_EQ(found.getLength(), 2);
    EXPECT_EQ(found[0], field("P", "value_changed"));
    EXPECT_EQ(found[1], field("S", "translation"));
}

}  // namespace
