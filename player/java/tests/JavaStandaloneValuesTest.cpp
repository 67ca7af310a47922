// Values scripts make themselves (the vrml.field constructors), their text,
// their flat element reads, and their release once Java lets them go.

#include "JavaTestSupport.h"

#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpScript.h>

#include <platform/Module.h>

#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Makes field values from Java through their constructors and follows them from creation to
// release. Some tests check text, refused arguments and array reads; the others check how long the
// native value behind a Java object lives. Java knows a standalone value by a handle in its
// identifier, and pluginHolds tells whether the plug-in still has a value for it. A value goes
// when Java collects its object or when its world closes, whichever comes first, so the lifetime
// tests pin the object with a global reference when they want to see the world's close at work.
const char* const kValuesWorld =
    "DEF S Script {\n"
    "  directOutput TRUE\n"
    "  field SFNode child DEF X Transform {}\n"
    "  field SFNode none NULL\n"
    "  field MFColor colors [1 0 0, 0 1 0]\n"
    "  field MFNode kids [ Group {} Shape {} ]\n"
    "  eventIn MFColor set_colors\n"
    "}\n";

class JavaStandaloneValuesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.open(kValuesWorld)); }

    JNIEnv* env() { return JavaWorld::env(); }
    // A new object of the class through its constructor of that signature.
    jobject make(const char* className, const char* signature, std::vector<jvalue> args) {
        // A class that is not found gives null here and leaves the Java error pending, so the
        // tests check for exceptions as well as for null. An empty argument list serves the
        // constructors without parameters.
        jclass c = env()->FindClass((std::string("vrml/field/") + className).c_str());
        if (!c) return nullptr;
        return env()->NewObjectA(c, env()->GetMethodID(c, "<init>", signature), args.data());
    }
    jfloatArray floats(std::vector<float> v) {
        jfloatArray a = env()->NewFloatArray(jsize(v.size()));
        env()->SetFloatArrayRegion(a, 0, jsize(v.size()), v.data());
        return a;
    }
    std::vector<float> floatsOf(jfloatArray a) {
        // The vector is sized from the Java array, so the comparison also covers elements that a
        // call should have left alone.
        std::vector<float> v(size_t(env()->GetArrayLength(a)));
        env()->GetFloatArrayRegion(a, 0, jsize(v.size()), v.data());
        return v;
    }
    // A null string becomes "(null)", which keeps it apart from the empty text that a NULL node or
    // a freed value gives.
    std::string text(jobject o) {
        auto s = static_cast<jstring>(env()->CallObjectMethod(
            o, env()->GetMethodID(env()->GetObjectClass(o), "toString", "()Ljava/lang/String;")));
        if (!s) return "(null)";
        const char* chars = env()->GetStringUTFChars(s, nullptr);
        std::string copy = chars;
        env()->ReleaseStringUTFChars(s, chars);
        return copy;
    }
    // For a standalone value this is the handle, not an address. The number stays in the Java
    // object after the native value has gone, so it can still be asked about then.
    jlong handleOf(jobject field) {
        return env()->GetLongField(
            field, env()->GetFieldID(env()->FindClass("vrml/Field"), "identifier", "J"));
    }
    // Unlike make(), this gives an object bound to a field of the Script: reads go to the scene,
    // and the scope decides whether they are allowed.
    jobject scriptField(const char* className, const char* field, int scope) {
        YpNode* s = world.node("S");
        return javaFieldObject(env(), className, s, world.fieldIndex("S", field), scope, s,
                               world.scene());
    }
    // The form of getValue that fills one flat float array, three floats for each colour. An
    // exception is left pending for the caller to compare.
    void getValue1(jobject list, jfloatArray out) {
        env()->CallVoidMethod(
            list, env()->GetMethodID(env()->GetObjectClass(list), "getValue", "([F)V"), out);
    }

    JavaWorld world;
};

jvalue f(float v) {
    jvalue j;
    j.f = v;
    return j;
}
jvalue z(bool v) {
    jvalue j;
    j.z = v;
    return j;
}
jvalue i(int v) {
    jvalue j;
    j.i = v;
    return j;
}
// Takes nullptr as well, which passes a null reference to the constructor.
jvalue l(jobject v) {
    jvalue j;
    j.l = v;
    return j;
}

// A standalone SFNode value of the world's DEF node, as a script makes one.
jobject nodeValueOf(JavaWorld& w, const char* name) {
    // The node object is only a carrier of the two native pointers; the SFNode constructor reads
    // them and takes its own reference to the node. The result is a local reference, so callers
    // that want to keep it make a global one.
    JNIEnv* env = JavaWorld::env();
    jclass nodeClass = env->FindClass("vrml/node/Node");
    jobject node = env->AllocObject(nodeClass);
    env->SetLongField(node, env->GetFieldID(nodeClass, "identifier", "J"),
                      jlong(intptr_t(w.node(name))));
    env->SetLongField(node, env->GetFieldID(nodeClass, "scene", "J"), jlong(intptr_t(w.scene())));
    jclass sf = env->FindClass("vrml/field/SFNode");
    return env->NewObject(sf, env->GetMethodID(sf, "<init>", "(Lvrml/BaseNode;)V"), node);
}

// Counts the loads logged since the world opened, so a reload raises the number by one. Tests wait
// for the next number instead of for the line, which is already in the log from the first load.
int initCounterLoads(JavaWorld& w) { return w.loggedTimes("Script Node class InitCounter loaded"); }

TEST_F(JavaStandaloneValuesTest, ValuesShowTheirTextOnOneLine) {
    // Six bytes fit an image of 2 by 1 pixels with 3 components: 2 * 1 * 3 = 6. Its text groups
    // them by pixel, as 0x010203 and 0x040506.
    jbyteArray pixels = env()->NewByteArray(6);
    const jbyte bytes[] = {1, 2, 3, 4, 5, 6};
    env()->SetByteArrayRegion(pixels, 0, 6, bytes);
    jobjectArray strings = env()->NewObjectArray(2, env()->FindClass("java/lang/String"), nullptr);
    env()->SetObjectArrayElement(strings, 0, env()->NewStringUTF("a b"));
    env()->SetObjectArrayElement(strings, 1, env()->NewStringUTF("c"));
    // The constructors all run while this table is built, so the one exception check after it
    // covers them together.
    struct Case {
        jobject value;
        const char* text;
    } cases[] = {
        {make("SFVec3f", "(FFF)V", {f(1), f(2), f(3)}), " [ 1.000000 2.000000 3.000000 ] "},
        {make("MFFloat", "([F)V", {l(floats({1, 2}))}), " [ 1.000000 , 2.000000 ] "},
        {make("MFFloat", "([F)V", {l(floats({}))}), " [ ] "},
        {make("SFImage", "(III[B)V", {i(2), i(1), i(3), l(pixels)}),
         " [ width=2 height=1 components=3  0x010203 0x040506 ]"},
        {make("ConstSFBool", "(Z)V", {z(true)}), " [ true ] "},
        {make("MFString", "([Ljava/lang/String;)V", {l(strings)}), " [ a b , c ] "},
        {make("SFRotation", "(FFFF)V", {f(0), f(1), f(0), f(0.5f)}),
         " [ 0.000000 1.000000 0.000000 0.500000 ] "},
        {make("SFInt32", "(I)V", {i(-7)}), " [ -7 ] "},
        // Made without a value: the type's default.
        {make("SFTime", "()V", {}), " [ -1.000000 ] "},
        {make("ConstMFVec3f", "()V", {}), " [ ] "},
    };
    ASSERT_EQ(takeJavaException(env()), "");
    for (const Case& c : cases) {
        ASSERT_NE(c.value, nullptr) << c.text;
        EXPECT_EQ(text(c.value), c.text);
    }
}

TEST_F(JavaStandaloneValuesTest, FieldsOfNodesAndTheScriptShowTheirText) {
    // A bound SFNode has no blank after the brace, while a standalone one does. A NULL node gives
    // the empty text.
    EXPECT_EQ(text(scriptField("vrml/field/SFNode", "child", 3)), " Transform { }");
    EXPECT_EQ(text(scriptField("vrml/field/SFNode", "none", 3)), "");
    EXPECT_EQ(text(scriptField("vrml/field/MFColor", "colors", 3)),
              " [ 1.000000 0.000000 0.000000 , 0.000000 1.000000 0.000000 ] ");
    // Node lists put the comma directly after an entry and no blank before the closing bracket,
    // unlike the number lists above.
    EXPECT_EQ(text(scriptField("vrml/field/MFNode", "kids", 3)), " [ Group { }, Shape { }] ");
    // A clone of a bound field is a standalone value with the same text.
    jobject bound = scriptField("vrml/field/MFColor", "colors", 3);
    jobject clone = env()->CallObjectMethod(
        bound, env()->GetMethodID(env()->FindClass("vrml/Field"), "clone", "()Ljava/lang/Object;"));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(text(clone), text(bound));

    jclass probe = env()->FindClass("ProbeScript");
    ASSERT_NE(probe, nullptr);
    // The object was allocated without a constructor and has no native node set, so this text
    // cannot depend on one. The same holds for the Browser object below.
    EXPECT_EQ(text(env()->AllocObject(probe)), " [ Nimbra Player Java Script Node ] ");
    EXPECT_EQ(text(env()->AllocObject(env()->FindClass("vrml/Browser"))), "Nimbra Player 2.1");
    jclass fieldString = env()->FindClass("vrml/nimbra/FieldString");
    jmethodID toString =
        env()->GetStaticMethodID(fieldString, "toString", "(Ljava/lang/Object;)Ljava/lang/String;");
    jobject other = env()->AllocObject(env()->FindClass("java/lang/Object"));
    // A plain Object is neither a field nor a script, and gets the brackets with nothing between
    // them.
    auto s = static_cast<jstring>(env()->CallStaticObjectMethod(fieldString, toString, other));
    const char* chars = env()->GetStringUTFChars(s, nullptr);
    EXPECT_STREQ(chars, " [  ] ");
    env()->ReleaseStringUTFChars(s, chars);
}

TEST_F(JavaStandaloneValuesTest, ConstructorsRefuseCountsAndArraysThatDoNotFit) {
    // The first row fits a three-part vector and the second is one short, so the constructor has
    // to check each row and not just the first. The message gives the length found and then the
    // length needed: 2 != 3.
    jobjectArray rows = env()->NewObjectArray(2, env()->FindClass("[F"), nullptr);
    env()->SetObjectArrayElement(rows, 0, floats({1, 2, 3}));
    env()->SetObjectArrayElement(rows, 1, floats({1, 2}));
    jbyteArray shortPixels = env()->NewByteArray(5);
    const std::string illegal = "java.lang.IllegalArgumentException: ";
    // The count is checked against the element size first and the array length second. 4 is no
    // multiple of 3; 8 is a multiple of 4, but the array holds 4 floats, so it fails the range. A
    // count of -2 is refused by the first check although it divides by 2, while lists of single
    // numbers report a negative count as out of range. A constant class is named in the message by
    // its writable type.
    struct Case {
        const char* className;
        const char* signature;
        std::vector<jvalue> args;
        std::string thrown;
    } cases[] = {
        {"MFColor",
         "(I[F)V",
         {i(4), l(floats({1, 2, 3, 4}))},
         "MFColor::construct: specified amount, 4, not multiple of 3"},
        {"ConstMFVec2f",
         "(I[F)V",
         {i(-2), l(floats({}))},
         "MFVec2f::construct: specified amount, -2, not multiple of 2"},
        {"MFVec3f",
         "([[F)V",
         {l(rows)},
         "MFVec3f::construct: VRML Field and Java array sizes differ (2 != 3)."},
        {"MFRotation",
         "(I[F)V",
         {i(8), l(floats({0, 1, 0, 1}))},
         "MFRotation::construct: specified amount/index, 8, outside range of (0,4)"},
        {"MFFloat",
         "(I[F)V",
         {i(3), l(floats({1}))},
         "MFFloat::construct: specified amount/index, 3, outside range of (0,1)"},
        {"MFInt32",
         "(I[I)V",
         {i(-1), l(env()->NewIntArray(2))},
         "MFInt32::construct: specified amount/index, -1, outside range of (0,2)"},
        {"SFImage",
         "(III[B)V",
         {i(2), i(1), i(3), l(shortPixels)},
         "SFImage::construct: pixel array length, 5, less than 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // The returned object is of no use here, as the constructor is expected to throw. The
        // exception is taken on the next line, before the following round makes new JNI calls.
        make(c.className, c.signature, c.args);
        EXPECT_EQ(takeJavaException(env()), illegal + c.thrown);
    }
    // A null array with no count gives an empty list.
    jobject empty = make("MFColor", "(I[F)V", {i(0), l(nullptr)});
    EXPECT_EQ(takeJavaException(env()), "");
    EXPECT_EQ(text(empty), " [ ] ");
}

TEST_F(JavaStandaloneValuesTest, FlatReadsNeedAnArrayThatHoldsEveryElement) {
    // Six floats make two colours, so a flat read needs room for 2 * 3 = 6.
    jobject list = make("MFColor", "([F)V", {l(floats({1, 2, 3, 4, 5, 6}))});
    ASSERT_EQ(takeJavaException(env()), "");
    jfloatArray out = floats({9, 9, 9, 9, 9});
    getValue1(list, out);
    EXPECT_EQ(
        takeJavaException(env()),
        "java.lang.IllegalArgumentException: MFColor::getValue: array length, 5, less than 6");
    // The length is checked before anything is written: with room for five, not even the first
    // colour is copied.
    EXPECT_EQ(floatsOf(out), (std::vector<float>{9, 9, 9, 9, 9}));
    jfloatArray wide = floats({9, 9, 9, 9, 9, 9, 9});
    getValue1(list, wide);
    // A longer array is fine. Six floats are written and the seventh keeps its 9.
    EXPECT_EQ(floatsOf(wide), (std::vector<float>{1, 2, 3, 4, 5, 6, 9}));

    // A field of the Script reads through the scene; its own eventIn does not.
    getValue1(scriptField("vrml/field/MFColor", "colors", 3), wide);
    // The same array is used again, so the 1 to 6 of the read before are replaced and the 9 shows
    // once more that nothing is written past the end.
    EXPECT_EQ(floatsOf(wide), (std::vector<float>{1, 0, 0, 0, 1, 0, 9}));
    // Scope 4 marks the eventIn. The refusal goes to the log without an exception, so the
    // unchanged sevens are the sign that the read did nothing.
    jfloatArray untouched = floats({7, 7, 7});
    getValue1(scriptField("vrml/field/MFColor", "set_colors", 4), untouched);
    EXPECT_EQ(takeJavaException(env()), "");
    EXPECT_EQ(floatsOf(untouched), (std::vector<float>{7, 7, 7}));
    EXPECT_TRUE(world.logged("MFColor::getValue : Cannot get value on this eventin"));
}

TEST_F(JavaStandaloneValuesTest, ValuesAreFreedOnceJavaCollectsTheirObjects) {
    jobject value = make("SFString", "(Ljava/lang/String;)V", {l(env()->NewStringUTF("gone"))});
    ASSERT_NE(value, nullptr);
    // Read while the object is still at hand; afterwards the number is all that is left to ask the
    // plug-in with.
    const jlong handle = handleOf(value);
    ASSERT_TRUE(pluginHolds(handle));
    // A local reference keeps the object reachable. Without this line the collector could not take
    // it and the wait below would run out.
    env()->DeleteLocalRef(value);
    jclass system = env()->FindClass("java/lang/System");
    jmethodID gc = env()->GetStaticMethodID(system, "gc", "()V");
    // The cleaner runs on its own thread after a collection.
    EXPECT_TRUE(world.pumpUntil([&] {
        // Asked for again on each round, since System.gc is a request and the release follows
        // later on the cleaner's thread.
        env()->CallStaticVoidMethod(system, gc);
        return !pluginHolds(handle);
    }));
}

// Java names a value by a handle that is never reused: once the value goes
// and a new one takes its address, the old object and its cleaner's release
// reach nothing.
TEST_F(JavaStandaloneValuesTest, AStaleHandleReachesNoNewValueAtTheSameAddress) {
    // The value is lent to Java under a handle, and lendAgain gives it a new one. That puts an old
    // and a new Java object in front of the same address without waiting for the allocator to
    // reuse one.
    LentValue value(kYpSFString);
    jobject stale = value.object(env(), "vrml/field/SFString");
    const jlong staleHandle = value.handle();
    value.lendAgain();
    // The rest of the test means something only if the two handles differ.
    ASSERT_NE(value.handle(), staleHandle);
    static_cast<YpSFString*>(value.get())->value = "new";
    jobject fresh = value.object(env(), "vrml/field/SFString");
    jclass c = env()->FindClass("vrml/field/SFString");
    jmethodID get = env()->GetMethodID(c, "getValue", "()Ljava/lang/String;");
    jmethodID set = env()->GetMethodID(c, "setValue", "(Ljava/lang/String;)V");

    // Reads through the old handle give empty text, not the "new" that now stands at the address.
    EXPECT_EQ(javaText(env(), env()->CallObjectMethod(stale, get)), "");
    EXPECT_EQ(text(stale), "");
    env()->CallVoidMethod(stale, set, env()->NewStringUTF("stale"));
    jclass fieldClass = env()->FindClass("vrml/Field");
    // The static release with the old handle stands in for a cleaner that runs late. It must not
    // free the value that has the new handle.
    env()->CallStaticVoidMethod(fieldClass, env()->GetStaticMethodID(fieldClass, "release", "(J)V"),
                                staleHandle);
    ASSERT_EQ(takeJavaException(env()), "");
    EXPECT_TRUE(pluginHolds(value.handle()));
    // Both views still say "new": had the write through the old object got through, they would say
    // "stale".
    EXPECT_EQ(javaText(env(), env()->CallObjectMethod(fresh, get)), "new");
    EXPECT_STREQ(static_cast<YpSFString*>(value.get())->value.getString(), "new");
}

TEST(JavaStandaloneValuesLifeTest, ValuesStillHeldGoWithTheLastJavaWorld) {
    // Declared outside the block, because the handle is checked after the world has been destroyed
    // at the block's end.
    jlong handle = 0;
    {
        JavaWorld w;
        ASSERT_TRUE(w.open("DEF S Script { url \"InitCounter.class\" field SFInt32 inits 0 }\n"));
        // The wait makes sure that Java code really runs in this world before a value is made in
        // it.
        ASSERT_TRUE(w.pumpUntil([&] { return w.logged("Script Node class InitCounter loaded"); }));
        JNIEnv* env = JavaWorld::env();
        jclass c = env->FindClass("vrml/field/SFFloat");
        jobject value = env->NewObject(c, env->GetMethodID(c, "<init>", "(F)V"), 2.5);
        ASSERT_NE(value, nullptr);
        handle = env->GetLongField(
            value, env->GetFieldID(env->FindClass("vrml/Field"), "identifier", "J"));
        // Java still holds the object when the world closes.
        env->NewGlobalRef(value);
        // The global reference made above is not released, so the collector cannot be what frees
        // the value; its disappearance after the block comes from the close.
        ASSERT_TRUE(pluginHolds(handle));
    }
    EXPECT_FALSE(pluginHolds(handle));
}

// Java keeps values past the close of the last Java world, which freed
// them: every later call through them does nothing and answers the empty
// value, as calls through a freed event hold do.
TEST(JavaStandaloneValuesLifeTest, ValuesKeptPastTheirWorldAnswerEmpty) {
    // The environment is taken outside the block because the kept objects are used after the world
    // has gone.
    JNIEnv* env = JavaWorld::env();
    jobject vec = nullptr;
    jobject list = nullptr;
    jobject node = nullptr;
    {
        JavaWorld w;
        ASSERT_TRUE(
            w.open("DEF S Script { url \"InitCounter.class\" field SFInt32 inits 0 }\n"
                   "DEF T Transform {}\n"));
        ASSERT_TRUE(w.pumpUntil([&] { return w.logged("Script Node class InitCounter loaded"); }));
        jclass v3 = env->FindClass("vrml/field/SFVec3f");
        // The global references keep the three objects reachable past the block. They cover three
        // kinds: a single value, a list and a value that holds a node.
        vec = env->NewGlobalRef(
            env->NewObject(v3, env->GetMethodID(v3, "<init>", "(FFF)V"), 1.0f, 2.0f, 3.0f));
        jclass mf = env->FindClass("vrml/field/MFFloat");
        jfloatArray two = env->NewFloatArray(2);
        const jfloat values[] = {1, 2};
        env->SetFloatArrayRegion(two, 0, 2, values);
        list =
            env->NewGlobalRef(env->NewObject(mf, env->GetMethodID(mf, "<init>", "(I[F)V"), 2, two));
        node = env->NewGlobalRef(nodeValueOf(w, "T"));
        ASSERT_EQ(takeJavaException(env), "");
    }
    jclass fieldClass = env->FindClass("vrml/Field");
    jmethodID toString = env->GetMethodID(fieldClass, "toString", "()Ljava/lang/String;");
    jmethodID clone = env->GetMethodID(fieldClass, "clone", "()Ljava/lang/Object;");
    for (jobject kept : {vec, list, node}) {
        // The Java object still carries its old handle, but the plug-in has no value for it. Text
        // and clone must cope with that: the empty text and null.
        EXPECT_FALSE(
            pluginHolds(env->GetLongField(kept, env->GetFieldID(fieldClass, "identifier", "J"))));
        EXPECT_EQ(javaText(env, env->CallObjectMethod(kept, toString)), "");
        EXPECT_EQ(env->CallObjectMethod(kept, clone), nullptr);
        // Drops whatever clone may have left pending, without judging it, so that the JNI calls of
        // the next round start with no exception.
        takeJavaException(env);
    }
    // A single value answers the empty one; a list leaves the array alone.
    auto read = [&](jobject kept) {
        // The sevens tell the outcomes apart: zeros mean an empty value was written, sevens that
        // nothing was written, and 1 2 3 that the freed value was still read.
        jfloatArray out = env->NewFloatArray(3);
        const jfloat sevens[] = {7, 7, 7};
        env->SetFloatArrayRegion(out, 0, 3, sevens);
        // The method is looked up in the class of the object at hand, since the vector and the
        // list are of different classes.
        env->CallVoidMethod(kept, env->GetMethodID(env->GetObjectClass(kept), "getValue", "([F)V"),
                            out);
        EXPECT_EQ(takeJavaException(env), "");
        std::vector<jfloat> got(3);
        env->GetFloatArrayRegion(out, 0, 3, got.data());
        return got;
    };
    EXPECT_EQ(read(vec), (std::vector<jfloat>{0, 0, 0}));
    EXPECT_EQ(read(list), (std::vector<jfloat>{7, 7, 7}));
    jclass listClass = env->GetObjectClass(list);
    // The list held two floats; with its value gone the size is 0, which agrees with the read that
    // wrote nothing.
    EXPECT_EQ(env->CallIntMethod(list, env->GetMethodID(listClass, "getSize", "()I")), 0);
    EXPECT_EQ(env->CallObjectMethod(node, env->GetMethodID(env->GetObjectClass(node), "getValue",
                                                           "()Lvrml/BaseNode;")),
              nullptr);
    EXPECT_EQ(takeJavaException(env), "");
    for (jobject kept : {vec, list, node}) env->DeleteGlobalRef(kept);
}

// A Script's language goes mid-world (its url changes) while other Java code
// of the world lives on: a node value Java still holds stays whole, and goes
// only with the world.
TEST(JavaStandaloneValuesLifeTest, NodeValuesOutliveAnotherScriptsLanguage) {
    // In both cases B is reloaded while something else in the same world still runs Java: the
    // other Script in the first, an applet in the second.
    struct Case {
        const char* name;
        const char* world;
        bool applet;
    } cases[] = {
        {"another Script",
         "DEF A Script { url \"InitCounter.class\" field SFInt32 inits 0 }\n"
         "DEF B Script { url \"InitCounter.class\" field SFInt32 inits 0 }\n"
         "DEF T Transform {}\n",
         false},
        {"an applet",
         "DEF B Script { url \"InitCounter.class\" field SFInt32 inits 0 }\n"
         "DEF T Transform {}\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JavaWorld w;
        ASSERT_TRUE(w.open(c.world));
        auto loaded = [&] { return initCounterLoads(w); };
        // The loads to wait for at the start: two Scripts with the same class, or B alone when the
        // applet is the other party.
        const int scripts = c.applet ? 1 : 2;
        ASSERT_TRUE(w.pumpUntil([&] { return loaded() == scripts; }));
        if (c.applet) {
            std::string error;
            ASSERT_NE(startProbeApplet(w, {}, &error), nullptr) << error;
        }
        JNIEnv* env = JavaWorld::env();
        jclass sf = env->FindClass("vrml/field/SFNode");
        jobject value = nodeValueOf(w, "T");
        ASSERT_EQ(takeJavaException(env), "");
        const jlong handle = env->GetLongField(
            value, env->GetFieldID(env->FindClass("vrml/Field"), "identifier", "J"));
        // Keeps the object from being collected, so a handle that disappears later was released by
        // the plug-in and not by the cleaner.
        jobject kept = env->NewGlobalRef(value);

        auto* b = static_cast<YpScript*>(w.node("B"));
        // The reload gives B a new language and is sent on the scene's thread, as the other
        // accesses to the node are.
        w.onManager([&] { b->eventInChanged(YpScript::kReload); });
        // The new load shows that the change of language has gone through: the third load in the
        // first case, the second with the applet. Checking the handle earlier could look at a
        // value whose release was still to come.
        ASSERT_TRUE(w.pumpUntil([&] { return loaded() == scripts + 1; }));
        EXPECT_TRUE(pluginHolds(handle));
        // The handle alone does not show that the node inside is intact, so it is read back and
        // asked for its type.
        jobject back =
            env->CallObjectMethod(kept, env->GetMethodID(sf, "getValue", "()Lvrml/BaseNode;"));
        ASSERT_NE(back, nullptr);
        jclass backClass = env->GetObjectClass(back);
        jmethodID getType = env->GetMethodID(backClass, "getType", "()Ljava/lang/String;");
        EXPECT_EQ(javaText(env, env->CallObjectMethod(back, getType)), "Transform");
        // Gives back the reference of the read before the world is closed.
        env->CallVoidMethod(back, env->GetMethodID(backClass, "freeResources", "()V"));
        ASSERT_EQ(takeJavaException(env), "");

        // Closing the host ends the world, and the value must go with it although the global
        // reference still exists. That reference is deleted after the check for this reason.
        w.host.reset();
        EXPECT_FALSE(pluginHolds(handle));
        env->DeleteGlobalRef(kept);
    }
}

// The world's only Java Script changes its url: for a moment no Java code
// runs, but the world stays, and so do the values Java holds, until the world
// closes.
TEST(JavaStandaloneValuesLifeTest, ValuesOutliveAUrlChangeOfTheOnlyScriptAndGoWithTheWorld) {
    JavaWorld w;
    ASSERT_TRUE(
        w.open("DEF B Script { url \"InitCounter.class\" field SFInt32 inits 0 }\n"
               "DEF T Transform {}\n"));
    // There is no other Script and no applet, so B is the sole Java user in this world when it is
    // reloaded below.
    ASSERT_TRUE(w.pumpUntil([&] { return initCounterLoads(w) == 1; }));
    JNIEnv* env = JavaWorld::env();
    jclass sf = env->FindClass("vrml/field/SFNode");
    jobject node = env->NewGlobalRef(nodeValueOf(w, "T"));
    jclass sfFloat = env->FindClass("vrml/field/SFFloat");
    // A plain number next to the node value: both kinds have to outlive the reload and go with the
    // world.
    jobject number = env->NewGlobalRef(
        env->NewObject(sfFloat, env->GetMethodID(sfFloat, "<init>", "(F)V"), 2.5f));
    ASSERT_EQ(takeJavaException(env), "");
    jfieldID identifier = env->GetFieldID(env->FindClass("vrml/Field"), "identifier", "J");
    // Both handles are noted before the reload, so the checks later ask about the original values.
    const jlong handles[] = {env->GetLongField(node, identifier),
                             env->GetLongField(number, identifier)};

    auto* b = static_cast<YpScript*>(w.node("B"));
    w.onManager([&] { b->eventInChanged(YpScript::kReload); });
    // The second load means the old language has been replaced, with a time in between when no
    // Java script was bound.
    ASSERT_TRUE(w.pumpUntil([&] { return initCounterLoads(w) == 2; }));
    for (jlong h : handles) EXPECT_TRUE(pluginHolds(h));
    jobject back =
        env->CallObjectMethod(node, env->GetMethodID(sf, "getValue", "()Lvrml/BaseNode;"));
    ASSERT_NE(back, nullptr);
    jclass backClass = env->GetObjectClass(back);
    EXPECT_EQ(javaText(env, env->CallObjectMethod(back, env->GetMethodID(backClass, "getType",
                                                                         "()Ljava/lang/String;"))),
              "Transform");
    env->CallVoidMethod(back, env->GetMethodID(backClass, "freeResources", "()V"));
    // Compared exactly, which works because 2.5 has an exact float form.
    EXPECT_EQ(env->CallFloatMethod(number, env->GetMethodID(sfFloat, "getValue", "()F")), 2.5f);
    ASSERT_EQ(takeJavaException(env), "");

    // The scene lives on with a new world; the values go with the old one.
    w.scene()->replaceWorld(nullptr, 0);
    // The release need not be done when replaceWorld returns, so the test polls until both handles
    // are gone.
    EXPECT_TRUE(w.pumpUntil([&] { return !pluginHolds(handles[0]) && !pluginHolds(handles[1]); }));
    // The Java object outlives its value and answers null without an exception, although the scene
    // itself is still there.
    EXPECT_EQ(env->CallObjectMethod(node, env->GetMethodID(sf, "getValue", "()Lvrml/BaseNode;")),
              nullptr);
    EXPECT_EQ(takeJavaException(env), "");
    env->DeleteGlobalRef(node);
    env->DeleteGlobalRef(number);
}

}  // namespace
