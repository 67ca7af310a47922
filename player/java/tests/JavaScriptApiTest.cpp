// The Script API natives: a Script's own declarations by name, other nodes'
// events, and the list edits of vrml.MField.

#include "JavaTestSupport.h"

#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpSceneManager.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Calls the natives of scripts, nodes, lists and events on Java objects that are allocated without
// a constructor and tied to native nodes through their long fields. Results are judged by the
// exception text, the browser's log and the floats read back from the scene. Refusals come in two
// forms: a lookup by a wrong name throws, while an edit of a constant field is logged and changes
// nothing. An expected exception has to be taken before the next JNI lookups.
const char* const kApiWorld =
    "DEF S Script {\n"
    "  field MFFloat list [1 2 3]\n"
    "  eventOut SFVec3f pos\n"
    "}\n"
    "DEF B Box {}\n"
    "DEF C Coordinate { point [0 0 0, 1 1 1, 2 2 2] }\n"
    "DEF X Transform {}\n";

class JavaScriptApiTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.open(kApiWorld)); }

    JNIEnv* env() { return JavaWorld::env(); }
    // A Java object of the class for a node of the world.
    jobject nodeObject(const char* className, const char* node) {
        // AllocObject skips the constructor, so the three native pointers are set by hand. The
        // script is S even when the object stands for another node, since S is the one that asks.
        jclass c = env()->FindClass(className);
        jobject o = env()->AllocObject(c);
        env()->SetLongField(o, env()->GetFieldID(c, "identifier", "J"),
                            jlong(intptr_t(world.node(node))));
        env()->SetLongField(o, env()->GetFieldID(c, "scene", "J"), jlong(intptr_t(world.scene())));
        env()->SetLongField(o, env()->GetFieldID(c, "script", "J"),
                            jlong(intptr_t(world.node("S"))));
        return o;
    }
    // Fits methods that take one string and return an object. The method is looked up in the
    // object's own class, which also finds inherited ones. An exception stays pending for the
    // caller to take.
    jobject call(jobject o, const char* method, const char* signature, const char* name) {
        jclass c = env()->GetObjectClass(o);
        return env()->CallObjectMethod(o, env()->GetMethodID(c, method, signature),
                                       env()->NewStringUTF(name));
    }
    std::vector<float> list(const char* node, const char* field) {
        std::vector<float> v;
        YpField* f = world.field(node, field);
        world.onManager([&] {
            auto* m = static_cast<YpMField*>(f);
            const auto* d = static_cast<const float*>(m->getData());
            // The element size is in bytes, so dividing by 4 gives the floats per element: three
            // points of 12 bytes make 3 * 3 = 9 floats. This suits lists of float types, not other
            // element types.
            v.assign(d, d + size_t(m->getCount()) * size_t(m->getElementSize() / 4));
        });
        return v;
    }

    JavaWorld world;
};

TEST_F(JavaScriptApiTest, LookupsByNameAndTheirRefusals) {
    jobject script = nodeObject("ProbeScript", "S");
    const char* lookup = "(Ljava/lang/String;)Lvrml/Field;";
    jobject pos = call(script, "getEventIn", lookup, "pos");  // no kind check on the Script
    EXPECT_EQ(takeJavaException(env()), "");
    // The scope is 4, as for an eventIn, although pos is declared as an eventOut: getEventIn on
    // the Script does not compare the kinds.
    EXPECT_EQ(env()->GetLongField(pos, env()->GetFieldID(env()->GetObjectClass(pos), "scope", "J")),
              4);
    call(script, "getEventIn", lookup, "undeclared");
    EXPECT_EQ(takeJavaException(env()),
              "vrml.InvalidEventInException: Script::getEventIn: EventIn is not found in the "
              "script node");
    call(script, "getField", lookup, "undeclared");
    EXPECT_EQ(takeJavaException(env()),
              "vrml.InvalidFieldException: Script::getField: Field is not found in the script "
              "node");

    // The size of a Box is a plain field, so it is not found as an exposedField. The translation
    // of a Transform is exposed and also answers to its set_ and _changed names;
    // translation_changed is refused as an eventIn but accepted by getExposedField. The newline at
    // the end of two texts is part of the comparison.
    struct Case {
        const char* node;
        const char* method;
        const char* signature;
        const char* name;
        const char* thrown;  // "" when accepted
    } cases[] = {
        {"B", "getExposedField", lookup, "size",
         "java.lang.IllegalArgumentException: EventIn doesn't exist\n"},
        {"X", "getEventIn", lookup, "translation_changed",
         "java.lang.IllegalArgumentException: EventIn is invalid\n"},
        {"X", "getExposedField", lookup, "translation_changed", ""},
        {"X", "getEventOut", "(Ljava/lang/String;)Lvrml/ConstField;", "translation", ""},
        {"X", "getEventIn", lookup, "set_translation", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.name);
        jobject got = call(nodeObject("vrml/node/Node", c.node), c.method, c.signature, c.name);
        EXPECT_EQ(takeJavaException(env()), c.thrown);
        // An object must come back exactly when no exception is expected: the first character of
        // an empty text is 0.
        EXPECT_EQ(got == nullptr, *c.thrown != 0);
    }
}

TEST_F(JavaScriptApiTest, DeleteClampsItsIndexAndClearEmpties) {
    // With three values the last index is 2, so 5 acts as 2 and -1 acts as 0. An index in range is
    // used as it is.
    struct Case {
        const char* name;
        int index;
        std::vector<float> left;
    } cases[] = {
        {"past the end removes the last", 5, {1, 2}},
        {"negative removes the first", -1, {2, 3}},
        {"inside removes that one", 1, {1, 3}},
    };
    jclass mfield = env()->FindClass("vrml/MField");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        YpNode* s = world.node("S");
        YpField* f = world.field("S", "list");
        // The list is filled again for each case, because the delete of the case before left two
        // values in it.
        world.onManager([&] {
            const float three[] = {1, 2, 3};
            ypMFSetValues(f, 0, 3, three);
        });
        jobject field = javaFieldObject(env(), "vrml/field/MFFloat", s,
                                        world.fieldIndex("S", "list"), 3, s, world.scene());
        env()->CallVoidMethod(field, env()->GetMethodID(mfield, "delete", "(I)V"), c.index);
        EXPECT_EQ(list("S", "list"), c.left);
        EXPECT_EQ(env()->CallIntMethod(field, env()->GetMethodID(mfield, "getSize", "()I")), 2);
    }
}

TEST_F(JavaScriptApiTest, ListEditsKeepTheScopeOfTheirObject) {
    // An eventOut of another node is constant to the script.
    YpNode* c = world.node("C");
    jobject point =
        javaFieldObject(env(), "vrml/field/ConstMFVec3f", c, world.fieldIndex("C", "point"), 8,
                        world.node("S"), world.scene());
    jclass mfield = env()->FindClass("vrml/MField");
    // The same field under the class that has the edit methods. The calls can therefore be made,
    // and it is scope 8 that has them refused.
    jobject asList = javaFieldObject(env(), "vrml/field/MFVec3f", c, world.fieldIndex("C", "point"),
                                     8, world.node("S"), world.scene());
    env()->CallVoidMethod(asList, env()->GetMethodID(mfield, "clear", "()V"));
    env()->CallVoidMethod(asList, env()->GetMethodID(mfield, "delete", "(I)V"), 0);
    // Three points of three floats: neither clear nor delete took anything away.
    EXPECT_EQ(list("C", "point").size(), 9u);
    EXPECT_TRUE(world.logged("MFVec3f::setValue : Cannot set value on a const field"));
    jclass constList = env()->FindClass("vrml/ConstMField");
    EXPECT_EQ(env()->CallIntMethod(point, env()->GetMethodID(constList, "getSize", "()I")), 3);
    // The Script's own field is cleared.
    YpNode* s = world.node("S");
    // The counterpart: the same clear, with scope 3 on the Script's own field, does empty the
    // list.
    jobject own = javaFieldObject(env(), "vrml/field/MFFloat", s, world.fieldIndex("S", "list"), 3,
                                  s, world.scene());
    env()->CallVoidMethod(own, env()->GetMethodID(mfield, "clear", "()V"));
    EXPECT_TRUE(list("S", "list").empty());
}

TEST_F(JavaScriptApiTest, EventsReadTheirScriptNode) {
    jclass eventClass = env()->FindClass("vrml/Event");
    auto makeEvent = [&] {
        jobject e = env()->AllocObject(eventClass);
        env()->SetLongField(e, env()->GetFieldID(eventClass, "script", "J"),
                            jlong(intptr_t(world.node("S"))));
        // In an event the identifier is the index of the field within the script node, not a
        // pointer as in the node objects above. Name and value are found from the script and this
        // index.
        env()->SetLongField(e, env()->GetFieldID(eventClass, "identifier", "J"),
                            world.fieldIndex("S", "list"));
        return e;
    };
    jobject a = makeEvent(), b = makeEvent();
    auto name = static_cast<jstring>(env()->CallObjectMethod(
        a, env()->GetMethodID(eventClass, "getName", "()Ljava/lang/String;")));
    const char* chars = env()->GetStringUTFChars(name, nullptr);
    EXPECT_STREQ(chars, "list");
    env()->ReleaseStringUTFChars(name, chars);
    // The time comes from the scene when asked, not from the event.
    jmethodID stamp = env()->GetMethodID(eventClass, "getTimeStamp", "()D");
    EXPECT_EQ(env()->CallDoubleMethod(a, stamp), env()->CallDoubleMethod(b, stamp));
    jobject value = env()->CallObjectMethod(
        a, env()->GetMethodID(eventClass, "getValue", "()Lvrml/ConstField;"));
    // The field is a writable MFFloat, but an event hands out its value under the constant class.
    ASSERT_TRUE(env()->IsInstanceOf(value, env()->FindClass("vrml/field/ConstMFFloat")));
    jclass constList = env()->FindClass("vrml/ConstMField");
    EXPECT_EQ(env()->CallIntMethod(value, env()->GetMethodID(constList, "getSize", "()I")), 3);
    jobject copy =
        env()->CallObjectMethod(a, env()->GetMethodID(eventClass, "clone", "()Ljava/lang/Object;"));
    // The clone must carry the field index along, as it would otherwise name another field.
    EXPECT_EQ(env()->GetLongField(copy, env()->GetFieldID(eventClass, "identifier", "J")),
              world.fieldIndex("S", "list"));
    EXPECT_EQ(takeJavaException(env()), "");
}

}  // namespace
