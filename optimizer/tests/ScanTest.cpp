/*
 * Checks what scanScene does to a parsed scene and how it stops on one it does not take. Most
 * tests put a short world body through scanned() and then follow pointers from a prototype to its
 * body nodes, instances and copies, comparing values and links on the way. The refusal tests call
 * parseWorld and scanScene separately, so that only the scan stands inside EXPECT_THROW, and then
 * search the captured report for a telling piece. Every test sets up a CapturedReports before it
 * makes a scene, because the report stream is state shared by the whole program.
 */
#include <gtest/gtest.h>

#include <sceneslimcore/JSProgram.h>
#include <sceneslimcore/VPCompress.h>
#include <sceneslimcore/VPReport.h>
#include "TestSupport.h"

namespace {

// The body must come without the "#VRML V2.0 utf8" line, since world() puts it in front. Only
// scanScene runs, not optimiseScene, so the tests see the graph just as the scan leaves it.
std::unique_ptr<VPScene> scanned(const std::string& body) {
    auto scene = parseWorld(world(body));
    scanScene(*scene);
    return scene;
}

// Gives null when no entry has the name. The callers here dereference the result at once, so they
// must ask for a field that the node really lists.
VPNodeField* settingOf(VPNode* node, const char* name) {
    for (VPNodeField* e : node->fields)
        if (e->field->name == name) return e;
    return nullptr;
}

TEST(ScanTest, MatchesFieldNamesWithEventForms) {
    CapturedReports reports;
    VPScene scene;
    // Nothing has been parsed into this scene, yet the standard node types can already be looked
    // up in it.
    VPNode* transform = scene.findProto("Transform");
    VPNode* faceSet = scene.findProto("IndexedFaceSet");
    struct Case {
        VPNode* type;
        const char* name;
        const char* found;  // nullptr: nothing
    } cases[] = {
        {transform, "translation", "translation"},
        {transform, "set_translation", "translation"},
        {transform, "translation_changed", "translation"},
        {transform, "set_", nullptr},
        {transform, "_changed", nullptr},
        {transform, "set_bboxSize", nullptr},  // a plain field has no event forms
        {faceSet, "set_coordIndex", "set_coordIndex"},
        {faceSet, "coordIndex", "coordIndex"},
    };
    // Transform reaches its exposed field translation by all three names, while a bare prefix or
    // suffix leaves no field name to match. IndexedFaceSet has an eventIn set_coordIndex beside
    // the plain field coordIndex, so there each name has to find its own entry.
    for (const Case& c : cases) {
        VPNodeField* e = matchFieldName(c.name, c.type->fields);
        if (!c.found)
            EXPECT_EQ(e, nullptr) << c.name;
        else
            ASSERT_TRUE(e && e->field->name == c.found) << c.name;
    }
    // This Script declares set_x itself and has no field x, so the prefix must not be stripped.
    // The url is found although the Script's own interface does not declare it: it belongs to the
    // node type.
    auto script = scanned("DEF S Script { eventIn SFBool set_x url \"javascript:\" }");
    VPNode* s = script->lookupNode("S");
    EXPECT_NE(findFieldDecl(s, "set_x"), nullptr);
    EXPECT_EQ(findFieldDecl(s, "x"), nullptr);
    EXPECT_EQ(findFieldDecl(s, "url")->field->name, "url");
}

TEST(ScanTest, GivesEachInstanceItsOwnCopyOfTheBody) {
    CapturedReports reports;
    auto scene = scanned(
        "PROTO P [ field SFFloat size 1 eventOut SFTime touched ] {\n"
        "  DEF G Group { children [ DEF S Shape { geometry Sphere { radius IS size } } USE S\n"
        "                           DEF T TouchSensor { touchTime IS touched } ] }\n"
        "  DEF U TimeSensor {}\n"
        "  ROUTE T.touchTime TO U.startTime\n"
        "}\n"
        "DEF A P { size 2 } DEF B P {}\n"
        "DEF C TimeSensor {}\n"
        "ROUTE A.touched TO C.startTime");
    // A sets size to 2 and B keeps the default of 1. The body has two top nodes, the Group G and
    // the TimeSensor U, so each instance gets an implementation of two nodes; the ROUTE adds none.
    VPNode* proto = scene->roots[0];
    VPNode* a = scene->lookupNode("A");
    VPNode* b = scene->lookupNode("B");
    ASSERT_EQ(a->implementation.size(), 2u);
    ASSERT_EQ(b->implementation.size(), 2u);
    VPNode* group = proto->body[0];
    EXPECT_EQ(group->shadowNodes.size(), 2u);
    VPNode* copyA = a->implementation[0];
    EXPECT_EQ(copyA->shadowedNode, group);
    EXPECT_EQ(copyA->refCount, 0);
    // The shape used twice in the body is copied once per instance.
    VPValue* children = settingOf(copyA, "children")->value;
    // DEF S, USE S and T make three entries. The first two must be one and the same copy, as they
    // were one node in the body, while B's copy of S must be a different node.
    ASSERT_EQ(children->nodes.size(), 3u);
    EXPECT_EQ(children->nodes[0], children->nodes[1]);
    EXPECT_NE(children->nodes[0], settingOf(b->implementation[0], "children")->value->nodes[0]);
    // Each copy takes its instance's value, or the interface default.
    auto radiusOf = [](VPNode* groupCopy) {
        VPNode* shape = settingOf(groupCopy, "children")->value->nodes[0];
        VPNode* sphere = settingOf(shape, "geometry")->value->nodes[0];
        VPNodeField* r = settingOf(sphere, "radius");
        // In the body radius is written as IS size. The copy holds a number of its own, so the
        // redirect must be gone from it.
        EXPECT_FALSE(r->redirect);
        return r->value->floats[0];
    };
    EXPECT_EQ(radiusOf(copyA), 2.0f);
    EXPECT_EQ(radiusOf(b->implementation[0]), 1.0f);
    // The route between body nodes is copied for each instance, between its copies;
    // the instance's own routes stay with it (the cascade forwards to them).
    VPNode* touchA = children->nodes[2];
    ASSERT_EQ(touchA->outRoutes.size(), 1u);
    EXPECT_EQ(touchA->outRoutes[0]->destNode, a->implementation[1]);
    // T sits inside the Group and not at the top of the body, yet its copy still names A as the
    // instance it belongs to.
    EXPECT_EQ(touchA->instanceOf, a);
    EXPECT_EQ(a->outRoutes[0]->destNode, scene->lookupNode("C"));
    // IS connections: two in the body, one per instance copy.
    EXPECT_EQ(proto->isLinks.size(), 2u);
    // The two links are radius IS size and touchTime IS touched. In the instance's list both must
    // lead to copies, which are known by their shadowedNode, and not to the nodes of the prototype
    // body.
    EXPECT_EQ(a->isLinks.size(), 2u);
    for (const VPIsLink& link : a->isLinks) EXPECT_NE(link.node->shadowedNode, nullptr);
    // Marks are cleared afterwards.
    EXPECT_FALSE(a->visited);
    EXPECT_FALSE(group->visited);
}

TEST(ScanTest, NestedInstancesAreExpandedInTheirCopies) {
    CapturedReports reports;
    auto scene = scanned(
        "PROTO In [ field SFFloat r 1 ] { Sphere { radius IS r } }\n"
        "PROTO Out [ field SFFloat r 3 ] { In { r IS r } }\n"
        "DEF X Out {}");
    VPNode* x = scene->lookupNode("X");
    // X gives no r, so Out's default of 3 passes through In's r to the Sphere's radius. A result
    // of 1 would mean that In's own default had won.
    VPNode* inner = x->implementation[0];
    ASSERT_EQ(inner->implementation.size(), 1u);
    EXPECT_EQ(settingOf(inner->implementation[0], "radius")->value->floats[0], 3.0f);
}

// Each prototype holds two instances of the one before, so P40 stands for 2^40 boxes, over a
// million million, from a text of some forty lines. The scan has to give up early instead of
// running out of memory.
TEST(ScanTest, RefusesPrototypesThatMultiplyWithoutEnd) {
    std::string text = "PROTO P0 [] { Box {} }\n";
    for (int i = 1; i <= 40; ++i)
        text += "PROTO P" + std::to_string(i) + " [] { P" + std::to_string(i - 1) + " {} P" +
                std::to_string(i - 1) + " {} }\n";
    text += "P40 {}";
    CapturedReports reports;
    auto scene = parseWorld(world(text));
    EXPECT_THROW(scanScene(*scene), VPFatalExit);
    EXPECT_NE(reports.text().find("copies of prototype bodies"), std::string::npos);
}

TEST(ScanTest, RefusesInstancesNestedDeeperThanTheStackAllows) {
    // Each level nests 400 groups around an instance of the level below.
    std::string text = "PROTO P0 [] { Box {} }\n";
    // No single body nests more than 400 groups, so the text parses. Expanding P4 puts four such
    // bodies inside each other, 1600 groups deep, and only that passes the bound of 1000.
    for (int i = 1; i <= 4; ++i) {
        text += "PROTO P" + std::to_string(i) + " [] { ";
        for (int k = 0; k < 400; ++k) text += "Group { children ";
        text += "P" + std::to_string(i - 1) + " {}" + std::string(400, '}') + " }\n";
    }
    CapturedReports reports;
    auto scene = parseWorld(world(text));
    EXPECT_THROW(scanScene(*scene), VPFatalExit);
    EXPECT_NE(reports.text().find("nested at most 1000 deep"), std::string::npos);
}

TEST(ScanTest, ParsesEveryScriptProgramOnce) {
    CapturedReports reports;
    auto scene = scanned(
        "PROTO P [] { DEF S Script { url \"vrmlscript: function f(a) { x = \\\"q\\\"; }\" } }\n"
        "P {} P {}");
    VPNode* body = scene->roots[0]->body[0];
    ASSERT_NE(body->program, nullptr);
    ASSERT_EQ(body->program->functions.size(), 1u);
    EXPECT_EQ(body->program->functions[0]->name, "f");
    ASSERT_EQ(body->shadowNodes.size(), 2u);
    // Pointers are compared, not contents: both copies have to share the very program that was
    // parsed for the body node.
    for (auto& [instance, copy] : body->shadowNodes) EXPECT_EQ(copy->program, body->program);
}

TEST(ScanTest, RefusesScriptsItCannotModel) {
    struct Case {
        const char* body;
        const char* condition;
    } cases[] = {
        {"Script { }", "\"found\""},
        {"Script { url [] }", "\"value != NULL\""},
        {"Script { url [ \"javascript:\" \"x.js\" ] }", "\"value->next == NULL\""},
        {"Script { url \"http://example.org/x.js\" }", "strncmp (s, \"javascript:\", 11) == 0"},
        {"Script { url \"Code.class\" }", "vrmlscript:"},
        {"Script { url \"javascript: function f() { x = 1 + ; }\" }", "expr->binary.expr2 != NULL"},
        {"PROTO P [ field SFNode n Box {} ] { Group {} } P {}",
         "nodeType == OTHER || nodeType == SCRIPT"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the report of an earlier case from satisfying the
        // search of a later one.
        CapturedReports reports;
        auto scene = parseWorld(world(c.body));
        EXPECT_THROW(scanScene(*scene), VPFatalExit) << c.body;
        EXPECT_NE(reports.text().find(c.condition), std::string::npos) << c.body << "\n"
                                                                       << reports.text();
    }
}

// The counterpart of the last refusal above: a node field in the interface is accepted when its
// default is NULL or an empty list, and without any report.
TEST(ScanTest, AcceptsInterfaceDefaultsThatHoldNoNode) {
    CapturedReports reports;
    auto scene = parseWorld(world(
        "PROTO P [ field SFNode n NULL field MFNode m [] ] { Group { children IS m } } P {}"));
    EXPECT_NO_THROW(scanScene(*scene));
    EXPECT_EQ(reports.text(), "");
}

TEST(ScanTest, EffectiveSettingFindsTheValueInForce) {
    CapturedReports reports;
    auto scene = scanned(
        "PROTO P [ field SFFloat r 4 eventIn SFFloat set_r ] {\n"
        "  DEF A Sphere { radius IS r } DEF B Sphere {} }\n"
        "DEF S Sphere { radius 2 }");
    VPNode* proto = scene->roots[0];
    // The field taken from S serves for the body nodes too, as all three are Spheres. S has its
    // own setting of 2, body node A follows IS r to the interface default of 4, and B sets
    // nothing, so the Sphere default of 1 applies.
    VPField* radius = settingOf(scene->lookupNode("S"), "radius")->field;
    EXPECT_EQ(effectiveSetting(scene->lookupNode("S"), radius)->value->floats[0], 2.0f);
    EXPECT_EQ(effectiveSetting(proto->body[0], radius)->value->floats[0], 4.0f);
    EXPECT_EQ(effectiveSetting(proto->body[1], radius)->value->floats[0], 1.0f);
    EXPECT_TRUE(sameValue(effectiveSetting(proto->body[1], radius),
                          findField(scene->findProto("Sphere"), radius)));
}

}  // namespace
