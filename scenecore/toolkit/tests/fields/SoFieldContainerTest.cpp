// Field containers and their field tables: lookup, text, defaults, graph
// copies through the copy dictionary, reading and writing all fields, field
// descriptions of unknown nodes, and connections in files.

#include "FieldTestSupport.h"

#include <scenecore/SoFieldList.h>
#include <scenecore/SoUnknownNode.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives field containers through lookup by name, text, defaults, graph copies, files and
// connections. Helpers read one object from text and write one in two passes, first counting
// references and then writing, because the count decides what needs a DEF. Copy tests follow a
// fixed order: open a dictionary, add copies, ask for them, and close it with copyDone. Objects
// are reference counted, so each test takes a reference on what it keeps and gives it back at the
// end.
class SoFieldContainerTest : public FieldTest {};

std::string textOf(SoFieldContainer* container) {
    SbString text;
    container->get(text);
    return text.getString();
}

// Returns null when the read fails. The object comes back without a reference taken here, so
// callers must take one, with held() or ref(), before using it further.
SoBase* readOne(const char* text, SoType type = SoBase::getClassTypeId()) {
    SoInput in;
    in.setBuffer(text, std::strlen(text));
    SoBase* base = nullptr;
    if (!SoBase::read(&in, base, type)) return nullptr;
    return base;
}

// Writes a container as a write pass would: count, then write.
std::string written(SoFieldContainer* container, bool binary = false) {
    // The counter moves on first, so counts from an earlier write do not mix with these. Both
    // passes call the same writeInstance; the stage tells it whether to count or to write, and the
    // node appears in the output once.
    auto write = [&](SoOutput& out) {
        SoBase::incrementCurrentWriteCounter();
        out.setStage(SoOutput::COUNT_REFS);
        container->writeInstance(&out);
        out.setStage(SoOutput::WRITE);
        container->writeInstance(&out);
    };
    return binary ? writeToBinary(write) : writeToText(write, false);
}

TEST_F(SoFieldContainerTest, FieldsAreFoundByName) {
    FieldNode* node = held(new FieldNode);
    EXPECT_EQ(node->getField("i"), &node->i);
    EXPECT_EQ(node->getField("nope"), nullptr);
    SoFieldList fields;
    // Fields come in the order of the table, and i is second there.
    EXPECT_EQ(node->getFields(fields), 6);
    EXPECT_EQ(fields[1], &node->i);
    SbName name;
    EXPECT_TRUE(node->getFieldName(&node->mf, name));
    EXPECT_EQ(name, SbName("mf"));
    // This field belongs to no container, so a search of the node's table must fail even though
    // the type matches one of its fields.
    SoSFFloat stray;
    EXPECT_FALSE(node->getFieldName(&stray, name));
    EXPECT_EQ(node->i.getContainer(), node);

    TestNode* plain = held(new TestNode);
    EXPECT_EQ(plain->getField("i"), nullptr);
    // The list still holds the six fields of the earlier call when it is passed in; the result
    // counts just this node's own, which are none.
    EXPECT_EQ(plain->getFields(fields), 0);
    plain->unref();
    node->unref();
}

TEST_F(SoFieldContainerTest, TextSetsFieldsUntilAnUnknownName) {
    FieldNode* node = held(new FieldNode);
    ASSERT_TRUE(node->set("f 2 i 3"));
    EXPECT_EQ(node->f.getValue(), 2.0f);
    EXPECT_EQ(node->i.getValue(), 3);
    // An unknown name ends the reading without making set fail. What came before it stays, so f
    // becomes 4, and i keeps the 3 from the first call.
    ASSERT_TRUE(node->set("f 4 nope 5"));
    EXPECT_EQ(node->f.getValue(), 4.0f);
    // Text leaves out fields still at their defaults: style appears only after it has been set.
    // Each field written is followed by a space.
    EXPECT_EQ(textOf(node), "f 4 i 3 ");
    node->style.setValue(1);
    EXPECT_EQ(textOf(node), "f 4 i 3 style B ");
    // The ~ after a value sets the ignored flag.
    ASSERT_TRUE(node->set("i 0 ~"));
    EXPECT_TRUE(node->i.isIgnored());
    node->unref();
}

TEST_F(SoFieldContainerTest, EventNamesNeedAnIsMapping) {
    FieldNode* node = held(new FieldNode);
    // Unlike a plain unknown name, the event forms set_f and f_changed make set fail, and f keeps
    // its default of 1.
    EXPECT_FALSE(node->set("set_f 2"));
    EXPECT_FALSE(node->set("f_changed 2"));
    EXPECT_EQ(node->f.getValue(), 1.0f);
    node->unref();
}

TEST_F(SoFieldContainerTest, DefaultValuesAreComparedByValue) {
    FieldNode* node = held(new FieldNode);
    EXPECT_TRUE(node->hasDefaultValues());
    node->i.setValue(3);
    EXPECT_FALSE(node->hasDefaultValues());
    // 0 is the default value of i, so the values match again, but the flag stays cleared because
    // the field was set. The two questions have different answers here.
    node->i.setValue(0);
    EXPECT_TRUE(node->hasDefaultValues());
    EXPECT_FALSE(node->i.isDefault());
    node->f.setValue(8.0f);
    // Restores the flag as well as the value, unlike setting the default value by hand.
    node->setToDefaults();
    EXPECT_EQ(node->f.getValue(), 1.0f);
    EXPECT_TRUE(node->f.isDefault());

    FieldNode* other = held(new FieldNode);
    other->mf.set("[1 2]");
    EXPECT_FALSE(node->fieldsAreEqual(other));
    node->copyFieldValues(other);
    EXPECT_TRUE(node->fieldsAreEqual(other));
    other->unref();
    node->unref();
}

TEST_F(SoFieldContainerTest, GraphCopiesConnectCopiesToCopies) {
    FieldNode* a = held(new FieldNode);
    FieldNode* b = held(new FieldNode);
    FieldNode* outside = held(new FieldNode);
    // Two kinds of source: b is copied along with a, outside is not. The copy of a must end up
    // connected to the copy of b, but to the original outside.
    a->f.connectFrom(&b->f);
    a->i.connectFrom(&outside->i);
    b->f.setValue(6.0f);
    a->setName("first");

    SoFieldContainer::initCopyDict();
    FieldNode* aCopy = new FieldNode;
    FieldNode* bCopy = new FieldNode;
    SoFieldContainer::addCopy(a, aCopy);
    SoFieldContainer::addCopy(b, bCopy);
    // checkCopy just looks the copy up and leaves it quiet. findCopy below also fills it in,
    // connects it and turns notification on.
    EXPECT_EQ(SoFieldContainer::checkCopy(a), aCopy);
    EXPECT_FALSE(aCopy->isNotifyEnabled());
    EXPECT_EQ(SoFieldContainer::findCopy(a, TRUE), aCopy);
    EXPECT_TRUE(aCopy->isNotifyEnabled());
    // The copy of b was asked for by a's connection.
    EXPECT_TRUE(bCopy->isNotifyEnabled());
    SoField* source = nullptr;
    ASSERT_TRUE(aCopy->f.getConnectedField(source));
    EXPECT_EQ(source, &bCopy->f);
    ASSERT_TRUE(aCopy->i.getConnectedField(source));
    EXPECT_EQ(source, &outside->i);  // not copied: the original stays the source
    EXPECT_EQ(aCopy->getName(), SbName("first"));
    // The dictionary holds references of its own and drops them in copyDone. Without these two,
    // both copies would be destroyed there and the checks below would use dead objects.
    aCopy->ref();
    bCopy->ref();
    SoFieldContainer::copyDone();
    EXPECT_EQ(SoFieldContainer::checkCopy(a), nullptr);
    // The 6 set on b reached its copy, and this read gets it through the new connection.
    EXPECT_EQ(aCopy->f.getValue(), 6.0f);
    // a and its copy both carry the name by now. Both are cleared so that no later lookup by name
    // meets them.
    aCopy->setName("");
    a->setName("");
    for (SoBase* object : std::vector<SoBase*>{aCopy, bCopy, a, b, outside}) object->unref();
}

TEST_F(SoFieldContainerTest, CopiesNeverAskedForStayQuietUntilDone) {
    FieldNode* original = held(new FieldNode);
    SoFieldContainer::initCopyDict();
    FieldNode* copy = held(new FieldNode);
    SoFieldContainer::addCopy(original, copy);
    // One reference from held and one from the dictionary. The second is gone after the outer
    // copyDone, which leaves 1.
    EXPECT_EQ(copy->getRefCount(), 2);
    EXPECT_FALSE(copy->isNotifyEnabled());
    // Dictionaries nest: an inner one sees only its own copies.
    SoFieldContainer::initCopyDict();
    EXPECT_EQ(SoFieldContainer::checkCopy(original), nullptr);
    SoFieldContainer::copyDone();
    EXPECT_EQ(SoFieldContainer::checkCopy(original), copy);
    // Closing the dictionary turns notification on even for copies nobody asked for, so none is
    // left silent.
    SoFieldContainer::copyDone();
    EXPECT_TRUE(copy->isNotifyEnabled());
    EXPECT_EQ(copy->getRefCount(), 1);
    copy->unref();
    original->unref();
}

TEST_F(SoFieldContainerTest, CopyDictionaryTellsManyObjectsApart) {
    std::vector<FieldNode*> originals, copies;
    SoFieldContainer::initCopyDict();
    // The copies get no reference from the test; the dictionary's is their only one.
    for (int k = 0; k < 600; ++k) {
        originals.push_back(held(new FieldNode));
        copies.push_back(new FieldNode);
        SoFieldContainer::addCopy(originals.back(), copies.back());
    }
    for (size_t k = 0; k < originals.size(); ++k)
        ASSERT_EQ(SoFieldContainer::checkCopy(originals[k]), copies[k]);
    // Destroys all 600 copies, so the pointers in copies must not be used after this. The
    // originals are still held and are released below.
    SoFieldContainer::copyDone();
    for (FieldNode* node : originals) node->unref();
}

TEST_F(SoFieldContainerTest, UnknownNodesKeepTheirDescribedFields) {
    // No class Thing is registered, but the fields list describes the types, so the reader can
    // build an unknown node that holds real fields.
    SoBase* base = readOne("Thing { fields [ SFFloat a, SFInt32 b ] a 1.5 b 3 }");
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(base->isOfType(SoUnknownNode::getClassTypeId()));
    auto* node = held(static_cast<SoUnknownNode*>(base));
    ASSERT_NE(node->getField("b"), nullptr);
    EXPECT_EQ(static_cast<SoSFInt32*>(node->getField("b"))->getValue(), 3);
    EXPECT_EQ(
        written(node),
        "#Ostrel V2.1 ascii\n\nThing {\n  fields [ SFFloat a, SFInt32 b ]\n  a\t1.5\n  b\t3\n}\n");

    std::string bytes = written(node, true);
    // header, "Thing", record flags, then the field count marked as described
    const size_t countAt = 20 + 12 + 4;
    ASSERT_GT(bytes.size(), countAt + 4);
    // 0x4002 is the field count 2 with the bit 0x4000 set as the mark for descriptions. It starts
    // at byte 36: 20 of header, 12 for the name (a 4-byte length and five letters padded to eight)
    // and 4 of flags.
    EXPECT_EQ(bytes.substr(countAt, 4), std::string("\0\0\x40\x02", 4));
    SoInput in;
    in.setBuffer(bytes.data(), bytes.size());
    SoBase* back = nullptr;
    ASSERT_TRUE(SoBase::read(&in, back, SoNode::getClassTypeId()));
    ASSERT_NE(back, nullptr);
    back->ref();
    EXPECT_TRUE(static_cast<SoFieldContainer*>(back)->fieldsAreEqual(node));
    back->unref();
    node->unref();
}

TEST_F(SoFieldContainerTest, FiveDescriptionsTakeTwoLines) {
    SoBase* base =
        readOne("Thing { fields [ SFFloat a, SFFloat b, SFFloat c, SFFloat d, SFFloat e ] }");
    ASSERT_NE(base, nullptr);
    base->ref();
    std::string text = written(static_cast<SoFieldContainer*>(base));
    // A line takes four descriptions; the fifth goes on an indented line of its own.
    EXPECT_NE(
        text.find("fields [ SFFloat a, SFFloat b, SFFloat c, SFFloat d,\n      SFFloat e ]\n"),
        std::string::npos)
        << text;
    base->unref();
}

TEST_F(SoFieldContainerTest, BuiltInNodesWriteA16BitCount) {
    FieldNode* node = held(new FieldNode);
    node->f.setValue(2.0f);
    node->i.setValue(5);
    std::string bytes = written(node, true);
    const size_t countAt = 20 + 16 + 4;  // header, "FieldNode", record flags
    // The name has nine letters, padded to twelve after its length, so the count starts at byte
    // 40. It is a plain 2 without the 0x4000 mark, since the class itself knows its fields.
    EXPECT_EQ(bytes.substr(countAt, 4), std::string("\0\0\0\x02", 4));
    SoInput in;
    in.setBuffer(bytes.data(), bytes.size());
    SoBase* back = nullptr;
    ASSERT_TRUE(SoBase::read(&in, back, SoNode::getClassTypeId()));
    ASSERT_NE(back, nullptr);
    back->ref();
    EXPECT_EQ(static_cast<FieldNode*>(back)->i.getValue(), 5);
    back->unref();
    node->unref();
}

TEST_F(SoFieldContainerTest, UnknownFieldsAndClassesAreReadErrors) {
    ErrorCapture errors;
    // In a file an unknown field fails the whole read, although f was read well before it. set()
    // in the tests above just stops there.
    EXPECT_EQ(readOne("FieldNode { f 1 bogus 2 }"), nullptr);
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_NE(errors.messages[0].find("Unknown field \"bogus\""), std::string::npos);
    errors.messages.clear();
    // Without a fields list there is nothing to build an unknown node from, so the class name
    // itself is the error.
    EXPECT_EQ(readOne("Nothing { 1 }"), nullptr);
    EXPECT_NE(errors.messages[0].find("Unknown class \"Nothing\""), std::string::npos);
}

TEST_F(SoFieldContainerTest, ConnectionsAreReadAndWritten) {
    SoInput in;
    const char* text = "DEF Src FieldNode { f 5 } FieldNode { i 2 f = USE Src . f }";
    in.setBuffer(text, std::strlen(text));
    SoBase* src = nullptr;
    SoBase* dst = nullptr;
    // Both nodes are read from one SoInput, in order: USE Src in the second finds the name that
    // DEF gave the first.
    ASSERT_TRUE(SoBase::read(&in, src, SoNode::getClassTypeId()));
    src->ref();
    ASSERT_TRUE(SoBase::read(&in, dst, SoNode::getClassTypeId()));
    ASSERT_NE(dst, nullptr);
    dst->ref();
    auto* target = static_cast<FieldNode*>(dst);
    SoField* source = nullptr;
    ASSERT_TRUE(target->f.getConnectedField(source));
    EXPECT_EQ(source, &static_cast<FieldNode*>(src)->f);
    // The file gives f no value of its own here; the 5 is pulled from Src.
    EXPECT_EQ(target->f.getValue(), 5.0f);
    EXPECT_EQ(src->getName(), SbName("Src"));

    std::string out = writeToText(
        [&](SoOutput& o) {
            // written() handles one container, but here both nodes must be counted before either
            // is written. Src is met once by itself and once through the connection, so it gets a
            // DEF and the target refers to it with USE.
            SoBase::incrementCurrentWriteCounter();
            o.setStage(SoOutput::COUNT_REFS);
            static_cast<FieldNode*>(src)->writeInstance(&o);
            target->writeInstance(&o);
            o.setStage(SoOutput::WRITE);
            static_cast<FieldNode*>(src)->writeInstance(&o);
            target->writeInstance(&o);
        },
        false);
    EXPECT_EQ(out,
              "#Ostrel V2.1 ascii\n\nDEF Src+0 FieldNode {\n  f\t5\n}\nFieldNode {\n  f\t5 =\n"
              "    USE Src+0\n    . f\n  i\t2\n}\n");
    src->setName("");
    src->unref();
    dst->unref();
}

}  // namespace
