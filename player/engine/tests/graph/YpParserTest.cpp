#include "GraphTestSupport.h"

#include <playercore/YpBuiltinTypes.h>
#include <playercore/YpProtoNode.h>

#include <gtest/gtest.h>

namespace {

// A broken world with the exact result code it must give. The message need only be part of what is
// logged, so a case may leave out wording it does not test.
struct ErrorCase {
    const char* name;
    std::string text;
    int code;
    const char* message;
};

// Builds depth Groups inside each other. The loop starts at 1 because the innermost Group is
// already there: depth 3 wraps "Group {}" twice, and depth 1 leaves it unwrapped.
std::string nested(int depth) {
    std::string text = "Group {}";
    for (int i = 1; i < depth; ++i) text = "Group { children " + text + " }";
    return world(text);
}

}  // namespace

TEST(YpParserTest, ErrorsStopTheParseWithTheirMessage) {
    // The range cases sit past a limit: the largest float is about 3.4e38, so 1e39 and -3.5e38
    // fail although a double could hold them, and 1e390 is past the double range too. nested(1001)
    // is one deeper than the 1000 that still parses. An image starts with width, height and
    // component count, so after "2 2" the brace stands where the third number belongs. 0x1G ends
    // the number at 0x1 and leaves G as the bad value. The last USE cases would make a node its
    // own descendant.
    const ErrorCase cases[] = {
        {"use without def", world("USE B"), YpParser::kDefNotFound,
         "Error parsing 'B' at line 2: DEF name not found"},
        {"empty file", "", YpParser::kBadHeader, "File is empty"},
        {"blank before header", " #VRML V2.0 utf8\n", YpParser::kBadHeader,
         "Invalid header. Invalid VRML or file is missing."},
        {"other version", "#VRML V1.0 ascii\n", YpParser::kBadHeader,
         "Error parsing '1.0' at line 1: invalid header line"},
        {"proto named like a built-in", world("PROTO Box [] { Group {} }"),
         YpParser::kProtoNameInUse,
         "Error parsing 'Box' at line 2: attempted to define a PROTO with a name already in use"},
        {"proto defined twice", world("PROTO P [] { Group {} }\nPROTO P [] { Group {} }"),
         YpParser::kProtoNameInUse, "Error parsing 'P' at line 3: attempted"},
        {"MFBool declaration", world("PROTO P [ field MFBool b [] ] { Group {} }"),
         YpParser::kFieldTypeExpected, "Error parsing 'MFBool' at line 2: field type expected"},
        {"unquoted string", world("WorldInfo { title hello }"), YpParser::kBadValue,
         "Error parsing 'hello' at line 2: invalid value"},
        {"DEF then USE", world("DEF A USE B"), YpParser::kDataPastEnd,
         "unexpected data past end of VRML file"},
        {"unclosed node", world("Group {\n"), YpParser::kCloseBraceExpected,
         "Unexpected end of file at line 3: } expected"},
        {"unclosed string", world("WorldInfo { title \"abc"), YpParser::kUnexpectedEnd,
         "Unexpected end of file"},
        {"sign without digits", world("Sphere { radius - }"), YpParser::kBadNumber,
         "Error parsing '-' at line 2: invalid number"},
        {"hex prefix alone", world("Sphere { radius 0x }"), YpParser::kBadNumber, "invalid number"},
        {"exponent without digits", world("Sphere { radius 1e }"), YpParser::kBadNumber,
         "invalid number"},
        {"IS outside a PROTO", world("Group { children IS x }"), YpParser::kIsOutsideProto,
         "IS qualifier must be in a PROTO"},
        {"apostrophe", world("Group { ' }"), YpParser::kBadSymbol, "invalid symbol"},
        {"unknown node", world("Gruop {}"), YpParser::kNodeNotFound,
         "Error parsing 'Gruop' at line 2: node not found"},
        {"unknown field", world("Group { kids [] }"), YpParser::kFieldNotFound, "field not found"},
        {"NULL inside MFNode", world("Group { children [ NULL ] }"), YpParser::kNodeNameExpected,
         "node name expected"},
        {"image header of two numbers", world("PixelTexture { image 2 2 }"), YpParser::kBadValue,
         "Error parsing '}' at line 2: invalid value"},
        {"hex followed by a letter", world("IndexedFaceSet { coordIndex [ 0x1G ] }"),
         YpParser::kBadValue, "Error parsing 'G' at line 2: invalid value"},
        {"route to an eventOut",
         world("DEF T TimeSensor {} DEF U TimeSensor {}\n"
               "ROUTE T.time TO U.cycleTime"),
         YpParser::kEventInExpected, "eventIn expected"},
        {"too deep", nested(1001), YpParser::kTooDeep, "nodes nested too deeply"},
        {"number past the float range", world("Sphere { radius 1e39 }"), YpParser::kBadNumber,
         "Error parsing '1e39' at line 2: invalid number"},
        {"negative past the float range", world("Transform { scale 1 -3.5e38 1 }"),
         YpParser::kBadNumber, "invalid number"},
        {"past the double range", world("Sphere { radius 1e390 }"), YpParser::kBadNumber,
         "invalid number"},
        {"USE inside itself", world("DEF H Group { children USE H }"), YpParser::kUseInsideItself,
         "Error parsing 'H' at line 2: USE of a node inside itself"},
        {"USE inside a descendant",
         world("DEF A Transform { children Group { children [ Shape {} USE A ] } }"),
         YpParser::kUseInsideItself, "USE of a node inside itself"},
        {"USE of an ancestor in a PROTO's children",
         world("PROTO Q [ field MFNode c [] ] { Group { children IS c } }\n"
               "DEF X Transform { children Q { c USE X } }"),
         YpParser::kUseInsideItself, "Error parsing 'X' at line 3: USE of a node inside itself"},
        {"USE of an ancestor in a PROTO field a Script and a Shape take",
         world("PROTO Q [ field SFNode c NULL ] { Group { children [\n"
               "  Script { field SFNode c IS c } Shape { appearance IS c } ] } }\n"
               "DEF X Transform { children Q { c USE X } }"),
         YpParser::kUseInsideItself, "USE of a node inside itself"},
        {"USE of an ancestor through a nested PROTO's children",
         world("PROTO Q [ field MFNode c [] ] { Group { children IS c } }\n"
               "PROTO R [ field MFNode c [] ] { Q { c IS c } }\n"
               "DEF X Transform { children R { c USE X } }"),
         YpParser::kUseInsideItself, "USE of a node inside itself"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        Parse p(c.text);
        EXPECT_EQ(p.result, c.code);
        EXPECT_TRUE(logged(capture, c.message)) << capture.last();
        EXPECT_EQ(p.parser->getErrorCount(), 1);
        // 8 is the length of "Group {}". The 0 returned here is also what a finished world gives,
        // so the error code has to be kept from the earlier call.
        EXPECT_EQ(p.parser->consume("Group {}", 8), 0) << "input after an error is ignored";
    }
}

TEST(YpParserTest, DeepestAllowedNestingParsesAndInstances) {
    Parse p(nested(1000));
    ASSERT_EQ(p.result, 0);
    // From here on the name world means this object and hides the helper function, so the text is
    // built before it.
    Instanced world(p);
    EXPECT_FALSE(world.nodes[0]->isTemplate());
}

TEST(YpParserTest, LineEndsCountAlikeInMessages) {
    const std::string body = "#VRML V2.0 utf8@@Group {@  children [@@    USE B ] }@";
    std::vector<int> lines;
    for (const char* end : {"\n", "\r", "\r\n"}) {
        std::string text = body;
        for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, end);
        LogCapture capture;
        Parse p(text);
        EXPECT_EQ(p.result, YpParser::kDefNotFound);
        lines.push_back(p.parser->getLine());
        EXPECT_TRUE(logged(capture, "at line 6: DEF name not found")) << capture.last();
    }
    EXPECT_EQ(lines, (std::vector<int>{6, 6, 6}));
}

TEST(YpParserTest, TextArrivingInChunksParsesAsAWhole) {
    const std::string text = world(
        "DEF T Transform { translation 1.5 -2 3e1 children [\n"
        "  Shape { geometry Box { size 4 5 6 } } ] }\n");
    YpParser parser(nullptr);
    int r = YpParser::kNeedMore;
    // c is a new copy in each turn, so the parser has to store the start of an unfinished token
    // itself and cannot point back into the caller's text.
    for (char c : text) r = parser.consume(&c, 1);
    EXPECT_EQ(r, YpParser::kNeedMore);
    // A null pointer with length -1 marks the end of input; only this call turns the answer from
    // kNeedMore into 0.
    EXPECT_EQ(parser.consume(nullptr, -1), 0);
    YpNode* t = parser.getRoots().get1Value(0);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->getDefName(), "T");
    const float* v = fieldAs<YpSFVec3f>(t, "translation")->value;
    EXPECT_EQ(v[0], 1.5f);
    EXPECT_EQ(v[1], -2.0f);
    EXPECT_EQ(v[2], 30.0f);
    EXPECT_EQ(fieldAs<YpMFNode>(t, "children")->getCount(), 1);
}

TEST(YpParserTest, NumbersSplitWhereTheLexerSaysAndStringsKeepTheirEscapes) {
    // A second decimal point starts a new number, so 1.25.5 gives 1.25 and .5. A sign may stand
    // apart from its digits, so "- 3" is -3. With the two hex numbers that makes seven keys: 1.25,
    // 0.5, 0.5, -3, 4, 31 and -16.
    Parse p(
        world("ScalarInterpolator { key [ 1.25.5 .5 - 3 +4, 0x1F -0x10 ] }\n"
              "IndexedFaceSet { coordIndex [ 0x1F -0x10 ] }\n"
              "WorldInfo { title \"a\\\\\\\"b\" info [ \"x\\ny\" \"two\nlines\" ] }"));
    ASSERT_EQ(p.result, 0);
    auto* key = fieldAs<YpMFFloat>(p.root(0), "key");
    ASSERT_EQ(key->getCount(), 7);
    EXPECT_EQ(key->getValues()[0], 1.25f);
    EXPECT_EQ(key->getValues()[1], 0.5f);
    EXPECT_EQ(key->getValues()[2], 0.5f);
    EXPECT_EQ(key->getValues()[3], -3.0f);
    EXPECT_EQ(key->getValues()[4], 4.0f);
    auto* index = fieldAs<YpMFInt32>(p.root(1), "coordIndex");
    ASSERT_EQ(index->getCount(), 2);
    EXPECT_EQ(index->getValues()[0], 31);
    EXPECT_EQ(index->getValues()[1], -16);
    // Once C++ has read its own escapes, the VRML text between the quotes is a\\\"b, which parses
    // to a\"b: an escaped backslash and an escaped quote each lose one backslash.
    EXPECT_STREQ(fieldAs<YpSFString>(p.root(2), "title")->value.getString(), "a\\\"b");
    auto* info = fieldAs<YpMFString>(p.root(2), "info");
    // The VRML text has a backslash and the letter n here, and both characters stay. The next
    // value has a real line break, which is kept too.
    EXPECT_STREQ(info->getValues()[0].getString(), "x\\ny");
    EXPECT_STREQ(info->getValues()[1].getString(), "two\nlines");
}

TEST(YpParserTest, RouteEndsFindFieldsWithAndWithoutTheirAffixes) {
    LogCapture capture;
    Parse p(
        world("DEF T TimeSensor {} DEF I ScalarInterpolator {} DEF J ScalarInterpolator {}\n"
              "ROUTE T.fraction TO I.set_fraction\n"
              "ROUTE T.fraction_changed TO J.fraction\n"
              "ROUTE T.fraction_changed TO I.fraction\n"
              "ROUTE T.time TO I.set_fraction\n"));
    // Repeated and mismatched routes are only logged, and the parse still succeeds.
    ASSERT_EQ(p.result, 0);
    EXPECT_TRUE(logged(capture, "Duplicate route at line 5"));
    EXPECT_TRUE(logged(capture, "Invalid Route: unmatched source and destination field type"));
    YpNodeFields* t = p.root(0)->getFieldBlock();
    YpRouteTable* table = t->getRouteTable();
    ASSERT_NE(table, nullptr);
    int links = 0;
    const int fraction = fieldIndex(p.root(0), "fraction_changed");
    // Follows the links leaving fraction_changed: one to I, one to J, and none for the duplicate.
    for (YpRouteEntry* e = table->first(table->entry(fraction).outBucket); e; e = e->next) ++links;
    EXPECT_EQ(links, 2);
}

TEST(YpParserTest, ScriptsDeclareTheirOwnFieldsOnAPrivateType) {
    Parse p(
        world("DEF S Script {\n  eventIn SFTime hit\n  field SFInt32 n 5\n"
              "  eventOut SFInt32 next\n  field SFNode me NULL\n\n\n\n\n\n"
              "  url \"javascript: function hit() {}\"\n}\n"
              "Script { field SFBool b TRUE }"));
    ASSERT_EQ(p.result, 0);
    YpNode* s = p.root(0);
    EXPECT_STREQ(s->getNodeType()->getName().getString(), "11S");
    EXPECT_STREQ(s->getTypeName(), "Script");
    // Three fields of the built-in Script plus hit, n, next and me from the text.
    ASSERT_EQ(s->getNumFields(), 7);
    EXPECT_EQ(fieldAs<YpSFInt32>(s, "n")->value, 5);
    EXPECT_FALSE(s->getFieldBlock()->isDefault(fieldIndex(s, "n")));
    EXPECT_TRUE(s->getFieldBlock()->isDefault(fieldIndex(s, "hit")));
    EXPECT_STREQ(fieldAs<YpMFString>(s, "url")->getValues()[0].getString(),
                 "javascript: function hit() {}");
    EXPECT_STREQ(p.root(1)->getNodeType()->getName().getString(), "*** unnamed ***");
    EXPECT_EQ(fieldAs<YpSFBool>(p.root(1), "b")->value, 1);
    // The built-in Script type stays as declared.
    EXPECT_EQ(YpBuiltinTypes::instance().find("Script")->getNumDecls(), 3);
}

TEST(YpParserTest, ADuplicateInterfaceFieldKeepsTheFirstDeclaration) {
    LogCapture capture;
    // The later two declarations differ from the first in type or access, yet the shared name
    // alone makes them duplicates, and dropping them is not an error.
    Parse p(
        world("PROTO P [ field SFFloat a 1 field SFInt32 a 2 eventIn SFFloat a ] { Group {} }"
              "P {}"));
    ASSERT_EQ(p.result, 0);
    EXPECT_TRUE(logged(capture, "duplicate field 'a' ignored"));
    YpNodeType* type = p.parser->findProto("P");
    ASSERT_EQ(type->getNumDecls(), 1);
    EXPECT_EQ(static_cast<YpSFFloat*>(type->getDefault(0))->value, 1.0f);
}

TEST(YpParserTest, ChunkBoundariesDoNotChangeTheTokens) {
    const std::string text = world(
        "ScalarInterpolator { key [ 1.25.5 .5 - 3 +4 0x1F -0x10 1e3\n"
        "  -2.5E-1 007 -0 12, 3.] keyValue 2 } # the end\n"
        "WorldInfo { title \"a \\\"b\\\" c\" }");
    std::vector<float> expected;
    // The whole text goes first and sets the reference list. Size 1 then cuts between all
    // characters, while the other sizes move the cuts to different places.
    for (size_t chunk : {text.size(), size_t(1), size_t(2), size_t(3), size_t(7)}) {
        SCOPED_TRACE(chunk);
        YpParser parser(nullptr);
        int r = YpParser::kNeedMore;
        for (size_t at = 0; at < text.size() && r == YpParser::kNeedMore; at += chunk)
            r = parser.consume(text.data() + at, int(std::min(chunk, text.size() - at)));
        ASSERT_EQ(r, YpParser::kNeedMore);
        ASSERT_EQ(parser.consume(nullptr, -1), 0);
        auto* key = fieldAs<YpMFFloat>(parser.getRoots().get1Value(0), "key");
        std::vector<float> values(key->getValues(), key->getValues() + key->getCount());
        if (expected.empty()) expected = values;
        EXPECT_EQ(values, expected);
        EXPECT_STREQ(
            fieldAs<YpSFString>(parser.getRoots().get1Value(1), "title")->value.getString(),
            "a \"b\" c");
    }
    // Checks the reference itself, since all passes could agree on a wrong list. 007 is decimal 7
    // and -2.5E-1 is -0.25. The sign of -0 is not proved, because -0.0f == 0.0f.
    EXPECT_EQ(expected, (std::vector<float>{1.25f, 0.5f, 0.5f, -3, 4, 31, -16, 1000, -0.25f, 7,
                                            -0.0f, 12, 3}));
}

// A failed parse frees what it read, also a Script (or a PROTO instance
// whose field only a Script takes) that holds itself and its group: the
// group is watched without a reference.
TEST(YpParserTest, AFailedParseFreesAScriptThatHoldsItsGroup) {
    // Sets freed only if the reference count is 0 when the notice comes, so the node went because
    // its last reference did.
    struct FreedWatch : YpNodeAuditor {
        void nodeDestroyed(YpNode* node) override { freed = node->getRefCount() == 0; }
        bool freed = false;
    };
    // Both worlds close a ring: G holds its child, and a Script below it holds G, in the second
    // world by way of IS. Reference counts alone would never bring such a ring to zero.
    const std::string holders[] = {
        "DEF G Group { children [\n"
        "  DEF S Script { field SFNode g USE G field SFNode self USE S } ] }\n",
        "PROTO P [ field SFNode g NULL ] { Script { field SFNode g IS g } }\n"
        "DEF G Group { children [ P { g USE G } ] }\n"};
    for (const std::string& holder : holders)
        for (const char* after : {"foo bar", "Group { children [ foo ] }"}) {
            SCOPED_TRACE(holder + after);
            Parse p(world(holder) + after);
            ASSERT_LT(p.result, YpParser::kNeedMore);
            FreedWatch watch;
            YpNode* group = p.root(0);
            ASSERT_NE(group, nullptr);
            group->addHolder(&watch);
            p.parser.reset();
            EXPECT_TRUE(watch.freed);
            // The watch lives on the stack, so a node that survived must forget it before it goes
            // out of scope.
            if (!watch.freed) group->removeHolder(&watch);
        }
}

// A PROTO field that only Script fields take may hold an ancestor of the
// instance: the Script gets it, a change below the ancestor does not bounce
// between the two for ever, and the world is freed once Script fields let go.
TEST(YpParserTest, AProtoFieldThatOnlyScriptsTakeMayHoldAnAncestor) {
    struct FreedWatch : YpNodeAuditor {
        void nodeDestroyed(YpNode* node) override { freed = node->getRefCount() == 0; }
        bool freed = false;
    };
    const std::string toScript =
        "PROTO P [ field SFNode t NULL ] { Script {\n"
        "  field SFNode t IS t url \"javascript: function f() {}\" } }\n";
    struct Case {
        const char* name;
        std::string protos;
        const char* instance;
    };
    const Case cases[] = {
        {"into a Script field", toScript, "P { t USE X }"},
        {"below a node in the field", toScript, "P { t Group { children USE X } }"},
        {"through a nested PROTO",
         "PROTO S [ field SFNode t NULL ] { Script { field SFNode t IS t } }\n"
         "PROTO P [ field SFNode t NULL ] { Group { children S { t IS t } } }\n",
         "P { t USE X }"},
        {"an MFNode field", "PROTO P [ field MFNode t [] ] { Script { field MFNode t IS t } }\n",
         "P { t [ Shape {} USE X ] }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parse p(world(c.protos + "DEF X Transform { children [ Shape {} " + c.instance + " ] }"));
        ASSERT_EQ(p.result, 0);
        auto instanced = std::make_unique<Instanced>(p);
        YpNode* x = instanced->nodes[0];
        auto* children = fieldAs<YpMFNode>(x, "children");
        ASSERT_EQ(children->getCount(), 2);
        auto* instance = dynamic_cast<YpProtoNode*>(children->get1Value(1));
        ASSERT_NE(instance, nullptr);
        // Only this case puts X itself into a Script that is the instance's first root; the others
        // pass a Group or a list, or have the Script deeper.
        if (c.protos == toScript && std::string(c.instance) == "P { t USE X }") {
            YpNode* script = instance->getRoot(0);
            ASSERT_NE(script, nullptr);
            EXPECT_EQ(fieldAs<YpSFNode>(script, "t")->getValue(), x);
        }
        x->childChanged(0, children->get1Value(0));  // returns: no endless bounce

        FreedWatch watch;
        x->addHolder(&watch);
        // Has to come before the reset below: it makes Script fields let go of the nodes they
        // hold, and it reads the node list that the reset destroys.
        YpNode::releaseScriptFields(instanced->nodes.data(), int(instanced->nodes.size()));
        instanced.reset();
        p.parser.reset();
        EXPECT_TRUE(watch.freed);
        if (!watch.freed) x->removeHolder(&watch);
    }
}
