// SFNode and MFNode values in scripts: node objects in and out of fields of
// the Script and of standalone values, with the nodes' references kept.

#include "JavaTestSupport.h"

#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the Java objects of MFNode and SFNode through JNI and compares what Java sees with what
// the scene holds. The fixture opens a world with one Script, whose list starts as a Group and a
// Shape, and builds the Java wrappers of its fields and nodes by hand. Reference counts are read
// on the scene's thread and compared with a baseline taken inside the test, because other holders
// of a node count too. A node object read from a field holds a reference until freeResources runs,
// so an unfreed read would shift the later counts.
const char* const kNodeWorld =
    "DEF S Script {\n"
    "  field MFNode kids [ DEF A Group {} DEF B Shape {} ]\n"
    "  field SFNode one NULL\n"
    "  eventIn MFNode set_kids\n"
    "}\n"
    "DEF G Transform {}\n";

class JavaNodeValuesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.open(kNodeWorld)); }

    JNIEnv* env() { return JavaWorld::env(); }
    // S is passed twice: as the node that owns the field and as the script that uses it. The tests
    // give scope 3 for fields and 4 for the eventIn, and the natives accept or refuse an access by
    // it.
    jobject scriptField(const char* className, const char* field, int scope) {
        YpNode* s = world.node("S");
        return javaFieldObject(env(), className, s, world.fieldIndex("S", field), scope, s,
                               world.scene());
    }
    // AllocObject runs no constructor, so the native node and scene must be written into the
    // object here. The wrapper takes no reference of its own, which lets the tests count just the
    // references the fields take.
    jobject node(const char* name) {
        jclass c = env()->FindClass("vrml/node/Node");
        jobject o = env()->AllocObject(c);
        env()->SetLongField(o, env()->GetFieldID(c, "identifier", "J"),
                            jlong(intptr_t(world.node(name))));
        env()->SetLongField(o, env()->GetFieldID(c, "scene", "J"), jlong(intptr_t(world.scene())));
        return o;
    }
    jmethodID method(jobject o, const char* name, const char* signature) {
        return env()->GetMethodID(env()->GetObjectClass(o), name, signature);
    }
    // The text is copied before it is released, since the characters may not be used afterwards. A
    // null node gives "(null)", so a failed read shows as a mismatch instead of a call on null.
    std::string typeOf(jobject n) {
        if (!n) return "(null)";
        auto s = static_cast<jstring>(
            env()->CallObjectMethod(n, method(n, "getType", "()Ljava/lang/String;")));
        const char* chars = env()->GetStringUTFChars(s, nullptr);
        std::string copy = chars;
        env()->ReleaseStringUTFChars(s, chars);
        return copy;
    }
    void freeNode(jobject n) { env()->CallVoidMethod(n, method(n, "freeResources", "()V")); }
    // The type names of the Script's kids, read on the scene's thread.
    std::vector<std::string> kids() {
        std::vector<std::string> names;
        YpField* f = world.field("S", "kids");
        // The names are returned right after this call, so it must not come back before the
        // closure has run.
        world.onManager([&] {
            auto* list = static_cast<YpMFNode*>(f);
            for (int k = 0; k < list->getCount(); ++k)
                names.push_back(list->get1Value(k) ? list->get1Value(k)->getTypeName() : "NULL");
        });
        return names;
    }
    int refs(const char* name) {
        int count = 0;
        YpNode* n = world.node(name);
        world.onManager([&] { count = n->getRefCount(); });
        return count;
    }

    JavaWorld world;
};

TEST_F(JavaNodeValuesTest, ListEditsOfAScriptFieldKeepReferencesRight) {
    jobject list = scriptField("vrml/field/MFNode", "kids", 3);
    // Baselines: A already counts its place in kids, G is not in the list yet.
    const int groupRefs = refs("A");
    const int transformRefs = refs("G");

    jobject first =
        env()->CallObjectMethod(list, method(list, "get1Value", "(I)Lvrml/BaseNode;"), 0);
    EXPECT_EQ(typeOf(first), "Group");
    EXPECT_EQ(refs("A"), groupRefs + 1);
    freeNode(first);
    EXPECT_EQ(refs("A"), groupRefs);
    env()->CallObjectMethod(list, method(list, "get1Value", "(I)Lvrml/BaseNode;"), 5);
    EXPECT_EQ(takeJavaException(env()),
              "java.lang.IllegalArgumentException: MFNode::get1Value: specified index, 5, outside "
              "range of (0,2)");
    // One slot for two nodes: the call is refused, and A's count shows that no reference was left
    // behind.
    jobjectArray shortArray = env()->NewObjectArray(1, env()->FindClass("vrml/BaseNode"), nullptr);
    env()->CallVoidMethod(list, method(list, "getValue", "([Lvrml/BaseNode;)V"), shortArray);
    EXPECT_EQ(takeJavaException(env()),
              "java.lang.IllegalArgumentException: MFNode::getValue: array length, 1, less than 2");
    EXPECT_EQ(refs("A"), groupRefs);

    // Inserting at 1 puts G between Group and Shape, and addValue puts it at the end. Each place
    // in the list holds its own reference, so G gains two.
    env()->CallVoidMethod(list, method(list, "insertValue", "(ILvrml/BaseNode;)V"), 1, node("G"));
    env()->CallVoidMethod(list, method(list, "addValue", "(Lvrml/BaseNode;)V"), node("G"));
    EXPECT_EQ(takeJavaException(env()), "");
    EXPECT_EQ(kids(), (std::vector<std::string>{"Group", "Transform", "Shape", "Transform"}));
    EXPECT_EQ(refs("G"), transformRefs + 2);
    env()->CallVoidMethod(list, method(list, "addValue", "(Lvrml/BaseNode;)V"), nullptr);
    EXPECT_EQ(takeJavaException(env()),
              "java.lang.IllegalArgumentException: MFNode::addValue: java object could not be "
              "created");

    // A node the script takes out stays alive until the world goes.
    env()->CallVoidMethod(list, method(list, "set1Value", "(ILvrml/BaseNode;)V"), 0, node("G"));
    // The list was Transform, Transform, Shape, Transform after set1Value; this takes out the
    // second. G gained one reference and lost one, so it stays at the baseline plus 2, while A
    // lost the one of its place.
    env()->CallVoidMethod(list, method(list, "delete", "(I)V"), 1);
    EXPECT_EQ(kids(), (std::vector<std::string>{"Transform", "Shape", "Transform"}));
    EXPECT_EQ(refs("G"), transformRefs + 2);
    EXPECT_EQ(refs("A"), groupRefs - 1);
}

TEST_F(JavaNodeValuesTest, SingleNodesOfTheScriptAndStandaloneValues) {
    jobject one = scriptField("vrml/field/SFNode", "one", 3);
    EXPECT_EQ(env()->CallObjectMethod(one, method(one, "getValue", "()Lvrml/BaseNode;")), nullptr);
    env()->CallVoidMethod(one, method(one, "setValue", "(Lvrml/BaseNode;)V"), node("G"));
    jobject read = env()->CallObjectMethod(one, method(one, "getValue", "()Lvrml/BaseNode;"));
    EXPECT_EQ(typeOf(read), "Transform");
    freeNode(read);
    jobject eventIn = scriptField("vrml/field/MFNode", "set_kids", 4);
    // The slots start as null, so a null first element afterwards means nothing was stored. This
    // refusal is logged, not thrown.
    jobjectArray out = env()->NewObjectArray(4, env()->FindClass("vrml/BaseNode"), nullptr);
    env()->CallVoidMethod(eventIn, method(eventIn, "getValue", "([Lvrml/BaseNode;)V"), out);
    EXPECT_EQ(env()->GetObjectArrayElement(out, 0), nullptr);
    EXPECT_TRUE(world.logged("MFNode::getValue : Cannot get value on this eventin"));

    // A standalone value holds its node and shows it with a blank after the
    // brace; its nodes come back with the scene of the node stored.
    jclass sf = env()->FindClass("vrml/field/SFNode");
    // Taken after setValue above, so the reference held by the field is already in the baseline.
    const int transformRefs = refs("G");
    jobject value =
        env()->NewObject(sf, env()->GetMethodID(sf, "<init>", "(Lvrml/BaseNode;)V"), node("G"));
    ASSERT_EQ(takeJavaException(env()), "");
    EXPECT_EQ(refs("G"), transformRefs + 1);
    auto text = static_cast<jstring>(
        env()->CallObjectMethod(value, method(value, "toString", "()Ljava/lang/String;")));
    const char* chars = env()->GetStringUTFChars(text, nullptr);
    EXPECT_STREQ(chars, " Transform { } ");
    env()->ReleaseStringUTFChars(text, chars);
    jobject back = env()->CallObjectMethod(value, method(value, "getValue", "()Lvrml/BaseNode;"));
    EXPECT_EQ(typeOf(back), "Transform");
    EXPECT_EQ(env()->GetLongField(
                  back, env()->GetFieldID(env()->FindClass("vrml/BaseNode"), "scene", "J")),
              jlong(intptr_t(world.scene())));
    freeNode(back);
    // The read's reference is given back; the one the standalone value holds remains.
    EXPECT_EQ(refs("G"), transformRefs + 1);
}

TEST_F(JavaNodeValuesTest, AClonedListHoldsItsOwnReferences) {
    jobject list = scriptField("vrml/field/MFNode", "kids", 3);
    const int groupRefs = refs("A");
    jobject clone = env()->CallObjectMethod(
        list, env()->GetMethodID(env()->FindClass("vrml/Field"), "clone", "()Ljava/lang/Object;"));
    ASSERT_EQ(takeJavaException(env()), "");
    ASSERT_TRUE(env()->IsInstanceOf(clone, env()->FindClass("vrml/field/MFNode")));
    EXPECT_EQ(env()->CallIntMethod(clone, method(clone, "getSize", "()I")), 2);
    EXPECT_EQ(refs("A"), groupRefs + 1);
    // The script's list changes; the copy keeps the node.
    env()->CallVoidMethod(list, method(list, "delete", "(I)V"), 0);
    // The clone added one reference and the delete dropped the list's, so the count is back at the
    // baseline. The one the clone holds keeps its entry readable below.
    EXPECT_EQ(refs("A"), groupRefs);
    jobject first =
        env()->CallObjectMethod(clone, method(clone, "get1Value", "(I)Lvrml/BaseNode;"), 0);
    EXPECT_EQ(typeOf(first), "Group");
    freeNode(first);
}

}  // namespace
