// The event cascade and the pruning passes: small worlds in, expected worlds
// out (tests/golden/passes), and the records and flags the cascade leaves.
#include <gtest/gtest.h>

#include <filesystem>

#include <sceneslimcore/VPCompress.h>
#include <sceneslimcore/VPReport.h>
#include <testsupport/TestPaths.h>
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Each ".in.wrl" file directly inside golden/passes is a case of its own, so a new case needs only
// a file pair there and no change to this code. Other entries, the expected outputs among them,
// are skipped.
TEST(PassesTest, MatchGoldenWorlds) {
    int count = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(NIMBRA_TEST_DIR) / "golden" / "passes")) {
        std::string path = entry.path().string();
        if (!path.ends_with(".in.wrl")) continue;
        CapturedReports reports;
        std::string out = optimiseFully(readFile(path));
        // The 7 is the length of ".in.wrl": "a.in.wrl" has 8 characters, the first 1 is kept, and
        // the expected world is "a.out.wrl".
        expectGolden(path.substr(0, path.size() - 7) + ".out.wrl", out);
        EXPECT_EQ(reports.text(), "") << path;
        // What is written reads back.
        EXPECT_NO_THROW(parseWorld(out)) << path;
        ++count;
    }
    // Without a lower bound a directory that has lost its inputs would pass, as the loop would
    // have nothing to compare.
    EXPECT_GE(count, 10);
}

// The scene after every pass but the writer.
std::unique_ptr<VPScene> passed(const std::string& body) {
    auto scene = parseWorld(world(body));
    // The passes change the scene in place, so what is returned is the parsed scene itself. Tests
    // take node pointers out of it and must keep it in a local while they use them.
    optimiseScene(*scene);
    return scene;
}

// Finds what the cascade recorded for one field of a node, by the field's declared name and not by
// an event name such as set_translation. Gives nullptr when nothing was recorded, so callers
// assert on the result before reading it.
VPFuzzyValue* record(VPNode* node, const char* field) {
    for (VPFuzzyValue* r : node->values)
        if (r->field->name == field) return r;
    return nullptr;
}

// Looks in the field list of the node type, not of a node. The type must be known to the scene, as
// the result of the lookup is used at once.
VPNodeField* declaration(VPScene& scene, const char* type, const char* field) {
    return matchFieldName(field, scene.findProto(type)->fields);
}

// The clock's fraction has no fixed value, so the interpolator's output has none either, and the
// uncertainty must travel over both routes to the Transform.
TEST(PassesTest, StandardNodesFireUnknownValuesAlongTheirRoutes) {
    CapturedReports reports;
    auto scene = passed(
        "DEF C TimeSensor {} DEF P PositionInterpolator {} DEF T Transform {}\n"
        "ROUTE C.fraction_changed TO P.set_fraction ROUTE P.value_changed TO T.set_translation");
    // The route names set_translation, but the record is kept under the exposedField's own name.
    VPFuzzyValue* translation = record(scene->lookupNode("T"), "translation");
    ASSERT_NE(translation, nullptr);
    EXPECT_FALSE(translation->valueKnown);
    // Neither node sets the fields: the flags land on the type's declarations.
    EXPECT_TRUE(declaration(*scene, "TimeSensor", "fraction_changed")->flags &
                VPNodeField::FIELD_ROUTED_OUT);
    EXPECT_TRUE(declaration(*scene, "PositionInterpolator", "set_fraction")->flags &
                VPNodeField::FIELD_ROUTED_IN);
    EXPECT_TRUE(declaration(*scene, "Transform", "translation")->flags &
                VPNodeField::FIELD_ROUTED_IN);
}

TEST(PassesTest, InitializeSendsBeforeAnyEvent) {
    CapturedReports reports;
    auto scene = passed(
        "DEF S Script { eventOut SFFloat level url \"javascript: function initialize() { level = "
        "0.5; }\" }\n"
        "DEF L DirectionalLight {} ROUTE S.level TO L.set_intensity");
    VPFuzzyValue* intensity = record(scene->lookupNode("L"), "intensity");
    ASSERT_NE(intensity, nullptr);
    ASSERT_TRUE(intensity->valueKnown);
    // A known record can hold more than one value: 1 is the default intensity of a
    // DirectionalLight and 0.5 is what initialize sends. Both count, since the light has each of
    // them at some time.
    EXPECT_EQ(intensity->values.floats, (std::vector<float>{1.0f, 0.5f}));
}

// Both instances share one body, so its single record for "on" must cover TRUE from A and FALSE
// from B. No one value may then be put in place of the IS link.
TEST(PassesTest, InstancesGivingDifferentValuesLeaveTheBodyUnknown) {
    CapturedReports reports;
    auto scene = passed(
        "PROTO P [ field SFBool on TRUE ] { DirectionalLight { on IS on } }\n"
        "DEF A P { on TRUE } DEF B P { on FALSE }");
    // The PROTO is the first statement of the world, which makes it root 0, and the light is the
    // first node of its body.
    VPNode* light = scene->roots[0]->body[0];
    VPFuzzyValue* on = record(light, "on");
    ASSERT_NE(on, nullptr);
    EXPECT_FALSE(on->valueKnown);
    ASSERT_EQ(light->fields.size(), 1u);
    EXPECT_TRUE(light->fields[0]->redirect.has_value());
}

// A Script in a PROTO body writes a node of the body through an SFNode field,
// into a field the body leaves at its default: the body's record holds what
// the copies got, so the write stays unless it can only give the value held.
TEST(PassesTest, ScriptWritesIntoAPrototypeBodyStayWhenTheyChangeTheField) {
    struct Case {
        const char* node;
        const char* write;
        const char* printed;  // the write as the writer prints it
        const char* field;
        // Drives every check below: a kept write appears in the output together with the Script's
        // xform field, and leaves the body's record unknown. A dropped write takes the field with
        // it and leaves the record known.
        bool kept;
    } cases[] = {
        {"Transform {}", "xform.set_translation = new SFVec3f(f, 0, 0);",
         "xform.set_translation=new SFVec3f(f,0,0);", "translation", true},
        {"Material {}", "xform.transparency = f;", "xform.transparency=f;", "transparency", true},
        // Already 0: writing it changes nothing.
        {"Material {}", "xform.transparency = 0;", "xform.transparency=", "transparency", false},
    };
    // The argument f comes from a looping TimeSensor, so it is unknown. In the first two rows the
    // field takes f and may change; the third row ignores f and writes the constant 0, which is
    // the default transparency.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        CapturedReports reports;
        const std::string body =
            std::string("PROTO Sway [ eventIn SFFloat set_fraction ] {\n  DEF XF ") + c.node +
            "\n  Script { field SFNode xform USE XF eventIn SFFloat set_fraction IS set_fraction\n"
            "    directOutput TRUE url \"javascript: function set_fraction(f) { " +
            c.write +
            " }\" } }\n"
            "DEF SW Sway {} DEF T TimeSensor { loop TRUE }\n"
            "ROUTE T.fraction_changed TO SW.set_fraction";
        const std::string out = optimiseFully(world(body));
        EXPECT_EQ(reports.text(), "");
        // The third row's text stops at the equals sign, so an assignment to transparency left
        // with any value at all would fail the test.
        EXPECT_EQ(out.find(c.printed) != std::string::npos, c.kept) << out;
        EXPECT_EQ(out.find("field SFNode xform USE XF\n") != std::string::npos, c.kept) << out;
        // The body's own record holds what its copy got.
        auto scene = passed(body);
        // XF is written before the Script in the PROTO, so it is the first node of the body.
        VPFuzzyValue* held = record(scene->findProto("Sway")->body[0], c.field);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->valueKnown, !c.kept);
    }
}

TEST(PassesTest, RouteCyclesSettleWithoutALoopReport) {
    CapturedReports reports;
    // Through exposedFields alone, and through two Scripts, as in a player.
    auto scene = passed(
        "DEF C TimeSensor {} DEF P PositionInterpolator {} DEF A Transform {} DEF B Transform {}\n"
        "DEF X Script { eventIn SFFloat i eventOut SFFloat o url \"javascript: function i(v) { o = "
        "v; }\" }\n"
        "DEF Y Script { eventIn SFFloat i eventOut SFFloat o url \"javascript: function i(v) { o = "
        "-v; }\" }\n"
        "ROUTE C.fraction_changed TO P.set_fraction ROUTE P.value_changed TO A.set_translation\n"
        "ROUTE A.translation_changed TO B.set_translation ROUTE B.translation_changed TO "
        "A.set_translation\n"
        "ROUTE C.fraction_changed TO X.i ROUTE X.o TO Y.i ROUTE Y.o TO X.i");
    EXPECT_EQ(reports.text(), "");
    // A has a single outgoing route, the one to B. Settling the cycle must not cost the world that
    // route.
    EXPECT_EQ(scene->lookupNode("A")->outRoutes.size(), 1u);
}

// Four fields put the rule to the test: "idle" is never read, "neverRouted" has no route,
// "onlyRouted" has a route but no function to handle it, and "read" is a constant. With read at 2
// the program can send 6 without the field.
TEST(PassesTest, UnusedScriptFieldsGoAndUsedOnesStay) {
    CapturedReports reports;
    auto scene = passed(
        "DEF T TouchSensor {}\n"
        "DEF S Script { field SFFloat idle 1 eventIn SFBool onlyRouted eventIn SFBool neverRouted\n"
        "  field SFFloat read 2 eventOut SFFloat out url \"javascript: function initialize() { out "
        "= read * 3; }\" }\n"
        "DEF L DirectionalLight {} ROUTE T.isActive TO S.onlyRouted ROUTE S.out TO "
        "L.set_intensity");
    std::vector<std::string> names;
    for (VPNodeField* e : scene->lookupNode("S")->scriptFields) names.push_back(e->field->name);
    // "read" is folded into the program; "out" is written and routed.
    EXPECT_EQ(names, (std::vector<std::string>{"onlyRouted", "out"}));
}

// The script never names sw when it sets whichChoice. The simulation must carry the addChildren
// event into the group's children for children[0] to lead to the Switch; otherwise the write would
// be missed.
TEST(PassesTest, NodesAddedToAGroupAreAmongItsChildren) {
    CapturedReports reports;
    // The Switch reached through the group's children is set to 2: choice 2 stays.
    auto scene = passed(
        "DEF G Group {} DEF Sw Switch { choice [ Shape {} Shape {} Shape {} ] }\n"
        "DEF S Script { field SFNode g USE G field SFNode sw USE Sw\n"
        "  url \"javascript: function initialize() { g.addChildren = new MFNode(sw);\n"
        "    g.children[0].whichChoice = 2; }\" }");
    // "choice" is the only field the Switch is given, so it is at index 0.
    const std::vector<VPNode*>& choices = scene->lookupNode("Sw")->fields[0]->value->nodes;
    // Deleted choices leave null entries and the list keeps its length. Closing the gaps would
    // move the third choice to index 0, and whichChoice 2 would no longer select it.
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0], nullptr);
    EXPECT_EQ(choices[1], nullptr);
    EXPECT_NE(choices[2], nullptr);
}

// One route tests a component of a vector, pos.x, and the other an element of a list, k[2].
// Neither assigns the eventOut by its bare name, yet each must count as sending it.
TEST(PassesTest, AssigningPartOfAFieldSendsTheWholeField) {
    CapturedReports reports;
    // Without the event the PROTO's eventIn would go, and the route with it.
    std::string out = optimiseFully(
        world("PROTO P [ eventIn SFVec3f go eventIn MFFloat keys ] { Transform { set_translation "
              "IS go }\n"
              "  ScalarInterpolator { set_key IS keys } }\n"
              "DEF I P {} DEF T TouchSensor {}\n"
              "DEF S Script { eventIn SFBool t eventOut SFVec3f pos eventOut MFFloat k\n"
              "  url \"javascript: function t(v) { pos.x = 1; k[2] = 0.5; }\" }\n"
              "ROUTE T.isActive TO S.t ROUTE S.pos TO I.go ROUTE S.k TO I.keys"));
    EXPECT_NE(out.find("ROUTE S.pos TO I.go\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ROUTE S.k TO I.keys\n"), std::string::npos) << out;
    // The eventIn must also stay in the PROTO's interface, or the route that was kept would lead
    // to a name that is not declared.
    EXPECT_NE(out.find("eventIn SFVec3f go\n"), std::string::npos) << out;
}

// A script that cannot be followed ends the run instead of being skipped, since pruning on
// incomplete knowledge of the events could remove something the script uses.
TEST(PassesTest, RefusesScriptsItCannotModelAndSaysWhere) {
    struct Case {
        const char* body;
        const char* says;
    } cases[] = {
        {"DEF T TouchSensor {} DEF S Script { eventIn SFBool a url \"javascript: function a(v) { x "
         "= typeof v; }\" }\n"
         "ROUTE T.isActive TO S.a",
         "Assertion failed \"0\""},
        // A node made from text cannot be followed.
        {"DEF T TouchSensor {} DEF S Script { eventIn SFBool a eventOut SFNode n\n"
         "  url \"javascript: function a(v) { n = Browser.createVrmlFromString('Box {}'); }\" }\n"
         "ROUTE T.isActive TO S.a",
         "Assertion failed \"fuzzyValue->valueKnown\""},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        // Parsing stands outside the expected throw, so the refusal has to come from the passes
        // and not from the parser.
        auto scene = parseWorld(world(c.body));
        EXPECT_THROW(optimiseScene(*scene), VPFatalExit) << c.body;
        std::string text = reports.text();
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        // The four lines are searched for as one string, so their order and indentation count:
        // from the sensor to its event, to the Script that receives it and to the function being
        // run.
        EXPECT_NE(
            text.find("  Simulating events from TouchSensor::T\n  Simulating the isActive event\n"
                      "  Event sent to Script::S.a\n  Calling function a\n"),
            std::string::npos)
            << text;
    }
}

// The same world is run in both modes. A strict run reports an error and throws, while a lenient
// one reports the same text as a warning and carries on.
TEST(PassesTest, AMissingFieldOfAReferencedNodeIsAnError) {
    std::string body =
        "DEF B Box {} DEF S Script { field SFNode n USE B eventOut SFFloat o\n"
        "  url \"javascript: function initialize() { o = n.radius; }\" }";
    {
        // The inner block ends the strict capture before the lenient one is created.
        CapturedReports reports;
        auto scene = parseWorld(world(body));
        EXPECT_THROW(optimiseScene(*scene), VPFatalExit);
        EXPECT_NE(reports.text().find("Error: Node Box::B does not have a field named radius"),
                  std::string::npos);
    }
    CapturedReports lenient(true);
    // The world is parsed again, so the lenient run does not start from a scene the strict run
    // gave up on halfway.
    auto scene = parseWorld(world(body));
    EXPECT_NO_THROW(optimiseScene(*scene));
    EXPECT_NE(lenient.text().find("Warning: Node Box::B does not have a field named radius"),
              std::string::npos);
}

TEST(PassesTest, DeletedChoicesTakeTheirRoutesAlongOnlyWhenInert) {
    CapturedReports reports;
    // The hidden choice's TouchSensor cannot be touched, but it is routed: it stays.
    auto scene = passed(
        "Switch { whichChoice 0 choice [ Shape {} Group { children DEF T TouchSensor {} } Shape {} "
        "] }\n"
        "DEF C TimeSensor {} ROUTE T.touchTime TO C.set_startTime");
    VPNode* sw = scene->roots[0];
    // whichChoice is written first in the Switch, so "choice" is at index 1.
    const std::vector<VPNode*>& choices = sw->fields[1]->value->nodes;
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_NE(choices[0], nullptr);
    // whichChoice 0 hides both later choices, and only the route from T sets them apart: choice 1
    // stays because of it, and choice 2 becomes a null entry.
    EXPECT_NE(choices[1], nullptr);
    EXPECT_EQ(choices[2], nullptr);
    EXPECT_EQ(scene->lookupNode("C")->inRoutes.size(), 1u);
}

// whichChoice is left at its default of -1, so none of the four choices is shown. Viewpoint and
// Background stay because they can be bound, and Spot keeps its name because the Anchor's url
// refers to it.
TEST(PassesTest, BindableAndNamedChoicesStay) {
    CapturedReports reports;
    std::string out = optimiseFully(
        world("Switch { choice [ Viewpoint {} Background {} DEF Spot Transform {} Shape {} ] }\n"
              "Anchor { url \"#Spot\" }"));
    // The plain Shape is written as an empty Group, so the list still has four entries and the
    // index of each choice is unchanged.
    EXPECT_EQ(out, world("Switch {\nchoice [\nViewpoint {\n}\nBackground {\n}\nDEF Spot Transform "
                         "{\n}\nGroup {\n}\n]\n}\n"
                         "Anchor {\nurl \"#Spot\"\n}\n"));
}

}  // namespace
