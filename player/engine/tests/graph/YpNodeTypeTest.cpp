/*
 * Checks how a node type lays out its fields. Each addField gives a field the next index, an
 * offset behind the previous field and, if it can take part in routes, two route buckets; a type
 * that would outgrow 16 bits refuses the field. A native class can then impose its own offsets and
 * buckets through declareField, after which initNodeFields moves the values and routes of an
 * existing block to the new layout.
 */
#include "GraphTestSupport.h"

#include <gtest/gtest.h>

TEST(YpNodeTypeTest, DeclarationsTakeOffsetsAndRouteBucketsInOrder) {
    TypeRef t("T");
    EXPECT_EQ(t->getFieldBlockSize(), YpNodeType::kHeaderSize);
    EXPECT_EQ(t->addField("a", kYpSFFloat, kYpKindExposedField), 0);
    EXPECT_EQ(t->addField("b", kYpMFString, kYpKindExposedField), 1);
    EXPECT_EQ(t->addField("c", kYpSFInt32, kYpKindField), 2);
    EXPECT_EQ(t->addField("d", kYpSFTime, kYpKindEventIn), 3);
    const YpFieldDecl& d = t->getDecl(3);
    // The exposed fields a and b use buckets 0 to 3 and the plain field c uses none, so d gets 4
    // and 5. An eventIn takes both an in and an out bucket.
    EXPECT_EQ(d.inBucket, 4);
    EXPECT_EQ(d.outBucket, 5);
    EXPECT_EQ(t->getDecl(2).inBucket, YpFieldDecl::kNone);
    EXPECT_EQ(t->getNumBuckets(), 6);
    // Fields are packed without gaps: each starts where the storage of the one before ends, and
    // the block ends with the last.
    EXPECT_EQ(t->getDecl(1).offset, t->getDecl(0).offset + ypFieldStorageSize(kYpSFFloat));
    EXPECT_EQ(t->getFieldBlockSize(), d.offset + ypFieldStorageSize(kYpSFTime));
    // No field class exists for this type, so the declaration is refused.
    EXPECT_EQ(t->addField("e", kYpMFBool, kYpKindField), YpFieldDecl::kNone);
}

TEST(YpNodeTypeTest, ATypeRefusesDeclarationsPastItsSixteenBitLimits) {
    LogCapture capture;
    TypeRef t("Huge");
    int accepted = 0;
    // When the loop ends, accepted is both the number of fields taken and the index of the one
    // refused.
    while (t->addField(("s" + std::to_string(accepted)).c_str(), kYpSFString, 0) !=
           YpFieldDecl::kNone)
        ++accepted;
    EXPECT_GT(accepted, 100);
    EXPECT_TRUE(logged(capture, "too many fields in node type 'Huge'"));
    const YpFieldDecl& last = t->getDecl(accepted - 1);
    // The end of the last field has to fit in 16 bits, not just its start.
    EXPECT_LE(last.offset + ypFieldStorageSize(kYpSFString), 0xFFFF);
    EXPECT_EQ(t->getNumDecls(), accepted);

    std::string text = "PROTO P [";
    // Counting up to and including accepted declares one field more than the type can hold, so the
    // parser must report the failure.
    for (int i = 0; i <= accepted; ++i) text += " field SFString s" + std::to_string(i) + " \"\"";
    Parse p(world(text + " ] { Group {} }"));
    EXPECT_EQ(p.result, YpParser::kTooManyFields);
    EXPECT_TRUE(logged(capture, "too many fields in node type"));
}

TEST(YpNodeTypeTest, ANativeClassMovesFieldsToItsOwnLayout) {
    GraphScene scene;
    TypeRef t("Native");
    t->addField("a", kYpSFFloat, kYpKindExposedField);
    t->addField("b", kYpSFNode, kYpKindField);
    t->addField("c", kYpMFInt32, kYpKindExposedField);
    // The new layout starts right behind the header: c at h, a at h + mf and b at h + mf + sf.
    const uint16_t h = YpNodeType::kHeaderSize;
    const int sf = ypFieldStorageSize(kYpSFFloat), sn = ypFieldStorageSize(kYpSFNode);
    const int mf = ypFieldStorageSize(kYpMFInt32);

    YpNodeFields* block = YpNodeFields::create(t);
    auto* node = new YpNode(block, t, &scene);
    node->ref();
    auto* child = new YpNode;
    child->ref();
    static_cast<YpSFFloat*>(block->getField(0))->value = 1.5f;
    // Fields marked as changed keep their own values in the move. c stays marked as default, so it
    // takes the type's default, which is set to 7 further down.
    block->setDefault(0, false);
    static_cast<YpSFNode*>(block->getField(1))->setValue(child, node);
    block->setDefault(1, false);
    auto* probe = new ProbeNode(&scene);
    // Added while a still has buckets 0 and 1. The new layout gives it 2 and 3, so the route has
    // to move along to be found again.
    YpNodeFields::addRoute(block, 0, probe->block(), 0, 1, false, false);

    // The class keeps c first, then a, then b, and its own bucket numbers.
    EXPECT_EQ(t->declareField("c", kYpMFInt32, 3, h, 0, 1), t->getDefault(2));
    EXPECT_NE(t->declareField("a", kYpSFFloat, 3, uint16_t(h + mf), 2, 3), nullptr);
    EXPECT_NE(t->declareField("b", kYpSFNode, 0, uint16_t(h + mf + sf), 0, 0), nullptr);
    // This offset equals the size of the block, so the field would lie wholly behind its end.
    EXPECT_EQ(t->declareField("b", kYpSFNode, 0, uint16_t(h + mf + sf + sn), 0, 0), nullptr)
        << "an offset past the block is refused";
    static_cast<YpMFInt32*>(t->getDefault(2))->setComponentFromString("7", 0);
    t->initNodeFields(block, &scene, true);

    EXPECT_TRUE(node->getFlags() & YpNode::kNativeLayout);
    EXPECT_EQ(block->getOffset(2), h);
    EXPECT_EQ(static_cast<YpSFFloat*>(block->getField(0))->value, 1.5f);
    EXPECT_EQ(static_cast<YpSFNode*>(block->getField(1))->getValue(), child);
    // One reference is the test's and one the field's. Copying the node field without releasing
    // the old place would leave three.
    EXPECT_EQ(child->getRefCount(), 2) << "the moved node is held once";
    auto* c = static_cast<YpMFInt32*>(block->getField(2));
    ASSERT_EQ(c->getCount(), 1);
    EXPECT_EQ(c->getValues()[0], 7);
    // Routes follow the new bucket numbers.
    YpNodeFields::sendEventOut(block, 0);
    EXPECT_EQ(probe->changed, std::vector<int>{0});

    node->unref();
    probe->unref();
    // Destroying the node must release the child from its new place, which leaves just the test's
    // reference.
    EXPECT_EQ(child->getRefCount(), 1);
    child->unref();
}
