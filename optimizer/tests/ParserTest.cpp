#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <sceneslimcore/VPReport.h>
#include "TestSupport.h"

namespace {

// Finds an entry by the name of its field, on a node or on a type declaration, since both keep
// their entries in fields. Gives nullptr if there is none.
VPNodeField* setting(VPNode* node, const std::string& name) {
    for (VPNodeField* e : node->fields)
        if (e->field->name == name) return e;
    return nullptr;
}

TEST(ParserTest, DeclaresTheStandardNodesAsBuiltInTypes) {
    CapturedReports reports;
    // Nothing is parsed here: the types must be there as soon as a scene is constructed, without
    // showing up among its roots or in protoList.
    VPScene scene;
    EXPECT_TRUE(scene.roots.empty());
    EXPECT_TRUE(scene.protoList.empty());
    // The number of node types in VRML97. A built-in type added or dropped shows here first.
    ASSERT_EQ(scene.protos.size(), 54u);
    for (auto& [name, type] : scene.protos) {
        // Standard types are held as EXTERNPROTO declarations, and builtIn tells them from those a
        // world declares.
        EXPECT_EQ(type->nodeType, VPNode::EXTERNPROTO) << name;
        EXPECT_TRUE(type->builtIn) << name;
    }
    VPNode* nav = scene.findProto("NavigationInfo");
    VPNodeField* type = setting(nav, "type");
    ASSERT_TRUE(type && type->value);
    ASSERT_EQ(type->value->strings.size(), 2u);
    // The quotes are part of the stored string.
    EXPECT_EQ(type->value->strings[0], "\"WALK\"");
    EXPECT_EQ(type->value->strings[1], "\"ANY\"");
    VPNodeField* time = setting(scene.findProto("TimeSensor"), "cycleInterval");
    EXPECT_EQ(time->field->theType, VPField::SFTime);
    // An SFTime value is kept in times, as a double, not among the floats.
    EXPECT_EQ(time->value->times[0], 1.0);
    EXPECT_EQ(reports.text(), "");
}

// A file is read through a mapping whose pages are given back as the parse
// passes them; names and strings read early must stay whole to the end.
TEST(ParserTest, AFileReadsAsItsText) {
    std::string body;
    // Runs until the text passes 2.5 MiB, 2,621,440 bytes. Each line has its own node name and
    // string, so text mixed up between lines would show in the output.
    for (int i = 0; body.size() < (5u << 20) / 2; ++i)
        body += "DEF N" + std::to_string(i) + " Transform { translation " + std::to_string(i) +
                " 0.25 -1e-3 children Shape { geometry Text { string \"s" + std::to_string(i) +
                "\" } } }\n";
    // Placed at the very end, these statements look up N0 and N1, the first names read, after
    // everything else has been parsed.
    body += "Group { children [ USE N0 USE N1 ] }\nROUTE N0.translation TO N1.set_translation\n";
    std::string text = world(body);
    // The process id keeps test runs going on at the same time from sharing a file.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("sceneslim-read-" + std::to_string(::getpid()) + ".wrl");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read. Binary mode keeps the bytes equal to text.
    std::ofstream(path, std::ios::binary) << text;
    CapturedReports reports;
    VPScene fromFile;
    fromFile.readFile(path.string());
    // Removed before the comparison, so a mismatch leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_EQ(fromFile.writeToString(), parseWorld(text)->writeToString());
    EXPECT_EQ(reports.text(), "");
}

TEST(ParserTest, ChecksTheHeader) {
    CapturedReports reports;
    // Blank lines and spaces before the header are accepted, and so are further words after utf8.
    auto scene = parseWorld("\n\n  #VRML V2.0 utf8 extra words\nGroup {}");
    EXPECT_EQ(scene->roots.size(), 1u);
    VPScene other;
    EXPECT_THROW(other.parseText("#VRML V1.0 ascii\nSeparator {}"), VPFatalExit);
    // This report has neither the "Error: " prefix nor the stack dump that recoverable errors
    // print.
    EXPECT_EQ(reports.text(), "This is not a VRML 2.0 file\n");
}

TEST(ParserTest, DefNamesOfAPrototypeBodyStayInsideIt) {
    CapturedReports reports;
    auto scene =
        parseWorld(world("PROTO P [] { DEF X Box {} }\n"
                         "PROTO Q [] { DEF X Sphere {} }\n"
                         "DEF X Cone {}"));
    // Three nodes are called X, but only the Cone is defined at the top level.
    EXPECT_EQ(scene->namedNodes.size(), 1u);
    EXPECT_EQ(scene->lookupNode("X")->baseProto->name, "Cone");
    // A body is a scope of its own: a top-level name defined before it may be
    // defined again inside, and the body's routes and USEs mean its own node.
    VPScene other;
    other.parseText(world(
        "DEF X Cone {} PROTO P [] { DEF X Box {} Group { children USE X } DEF T TouchSensor {}\n"
        "  DEF S TimeSensor {} ROUTE T.touchTime TO S.startTime } DEF T Group {}"));
    EXPECT_EQ(reports.text(), "");
    // The Cone is roots[0], so the PROTO, which takes a place among the roots like a node, is
    // roots[1].
    VPNode* body = other.roots[1]->body[0];
    EXPECT_EQ(body->baseProto->name, "Box");
    // One reference from the body itself and one from the USE in the Group. Had the USE found the
    // outer Cone, this would be lower.
    EXPECT_EQ(body->refCount, 2);
    EXPECT_EQ(other.lookupNode("X")->baseProto->name, "Cone");
    EXPECT_EQ(other.lookupNode("T")->baseProto->name, "Group");
    // Within one body a name is still defined once.
    EXPECT_THROW(other.parseText(world("PROTO Q [] { DEF Y Box {} DEF Y Sphere {} }")),
                 VPFatalExit);
    EXPECT_NE(reports.text().find("Duplicate definition for node Y"), std::string::npos);
    // The report also names the prototype being parsed, indented as a line of context.
    EXPECT_NE(reports.text().find("  Parsing PROTO Q\n"), std::string::npos);
}

// Each recoverable error ends the run with its report unless leniency is set;
// under leniency the run goes on and the world written shows what was kept.
TEST(ParserTest, RecoverableErrorsEndTheRunUnlessLenient) {
    struct Case {
        const char* name;
        const char* body;
        // Without "Error: " or "Warning: ", which the loop adds.
        const char* message;
        const char* lenientOutput;  // nullptr: the writer refuses what is left
    } cases[] = {
        {"a duplicate DEF stands for the first node", "DEF A Box {} DEF A Sphere {}",
         "Duplicate definition for node A (deleting)!", "DEF A Box {\n}\nUSE A\n"},
        {"a duplicate PROTO keeps the first definition",
         "PROTO P [ field SFFloat a 1 ] { Box {} }\nPROTO P [ field SFFloat b 2 ] { Sphere {} }\n"
         "P { a 3 }",
         "Duplicate definition found for PROTO P (deleting)!",
         "PROTO P [\nfield SFFloat a 1\n] {\nBox {\n}\n}\nP {\na 3\n}\n"},
        {"an undeclared node is skipped and the rest of the file stays",
         "Group {}\nFoo { a [ 1 2 ] b { } }\nBox {}", "Line 3 node type Foo unknown!",
         "Group {\n}\nBox {\n}\n"},
        {"an undeclared node in a list", "Group { children [ Foo {} Box {} ] }",
         "Line 2 node type Foo unknown!", "Group {\nchildren Box {\n}\n}\n"},
        {"an undeclared node as a single node value leaves NULL",
         "Shape { geometry Foo { x \"}\" } }", "Line 2 node type Foo unknown!",
         "Shape {\ngeometry NULL\n}\n"},
        {"an undeclared node as the only element of a list", "Group { children Foo {} }",
         "Line 2 node type Foo unknown!", "Group {\nchildren []\n}\n"},
        {"the name of an undeclared node goes with its USE and ROUTEs",
         "DEF F Foo {} DEF T TouchSensor {} Group { children [ USE F Box {} ] }\n"
         "ROUTE T.isActive TO F.on ROUTE F.x TO T.enabled",
         "Line 2 node type Foo unknown!",
         "DEF T TouchSensor {\n}\nGroup {\nchildren Box {\n}\n}\n"},
        {"something that starts no statement never ends the world", "Box {} }\nSphere {}",
         "Line 2: unexpected '}' at the top level", "Box {\n}\nSphere {\n}\n"},
        {"a partial vector loses its value", "Transform { translation 1 2 }",
         "Partial Vec3f on line 2", nullptr},
        {"a route between fields of different types is dropped",
         "DEF T TimeSensor {}\n"
         "DEF S Script { eventOut SFFloat f url \"javascript:function initialize() {}\" }\n"
         "ROUTE S.f TO T.set_cycleInterval",
         "Line 4: ROUTE S.f TO T.set_cycleInterval joins fields of different types, SFFloat and "
         "SFTime",
         "DEF T TimeSensor {\n}\nDEF S Script {\neventOut SFFloat f\nurl \"javascript:\n"
         "function initialize() {\n}\n\"\n}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The block ends the strict capture before the lenient one begins, so the two runs do
            // not mix their reports.
            CapturedReports reports;
            VPScene scene;
            EXPECT_THROW(scene.parseText(world(c.body)), VPFatalExit);
            EXPECT_EQ(reports.text(), std::string("Error: ") + c.message + "\nStack dump:\n");
        }
        CapturedReports reports(true);
        // The expected text gets its header from world too, and the writer starts its output with
        // the same line.
        if (c.lenientOutput)
            EXPECT_EQ(optimise(world(c.body)), world(c.lenientOutput));
        else
            EXPECT_THROW(optimise(world(c.body)), VPFatalExit);
        // Only the start is compared, since a lenient run goes on after the first warning and may
        // report more.
        EXPECT_TRUE(
            reports.text().starts_with(std::string("Warning: ") + c.message + "\nStack dump:\n"))
            << reports.text();
    }
}

TEST(ParserTest, ResolvesRouteNamesToDeclarations) {
    CapturedReports reports;
    auto scene = parseWorld(
        world("DEF T Transform {} DEF S Transform {}\n"
              "DEF SC Script { eventIn SFVec3f move url \"javascript:function move(){}\" }\n"
              "ROUTE T.translation_changed TO S.set_translation\n"
              "ROUTE S.translation TO SC.move"));
    VPNode* t = scene->lookupNode("T");
    VPNode* s = scene->lookupNode("S");
    VPNode* sc = scene->lookupNode("SC");
    ASSERT_EQ(t->outRoutes.size(), 1u);
    VPRoute* r = t->outRoutes[0];
    EXPECT_EQ(r->destNode, s);
    // The source was written as translation_changed; the suffix is taken off to reach the
    // exposedField, just as set_ is for the destination.
    EXPECT_EQ(r->sourceField->name, "translation");
    EXPECT_EQ(r->sourceField, r->destField);  // both are the Transform's declaration
    ASSERT_EQ(sc->inRoutes.size(), 1u);
    // A field declared by the Script itself is found in its scriptFields, not in the base type.
    EXPECT_EQ(sc->inRoutes[0]->destField, sc->scriptFields[0]->field);
    EXPECT_TRUE(sc->scriptFields[0]->flags & VPNodeField::FIELD_ROUTE_DEST);
    VPNodeField* decl = nullptr;
    // Flags for node fields are looked up on the type's declaration, which T and S share.
    for (VPNodeField* d : t->baseProto->fields)
        if (d->field == r->sourceField) decl = d;
    // Both bits are expected on the one declaration: the first route leaves T through translation
    // and enters S through the same field.
    EXPECT_EQ(decl->flags & (VPNodeField::FIELD_ROUTE_SOURCE | VPNodeField::FIELD_ROUTE_DEST),
              VPNodeField::FIELD_ROUTE_SOURCE | VPNodeField::FIELD_ROUTE_DEST);
}

TEST(ParserTest, ReadsIsConnectionsInsidePrototypeBodies) {
    CapturedReports reports;
    auto scene = parseWorld(
        world("PROTO P [ eventIn SFVec3f moveTo exposedField SFVec3f where 0 0 0 eventOut SFVec3f "
              "moved ] {\n"
              "  Transform { set_translation IS moveTo translation_changed IS moved }\n"
              "  Transform { translation IS where }\n"
              "  Script { eventIn SFVec3f go IS moveTo url \"javascript:function go(){}\" }\n"
              "}"));
    VPNode* proto = scene->roots[0];
    VPNode* first = proto->body[0];
    // Both events belong to translation, yet each IS keeps an entry of its own. Merging them by
    // field would lose one of the two connections.
    ASSERT_EQ(first->fields.size(), 2u);
    EXPECT_EQ(first->fields[0]->field->name, "translation");
    EXPECT_EQ(first->fields[0]->redirect->field->name, "moveTo");
    EXPECT_EQ(first->fields[1]->redirect->field->name, "moved");
    // A redirect also records which PROTO its interface field belongs to.
    EXPECT_EQ(proto->body[2]->scriptFields[0]->redirect->proto, proto);
}

TEST(ParserTest, RefusesBrokenStructureWithTheFatalReport) {
    // Each body must throw and leave some report. The wording is not compared, so messages can
    // change without touching this list.
    const char* bodies[] = {
        "Group { children [ Box {} }",     // missing bracket
        "Group { children [ Foo {} ] }",   // an undeclared type ends the list
        "Group {",                         // end of file inside a node
        "Transform { translation IS t }",  // IS outside a PROTO body
        "PROTO P [ field SFFloat a 1 ] { Transform { translation IS a } }",  // IS of another type
        "PROTO P [ field SFFloat a 1 ] { Transform { scale IS b } }",        // IS names nothing
        "PROTO P [ field SFVec3f a 0 0 0 ] { Transform { set_translation IS a } }",  // set_ needs
                                                                                     // an eventIn
        "PROTO P [ field SFFloat a 1 ] { PROTO Q [] {} }",    // prototypes do not nest
        "PROTO P [ field SFFoo a 1 ] { }",                    // unknown type keyword
        "EXTERNPROTO Box [] \"x.wrl\"",                       // a standard node redeclared
        "PROTO Box [] { Sphere {} }",                         // ... or redefined
        "EXTERNPROTO E [] [] EXTERNPROTO E [] []",            // declared twice
        "USE Nowhere",                                        // unknown USE
        "DEF T Transform {} ROUTE T.nothing TO T.scale",      // route to a missing field
        "DEF T Transform {} ROUTE T.translation TO U.scale",  // route to a missing node
        "DEF T Transform {} ROUTE T.translation T.scale",     // TO missing
        "DEF 12 Box {}",                                      // a name that is no identifier
        "PixelTexture { image 2 2 1 1 2 3 }",                 // too few pixels
        "PixelTexture { image 100000 100000 1 0 }",           // more pixels than the file can hold
        "PixelTexture { image 2 x }",                         // a non-integer after the width
        "Script { url \"javascript:\" eventIn SFBool a }",    // declarations come first
    };
    for (const char* body : bodies) {
        CapturedReports reports;
        // A new scene for each body, so declarations left by a failed parse cannot affect the next
        // one.
        VPScene scene;
        EXPECT_THROW(scene.parseText(world(body)), VPFatalExit) << body;
        EXPECT_NE(reports.text(), "") << body;
    }
}

TEST(ParserTest, RefusesNestingDeeperThanTheStackAllows) {
    std::string deep;
    // Never closed, so a throw alone would prove little; the message shows that the depth limit
    // was what stopped the parse.
    for (int i = 0; i < 5000; ++i) deep += "Group { children [ ";
    CapturedReports reports;
    VPScene scene;
    EXPECT_THROW(scene.parseText(world(deep)), VPFatalExit);
    EXPECT_NE(reports.text().find("nested too deeply"), std::string::npos);
    // Just within the limit, the world goes through every step.
    std::string deepest;
    for (int i = 0; i < 490; ++i) deepest += "Transform { children [ ";
    // Reserves 980 spaces, two for each of the 490 closing pairs.
    deepest += "Shape {}" + std::string(490 * 2, ' ');
    // Fills the spaces from the end: i = 0 takes the last two characters, i = 489 the two right
    // after the Shape. All pairs are alike, so the order does not matter.
    for (int i = 0; i < 490; ++i) deepest.replace(deepest.size() - 2 * (i + 1), 2, "]}");
    std::string once = optimise(world(deepest));
    // A second run over the result must change nothing, which also shows that the deep output
    // reads back.
    EXPECT_EQ(optimise(once), once);
}

TEST(ParserTest, AcceptsStandardExternalPrototypesWithoutDefaults) {
    CapturedReports reports;
    auto scene = parseWorld(
        world("EXTERNPROTO E [ field SFFloat f exposedField MFString s eventIn SFBool go ] "
              "[ \"e.wrl#E\" \"http://example.org/e.wrl#E\" ]\nE { f 2 s [] }"));
    VPNode* e = scene->roots[0];
    EXPECT_EQ(e->fields.size(), 3u);
    // The declaration gives f no value, so its default is unknown and the writer may not leave out
    // a setting of f. The eventIn go has no value at all and is not marked.
    EXPECT_TRUE(e->fields[0]->defaultUnknown);
    EXPECT_FALSE(e->fields[2]->defaultUnknown);
    EXPECT_EQ(e->url->strings.size(), 2u);
    // The declaration node itself serves as the type of its instances.
    EXPECT_EQ(scene->roots[1]->baseProto, e);
}

TEST(ParserTest, SetFormOfAPlainFieldIsConvertedWithAWarning) {
    CapturedReports reports;
    auto scene =
        parseWorld(world("PROTO P [ eventIn SFVec3f on ] { Group { set_bboxSize IS on } }"));
    EXPECT_EQ(reports.text(), "Warning: Line 2, set_bboxSize converted to bboxSize\n");
    // The entry refers to the plain field, with nothing left of the set_ form.
    EXPECT_EQ(scene->roots[0]->body[0]->fields[0]->field->name, "bboxSize");
}

}  // namespace
