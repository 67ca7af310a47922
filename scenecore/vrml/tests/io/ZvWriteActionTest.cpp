/*
 * Checks that ZvWriteAction turns a scene graph and its ZvFileContext into VRML text that reads
 * back as the same graph. Two kinds of check work together: literal comparisons pin the layout,
 * and round trips read a world, write it, read the text into a second context and compare both
 * graphs through GraphText, a dump that ignores field order. A context has to accompany its nodes
 * all the way, because the top-level PROTO definitions are found in it and not in the graph. Nodes
 * from readWorld carry a reference that the test drops itself, while nodes read by the fixture's
 * `read` are held by its list until TearDown.
 */
#include <scenecore/SoFieldList.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoDict.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvWriteAction.h>

#include <FieldTestSupport.h>
#include <ToolkitTestSupport.h>
#include <VrmlTestSupport.h>

#include <testsupport/TestPaths.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Everything a round trip must keep, as text: node types in order, DEF
// names, values that are set, nodes met again, routes into each field, the
// world's PROTO and EXTERNPROTO definitions with their interfaces, bodies
// and IS mappings. Fields are listed by name, since the writer groups
// declarations by kind.
class GraphText {
public:
    // Meant for one call per object: text_, ids_ and routes_ are not cleared, so a second call
    // would add to the first text and print nodes already met as USE. Definitions go first, so
    // body nodes take the lowest numbers. Routes go last, because `end` can name a node only after
    // the walk has numbered it.
    std::string of(const SoNodeList& roots, const ZvFileContext& context) {
        if (ZvProtoDict* dict = context.getTopDictionary()) definitions(*dict, 0);
        for (int i = 0; i < roots.getLength(); ++i) node(roots[i], 0);
        // Routes appear in the order the walk collected them, by node and then by field name, so
        // the order of ROUTE statements in the source does not count. Several routes into one
        // field keep the order getIncoming gives.
        for (const auto& [from, to] : routes_)
            text_ << "ROUTE " << end(from) << " TO " << end(to) << "\n";
        return text_.str();
    }

private:
    void line(int depth, const std::string& s) {
        text_ << std::string(depth * 2, ' ') << s << "\n";
    }

    // Names one end of a route or an IS mapping: field `in` of node 3 gives `#3.in`. A container
    // that has no number gives `?`, so a route from a node outside the graph still shows in the
    // dump. The field must not be null and its container must be a node.
    std::string end(SoField* field) {
        auto* container = static_cast<SoNode*>(field->getContainer());
        auto id = ids_.find(container);
        SbName name;
        container->getFieldName(field, name);
        return (id == ids_.end() ? std::string("?") : "#" + std::to_string(id->second)) + "." +
               name.getString();
    }

    // Calls itself for the PROTOs nested in a body, one level deeper. Definitions are not sorted,
    // so two worlds compare equal only when their dictionaries list them in the same order.
    void definitions(const ZvProtoDict& dict, int depth) {
        SoNodeList all;
        dict.getAllDefinitions(all);
        for (int i = 0; i < all.getLength(); ++i) {
            auto* definition = static_cast<ZvProtoDef*>(all[i]);
            const bool external = definition->isOfType(ZvExternProtoDef::getClassTypeId());
            line(depth, std::string(external ? "EXTERNPROTO " : "PROTO ") +
                            definition->getProtoName().getString());
            // The definition is walked as a node, which prints its interface as fields with type
            // and access. An EXTERNPROTO declares no default values in VRML, so values are asked
            // for with a PROTO alone.
            fields(definition, depth + 1, !external);
            if (external) {
                const SoMFString& url = static_cast<ZvExternProtoDef*>(definition)->getURL();
                for (int u = 0; u < url.getNum(); ++u)
                    line(depth + 1, std::string("url ") + url[u].getString());
                // An EXTERNPROTO has URLs in place of a body, so the steps for nested definitions,
                // body nodes and mappings do not apply to it.
                continue;
            }
            if (ZvProtoDict* own = definition->getPrototypeDictionary())
                definitions(*own, depth + 1);
            // The body has to be walked before the mappings are printed: `end` looks up the
            // numbers that `node` gives out here, and without them the body ends would come out as
            // `?`.
            for (int b = 0; b < definition->getBodyNodes().getLength(); ++b)
                node(definition->getBodyNodes()[b], depth + 1);
            std::vector<std::string> mappings;
            for (int m = 0; m < definition->getNumIsMappings(); ++m) {
                SoField* bodyField = nullptr;
                int index = -1;
                // Fills in the body field and an index into the interface's fields, so one mapping
                // reads like `#2.value IS x`.
                definition->getIsMapping(m, bodyField, index);
                mappings.push_back(end(bodyField) + " IS " +
                                   definition->getInterface()->getFieldName(index).getString());
            }
            // Sorted because the writer may order IS lines differently from the source. The bodies
            // test below reads exposed, out, plain and gets plain, exposed, out back.
            std::sort(mappings.begin(), mappings.end());
            for (const std::string& mapping : mappings) line(depth + 1, mapping);
        }
    }

    void node(SoNode* n, int depth) {
        if (n == nullptr) {
            line(depth, "NULL");
            return;
        }
        // A node met again prints its number alone. That makes sharing visible in the comparison,
        // so a shared node written out twice would show as a difference.
        if (auto seen = ids_.find(n); seen != ids_.end()) {
            line(depth, "USE #" + std::to_string(seen->second));
            return;
        }
        // Numbers count from 0 in the order nodes are first met, so no pointer value reaches the
        // text and dumps of two separate reads can be compared.
        const int id = static_cast<int>(ids_.size());
        // Stored before the fields are walked, so a field that leads back to this node finds the
        // number and the recursion ends.
        ids_[n] = id;
        line(depth, "#" + std::to_string(id) + " " + n->getFileFormatName() + " " +
                        n->getName().getString());
        fields(n, depth + 1, true);
    }

    // With `values` false, values and child nodes are left out, but names, types, access and
    // incoming routes are still taken.
    void fields(SoNode* n, int depth, bool values) {
        const SoFieldData* data = n->getFieldData();
        std::vector<std::pair<std::string, SoField*>> byName;
        // A node without field data gives a null pointer here and prints no field lines.
        for (int i = 0; data != nullptr && i < data->getNumFields(); ++i)
            byName.push_back({data->getFieldName(i).getString(), data->getField(n, i)});
        std::sort(byName.begin(), byName.end());
        auto* vrml = dynamic_cast<ZvNode*>(n);
        for (const auto& [name, field] : byName) {
            // The access kind exists for ZvNode classes; other nodes get -1.
            const int access = vrml != nullptr ? vrml->getFieldAccess(field) : -1;
            std::string head = name + " " + field->getTypeId().getName().getString() + " " +
                               std::to_string(access);
            SoFieldList sources;
            // Routes are gathered from the receiving field, so a route is recorded once, at its
            // destination. A route that leaves the graph is not seen, while one that enters it
            // prints `?` for its source.
            ZvRoute::getIncoming(field, sources);
            for (int s = 0; s < sources.getLength(); ++s) routes_.push_back({sources[s], field});
            // A default field prints its head without a value, so a field that gains or loses its
            // default state in a round trip changes the dump.
            if (!values || field->isDefault()) {
                line(depth, head);
            } else if (field->isOfType(SoSFNode::getClassTypeId())) {
                // Node fields are walked instead of fetched as text, so that the node inside gets
                // a number, or prints as USE if it has one.
                line(depth, head);
                node(static_cast<SoSFNode*>(field)->getValue(), depth + 1);
            } else if (field->isOfType(SoMFNode::getClassTypeId())) {
                line(depth, head);
                auto* many = static_cast<SoMFNode*>(field);
                for (int j = 0; j < many->getNum(); ++j) node((*many)[j], depth + 1);
            } else {
                // Other fields use the field's own text form, which gives lines such as `value
                // SFInt32 1 = 8`, with the access number before the equals sign.
                SbString value;
                field->get(value);
                line(depth, head + " = " + value.getString());
            }
        }
    }

    std::ostringstream text_;
    // Holds plain pointers without references, so the graph must stay alive while the dump is
    // made.
    std::map<const SoNode*, int> ids_;
    // Source first, destination second, kept until the whole graph has its numbers.
    std::vector<std::pair<SoField*, SoField*>> routes_;
};

// Reads a world the way the programs do: several top nodes come back as
// one Group, set to write its children alone. The result is referenced.
SoNode* readWorld(const std::string& text, ZvFileContext& context) {
    SoInput in;
    in.setBuffer(text.data(), text.size());
    ZvNode* root = ZvDB::read(&in, &context);
    if (root == nullptr) return nullptr;
    root->ref();
    // The check is by type alone: any Group that comes back from the read is treated as the
    // wrapper around the top nodes.
    if (root->isOfType(ZvGroup::getClassTypeId()))
        static_cast<ZvGroup*>(root)->setWritingChildrenOnly(TRUE);
    return root;
}

// The top nodes of a world read by readWorld.
SoNodeList topsOf(SoNode* root) {
    SoNodeList tops;
    // The children-only flag tells the wrapper from a Group that belongs to the world. Leaving the
    // wrapper out keeps it from taking a number in GraphText and shifting those of the nodes below
    // it. The root must not be null.
    if (root->isOfType(ZvGroup::getClassTypeId()) &&
        static_cast<ZvGroup*>(root)->isWritingChildrenOnly()) {
        auto* group = static_cast<ZvGroup*>(root);
        for (int i = 0; i < group->getNumChildren(); ++i) tops.append(group->getChild(i));
    } else {
        tops.append(root);
    }
    return tops;
}

// A newline at the very end adds no extra entry, while a blank line inside the text comes back as
// an empty string, which callers must check before looking at its first character.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string l; std::getline(stream, l);) lines.push_back(l);
    return lines;
}

}  // namespace

// Reading registers PROTOs in `context` and writing takes them from there, so `read` and `write`
// belong together. A test that reads into another context also needs a ZvWriteAction made for that
// context.
class ZvWriteActionTest : public VrmlTest {
protected:
    void TearDown() override {
        // Indentation is a library-wide switch, so it is put back on for the tests that follow.
        ZvDB::enableIndentation(TRUE);
        list.truncate(0);
    }

    // Reads into `list` with the test's context; read errors fail the test.
    int read(const std::string& text) {
        ErrorCapture errors;
        SoInput in;
        in.setBuffer(text.data(), text.size());
        const int ok = ZvDB::readAll(&in, &context, list);
        // ADD_FAILURE records the failure but lets the test go on, so callers also assert the
        // returned result, which is 1 on success.
        for (const std::string& message : errors.messages) ADD_FAILURE() << message;
        return ok;
    }

    // The root must come from a read into the fixture's context, or its definitions would not be
    // in the output. `compact` is a setting of the output and `annotate` one of the action.
    std::string write(SoNode* root, bool compact = false, int annotate = 0) {
        return writeToText(
            [&](SoOutput& out) {
                // Each call makes an action of its own, so two writes of one root share the graph
                // and the context but no action state.
                ZvWriteAction action(&context, &out);
                action.setObjectAnnotation(annotate);
                action.apply(root);
            },
            compact);
    }

    ZvFileContext context;
    SoNodeList list;
};

// P is written from the dictionary with its body, and its instance by the one value set, `t 4`.
// Unused has no instance but is written too. Of the leaves, A prints its value 3, while B, still
// at its default, prints an empty pair of braces.
TEST_F(ZvWriteActionTest, FileLayoutHeaderDefinitionsGraphThenRoutes) {
    ASSERT_EQ(
        read("PROTO P [ exposedField SFInt32 t 0 ] { TestLeaf { value IS t } }\n"
             "PROTO Unused [ field SFInt32 u 2 ] { TestLeaf {} }\n"
             "TestVrmlNode { many [ DEF A TestLeaf { value 3 } DEF B TestLeaf {} P { t 4 } ] }\n"
             "ROUTE A.value_changed TO B.set_value\n"),
        1);
    // Definitions and ROUTE statements add nothing to the list: two PROTOs, one node and one route
    // give a length of 1.
    ASSERT_EQ(list.getLength(), 1);
    EXPECT_EQ(write(list[0]),
              "#VRML V2.0 utf8\n"
              "\n"
              "##\n"
              "PROTO P [\n"
              "\t    exposedField SFInt32\tt\t0\n"
              "\t  ]\n"
              "{\n"
              "  TestLeaf {\n"
              "    value IS t\n"
              "  }\n"
              "}\n"
              "PROTO Unused [\n"
              "\t    field        SFInt32\tu\t2\n"
              "\t  ]\n"
              "{\n"
              "  TestLeaf {\n"
              "  }\n"
              "}\n"
              "TestVrmlNode {\n"
              "  many\t[\n"
              "    DEF A TestLeaf {\n"
              "      value\t3\n"
              "    }\n"
              "    DEF B TestLeaf {\n"
              "    }\n"
              "    P {\n"
              "      t\t4\n"
              "    }\n"
              "  ]\n"
              "}\n"
              "ROUTE A.value_changed TO B.set_value\n");
}

// The layout again with the real Transform and Group: a world of several
// top nodes comes back from `read` as a Group that writes its children alone.
TEST_F(ZvWriteActionTest, TransformWorldWrittenThroughTheGroupReadMade) {
    const std::string world =
        "PROTO P [ exposedField SFVec3f t 0 0 0 ] { Transform { translation IS t } }\n"
        "DEF A Transform { children [ Group {} ] }\n"
        "DEF B Transform {}\n"
        "ROUTE A.translation_changed TO B.set_translation\n";
    SoInput in;
    in.setBuffer(world.data(), world.size());
    ZvNode* root = ZvDB::read(&in, &context);
    ASSERT_NE(root, nullptr);
    root->ref();
    ASSERT_TRUE(root->isOfType(ZvGroup::getClassTypeId()));
    auto* group = static_cast<ZvGroup*>(root);
    // Without this flag the Group from the read would be written as a node of its own around A and
    // B.
    group->setWritingChildrenOnly(TRUE);
    const std::string text = write(group);
    EXPECT_EQ(text,
              "#VRML V2.0 utf8\n"
              "\n"
              "##\n"
              "PROTO P [\n"
              "\t    exposedField SFVec3f\tt\t0 0 0\n"
              "\t  ]\n"
              "{\n"
              "  Transform {\n"
              "    translation IS t\n"
              "  }\n"
              "}\n"
              "DEF A Transform {\n"
              // One child stands alone after the field name.
              "  children\tGroup {\n"
              "  }\n"
              "\n"
              "}\n"
              "DEF B Transform {\n"
              "}\n"
              "ROUTE A.translation_changed TO B.set_translation\n");

    // Read back: the same top nodes, no Group of the writer's own.
    ZvFileContext again;
    SoNodeList back;
    SoInput in2;
    in2.setBuffer(text.data(), text.size());
    ASSERT_EQ(ZvDB::readAll(&in2, &again, back), 1) << text;
    SoNodeList tops;
    // readAll returns the top nodes bare, so the group's children are compared and not the group.
    // The group would take a number of its own, and the two dumps could not match.
    for (int i = 0; i < group->getNumChildren(); ++i) tops.append(group->getChild(i));
    EXPECT_EQ(GraphText().of(back, again), GraphText().of(tops, context));
    root->unref();
}

// An exposedField mapped to an eventIn or eventOut is written in its event
// form; a node's own eventOut keeps its name (there is no "out_changed").
TEST_F(ZvWriteActionTest, BodiesWriteIsLinesEventFormsAndTheirOwnRoutes) {
    // `exposed` has both a value and an IS, so it takes two lines in the output: `set_exposed IS
    // go` for the mapping and `exposed 5` for the value. `go` is an eventIn, which calls for the
    // `set_` form.
    ASSERT_EQ(read("PROTO Q [ eventIn SFInt32 go eventOut SFInt32 done field SFInt32 p 1 ] {\n"
                   "  DEF E TestEventNode { exposed 5 exposed IS go out IS done plain IS p }\n"
                   "  DEF F TestEventNode {}\n"
                   "  ROUTE E.out TO F.in\n"
                   "}\n"
                   "Q {}\n"),
              1);
    const std::string text = write(list[0]);
    // The match starts at the brace that opens the body, so the interface above it is not
    // compared. It runs on to the instance, which shows that the body's route stays inside the
    // body's braces.
    EXPECT_NE(text.find("{\n"
                        "  DEF E TestEventNode {\n"
                        "    plain IS p\n"
                        "    set_exposed IS go\n"
                        "    exposed\t5\n"
                        "    out IS done\n"
                        "  }\n"
                        "  DEF F TestEventNode {\n"
                        "  }\n"
                        "  ROUTE E.out TO F.in\n"
                        "}\n"
                        "Q {\n"
                        "}\n"),
              std::string::npos)
        << text;
}

// Only the first of two top nodes is written. The route from A to Outside then has no node to name
// at its far end, so the route must go as well as the node.
TEST_F(ZvWriteActionTest, RouteEndsInTheGraphAreNamedAndOthersAreLeftOut) {
    ASSERT_EQ(read("TestVrmlNode { many [ DEF A TestEventNode {} TestEventNode {} ] }\n"
                   "DEF Outside TestEventNode {}\n"
                   "ROUTE A.out TO Outside.in\n"),
              1);
    ASSERT_EQ(list.getLength(), 2);
    auto* root = static_cast<TestVrmlNode*>(list[0]);
    auto* a = static_cast<TestEventNode*>(root->many[0]);
    auto* unnamed = static_cast<TestEventNode*>(root->many[1]);
    // Added by a call because a ROUTE statement needs DEF names at both ends and this node has
    // none. The writer has to make one up.
    ASSERT_TRUE(ZvRoute::add(&a->out, &unnamed->in, TRUE, TRUE, FALSE));

    const std::string text = write(root);
    EXPECT_EQ(text.find("Outside"), std::string::npos) << text;
    // A is the first numbered node; its name alone is enough.
    EXPECT_NE(text.find("    DEF _1 TestEventNode {\n"), std::string::npos) << text;
    // The closing brace directly before the ROUTE line shows that this route is the only one at
    // the end of the text.
    EXPECT_TRUE(text.ends_with("}\nROUTE A.out TO _1.in\n")) << text;

    // What was written reads back with the route in place.
    ZvFileContext again;
    SoInput in;
    in.setBuffer(text.data(), text.size());
    SoNodeList back;
    ASSERT_EQ(ZvDB::readAll(&in, &again, back), 1);
    auto* copy = static_cast<TestVrmlNode*>(back[0]);
    // Looks the ends up by position, since the second node now carries the made-up name `_1`.
    EXPECT_TRUE(ZvRoute::isRoute(&static_cast<TestEventNode*>(copy->many[0])->out,
                                 &static_cast<TestEventNode*>(copy->many[1])->in));
}

namespace {

// Nested PROTOs, IS to exposedFields and eventIns, a waiting EXTERNPROTO
// instance with values and a route, two routes into one eventIn, a shared
// node, Transforms and Groups, and a Script holding a node of another top
// node; three top nodes.
const char* const kFixture =
    "#VRML V2.0 utf8\n"
    "PROTO Inner [ eventIn SFInt32 set exposedField SFInt32 level 1 ] {\n"
    "  TestEventNode { in IS set exposed IS level }\n"
    "}\n"
    "PROTO Outer [ exposedField SFInt32 size 2 eventIn SFInt32 go ] {\n"
    "  PROTO Local [ field SFInt32 x 0 ] { TestLeaf { value IS x } }\n"
    "  DEF Body TestVrmlNode {\n"
    "    single Local { x 5 }\n"
    "    many [ DEF Ev TestEventNode { exposed IS size in IS go } DEF I Inner { level 3 } ]\n"
    "  }\n"
    "  DEF Extra TestEventNode { plain 7 }\n"
    "  ROUTE Ev.exposed_changed TO I.set\n"
    "}\n"
    "EXTERNPROTO Far [ exposedField SFInt32 amount eventIn SFInt32 poke ]\n"
    "  [ \"far.wrl#Far\", \"other.wrl\" ]\n"
    "TestVrmlNode {\n"
    "  many [\n"
    "    DEF O Outer { size 6 }\n"
    "    DEF F Far { amount 3 }\n"
    "    DEF S1 TestEventNode { exposed 1 }\n"
    "    DEF S2 TestEventNode {}\n"
    "    DEF D TestEventNode { plain 4 }\n"
    "    DEF Shared TestLeaf { value 8 }\n"
    "    TestVrmlNode { single USE Shared value -2 }\n"
    "  ]\n"
    "}\n"
    "DEF X Transform {\n"
    "  translation 1 2 3 rotation 0 1 0 1.5 scale 2 1 1\n"
    "  children [ Group { children [ USE Shared TestLeaf {} ] } Transform { center 1 0 0 } ]\n"
    "}\n"
    "DEF Sc Script {\n"
    "  eventIn SFInt32 tick\n"
    "  eventOut SFVec3f tock\n"
    "  field SFNode n USE X\n"
    "  url \"javascript: function tick(v) { tock = new SFVec3f(v, 0, 0); }\"\n"
    "}\n"
    "ROUTE S1.exposed_changed TO Sc.tick\n"
    "ROUTE Sc.tock TO X.set_translation\n"
    "ROUTE S1.exposed_changed TO D.in\n"
    "ROUTE S2.out TO D.in\n"
    "ROUTE S1.exposed_changed TO F.poke\n"
    "ROUTE S2.out TO O.go\n";

}  // namespace

// Read, write, read again: the same graph; a second write is the same text.
TEST_F(ZvWriteActionTest, RoundTripKeepsTheGraphAndWritesTheSameTextAgain) {
    SoNode* root = nullptr;
    {
        // The block limits the capture to the read, so messages raised by the later writes are not
        // gathered here.
        ErrorCapture errors;
        root = readWorld(kFixture, context);
        // A null result may come without a message, so the list is checked before its first entry
        // is used.
        ASSERT_NE(root, nullptr) << (errors.messages.empty() ? "" : errors.messages.front());
    }
    // The three are the TestVrmlNode, Transform X and Script Sc; PROTOs and routes do not count as
    // top nodes.
    ASSERT_EQ(topsOf(root).getLength(), 3);
    const std::string first = write(root);

    ZvFileContext again;
    SoNode* back = nullptr;
    {
        ErrorCapture errors;
        back = readWorld(first, again);
        ASSERT_NE(back, nullptr) << first;
        // Text made by the writer must read back without a single message. The streamed part is
        // evaluated only on failure, when the list has an entry, so front() is not called on an
        // empty list.
        EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
    }
    EXPECT_EQ(GraphText().of(topsOf(back), again), GraphText().of(topsOf(root), context)) << first;

    // Does not use the fixture's `write`, because that passes `context`, while the definitions for
    // `back` are in `again`.
    std::string second = writeToText(
        [&](SoOutput& out) {
            ZvWriteAction action(&again, &out);
            action.apply(back);
        },
        false);
    // The first text may differ from the fixture in layout and field order, but a second pass must
    // change nothing more. This also catches differences that GraphText leaves out, such as the
    // order of fields.
    EXPECT_EQ(second, first);
    // The same world written twice by one action.
    EXPECT_EQ(write(root), first);
    back->unref();
    root->unref();
}

TEST_F(ZvWriteActionTest, IndentationOffAndCompactOutputReadBackTheSame) {
    SoNode* root = readWorld(kFixture, context);
    ASSERT_NE(root, nullptr);
    // Dumped once before any writing, so a write that altered the graph would show up in the
    // second case.
    const std::string expected = GraphText().of(topsOf(root), context);
    struct Case {
        const char* name;
        bool indent;
        bool compact;
    } cases[] = {{"indentation off", false, false}, {"compact", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On just for the write: the switch is library-wide and is set back before the checks.
        ZvDB::enableIndentation(c.indent);
        const std::string text = write(root, c.compact);
        ZvDB::enableIndentation(TRUE);
        for (const std::string& l : linesOf(text)) {
            if (!c.indent) {
                // Looks at the start of a line only. Tabs between a field's name and its value are
                // still allowed.
                EXPECT_TRUE(l.empty() || (l[0] != ' ' && l[0] != '\t')) << l;
            }
            if (c.compact) {
                // The header `#VRML V2.0 utf8` starts with `#` as well, so compact text must have
                // no such line and still be readable below.
                EXPECT_FALSE(!l.empty() && l[0] == '#') << l;
            }
        }
        ZvFileContext again;
        SoNode* back = readWorld(text, again);
        ASSERT_NE(back, nullptr) << text;
        EXPECT_EQ(GraphText().of(topsOf(back), again), expected) << text;
        back->unref();
    }
    root->unref();
}

// Every sample world whose node classes exist goes through the same round
// trip; the others are named in the skip note until their classes land.
TEST_F(ZvWriteActionTest, SampleWorldsRoundTrip) {
    std::vector<std::string> skipped;
    int checked = 0;
    // Entries come in no fixed order. The iterator throws if the directory does not exist, so a
    // missing samples directory fails the test and does not skip it.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(NIMBRA_DATA_DIR) / "samples")) {
        if (entry.path().extension() != ".wrl") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ZvFileContext world;
        SoNode* root = nullptr;
        {
            ErrorCapture errors;
            std::ifstream file(entry.path());
            const std::string text((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
            root = readWorld(text, world);
            if (root == nullptr) {
                // An unknown node class in the first message is the one accepted reason for a null
                // root. Another message, or none, ends the whole test with a failure.
                const bool unknownClass =
                    !errors.messages.empty() &&
                    errors.messages.front().find("Unknown class") != std::string::npos;
                ASSERT_TRUE(unknownClass)
                    << (errors.messages.empty() ? "no message" : errors.messages.front());
                skipped.push_back(name);
                continue;
            }
        }
        // Takes the context as a parameter, because the two graphs have their definitions in
        // different contexts.
        auto writeWorld = [](ZvFileContext& c, SoNode* node) {
            return writeToText(
                [&](SoOutput& out) {
                    ZvWriteAction action(&c, &out);
                    action.apply(node);
                },
                false);
        };
        const std::string first = writeWorld(world, root);
        ZvFileContext again;
        SoNode* back = readWorld(first, again);
        ASSERT_NE(back, nullptr) << first;
        EXPECT_EQ(GraphText().of(topsOf(back), again), GraphText().of(topsOf(root), world));
        EXPECT_EQ(writeWorld(again, back), first);
        back->unref();
        root->unref();
        ++checked;
    }
    // The test is skipped only if no world went through the round trip; one checked world is
    // enough for a normal result. With no .wrl file at all it is skipped too, and the note then
    // lists no names.
    if (checked == 0) {
        std::string note = "node classes not registered yet for:";
        for (const std::string& name : skipped) note += " " + name;
        GTEST_SKIP() << note;
    }
}
