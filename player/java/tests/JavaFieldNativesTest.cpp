// The field-value natives of vrml.nimbra, called as Java calls them: on
// standalone values and on fields of a world's nodes in each scope.

#include "JavaTestSupport.h"

#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>

#include <playerbase/YpImageData.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Calls the field-value natives through JNI, so arguments and conversions are those a Java caller
// gets. A test either wraps a LentValue and inspects its native value directly, or names a field
// of this small world and reads the contents back inside onManager. Refusals surface as a Java
// exception, as a line in the world's log, as both, or as silence, and the tests pin which one
// applies and that the stored value stays put. The initial values and directOutput FALSE are part
// of the expectations, so editing this text changes results below.
const char* const kFieldWorld =
    "DEF S Script {\n"
    "  directOutput FALSE\n"
    "  field MFRotation rots [0 1 0 1, 1 0 0 1, 0 1 0 2]\n"
    "  field MFColor colors [1 0 0, 0 1 0, 0 0 1]\n"
    "  field MFFloat list [1 2 3]\n"
    "  eventIn SFFloat set_f\n"
    "}\n"
    "DEF X Transform { translation 1 2 3 }\n";

// GoogleTest builds a new fixture for each test, so every test opens its own world and edits made
// by one can't leak into the next.
class JavaFieldNativesTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to look up
    // nodes in a world that didn't open.
    void SetUp() override { ASSERT_TRUE(world.open(kFieldWorld)); }

    // A JNIEnv belongs to one thread. The tests use it on their own thread and keep it out of the
    // lambdas handed to onManager.
    JNIEnv* env() { return JavaWorld::env(); }
    jclass nimbra(const char* name) {
        return env()->FindClass((std::string("vrml/nimbra/") + name).c_str());
    }
    // A field object of the Script's field in the scope.
    jobject scriptField(const char* className, const char* field, int scope) {
        // S is passed twice: first as the node that owns the field, then as the Script doing the
        // access. The two differ when a Script reaches into another node, as in the directOutput
        // test.
        YpNode* s = world.node("S");
        return javaFieldObject(env(), className, s, world.fieldIndex("S", field), scope, s,
                               world.scene());
    }
    jfloatArray floats(std::vector<float> v) {
        jfloatArray a = env()->NewFloatArray(jsize(v.size()));
        env()->SetFloatArrayRegion(a, 0, jsize(v.size()), v.data());
        return a;
    }
    // Rows may have different lengths, because a Java float[][] is an array of separate arrays.
    // The refusal test relies on that to slip a two-float row into a colour list.
    jobjectArray floatRows(const std::vector<std::vector<float>>& rows) {
        jobjectArray a = env()->NewObjectArray(jsize(rows.size()), env()->FindClass("[F"), nullptr);
        for (size_t i = 0; i < rows.size(); ++i)
            env()->SetObjectArrayElement(a, jsize(i), floats(rows[i]));
        return a;
    }
    // Copies a list out as flat floats. The element size is in bytes, so dividing by 4 gives
    // floats per element: three rotations of 16 bytes yield 3 * 4 = 12 floats. Strings or times
    // can't be read this way.
    std::vector<float> elements(const char* node, const char* field) {
        std::vector<float> v;
        YpField* f = world.field(node, field);
        // The copy is made on the manager and v is captured by reference, so this depends on
        // onManager having finished the lambda before it returns.
        world.onManager([&] {
            auto* m = static_cast<YpMField*>(f);
            const auto* data = static_cast<const float*>(m->getData());
            v.assign(data, data + size_t(m->getCount()) * size_t(m->getElementSize() / 4));
        });
        return v;
    }

    JavaWorld world;
};

TEST_F(JavaFieldNativesTest, TimesConvertByTheTenSecondRule) {
    // A time is high * 10 s plus low * 10 ns. For -0.5, high is -1 and low is 950000000, giving
    // -10 + 9.5, so low stays unsigned for negative times. The conversion loses precision: 12.345
    // comes back 32 units short, and 3.2e-7, which would be 32 units, becomes zero.
    struct Case {
        double seconds;
        int32_t high;
        uint32_t low;
        double back;
    } cases[] = {
        {12.345, 1, 234499968u, 12.34499968},
        {-0.5, -1, 950000000u, -0.5},
        {3.2e-7, 0, 0u, 0.0},
    };
    jclass c = nimbra("SFTime");
    jmethodID set = env()->GetStaticMethodID(c, "setValue", "(DLjava/lang/Object;)V");
    jmethodID get = env()->GetStaticMethodID(c, "getValue", "(Ljava/lang/Object;)D");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seconds);
        LentValue value(kYpSFTime);
        jobject field = value.object(env(), "vrml/field/SFTime");
        env()->CallStaticVoidMethod(c, set, k.seconds, field);
        const YpTime& t = static_cast<YpSFTime*>(value.get())->value;
        EXPECT_EQ(t.high, k.high);
        EXPECT_EQ(t.low, k.low);
        EXPECT_DOUBLE_EQ(env()->CallStaticDoubleMethod(c, get, field), k.back);
    }
}

TEST_F(JavaFieldNativesTest, AConstEventOutOfAnotherNodeRefusesSets) {
    YpNode* x = world.node("X");
    // AllocObject creates the Node without running a constructor, so the identifier and scene
    // fields that tie it to the native node are filled in by hand before getEventOut is called.
    jobject node = env()->AllocObject(env()->FindClass("vrml/node/Node"));
    jclass nodeClass = env()->FindClass("vrml/node/Node");
    env()->SetLongField(node, env()->GetFieldID(nodeClass, "identifier", "J"), jlong(intptr_t(x)));
    env()->SetLongField(node, env()->GetFieldID(nodeClass, "scene", "J"),
                        jlong(intptr_t(world.scene())));
    jobject out = env()->CallObjectMethod(
        node, env()->GetMethodID(nodeClass, "getEventOut", "(Ljava/lang/String;)Lvrml/ConstField;"),
        env()->NewStringUTF("translation"));
    ASSERT_EQ(takeJavaException(env()), "");
    ASSERT_TRUE(env()->IsInstanceOf(out, env()->FindClass("vrml/field/ConstSFVec3f")));
    jclass c = nimbra("SFVec3f");
    // The native's parameter is a plain Object, so Java's type system doesn't stop a ConstSFVec3f
    // from arriving here. The refusal has to happen at run time, and it is logged rather than
    // thrown.
    env()->CallStaticVoidMethod(c,
                                env()->GetStaticMethodID(c, "setValue", "([FLjava/lang/Object;)V"),
                                floats({7, 8, 9}), out);
    EXPECT_EQ(takeJavaException(env()), "");
    EXPECT_TRUE(world.logged("SFVec3f::setValue : Cannot set value on a const field"));
    std::vector<float> t(3);
    YpField* f = world.field("X", "translation");
    world.onManager([&] {
        t.assign(static_cast<YpSFVec3f*>(f)->value, static_cast<YpSFVec3f*>(f)->value + 3);
    });
    EXPECT_EQ(t, (std::vector<float>{1, 2, 3}));
}

TEST_F(JavaFieldNativesTest, ImagesPackPixelsHighByteFirst) {
    jclass c = nimbra("SFImage");
    jmethodID set = env()->GetStaticMethodID(c, "setValue", "(III[BLjava/lang/Object;)V");
    LentValue value(kYpSFImage);
    jobject field = value.object(env(), "vrml/field/SFImage");
    const jbyte bytes[] = {1, 2, 3, 4, 5, 6};
    jbyteArray pixels = env()->NewByteArray(6);
    env()->SetByteArrayRegion(pixels, 0, 6, bytes);
    // Two pixels by one with three components need 2 * 1 * 3 = 6 bytes. The first pixel packs as 1
    // << 16 | 2 << 8 | 3, which is 0x010203.
    env()->CallStaticVoidMethod(c, set, 2, 1, 3, pixels, field);
    // This is a reference into the lent value, not a copy, so the checks after the refused calls
    // below see the image as it is then.
    const YpSFImageValue& image = static_cast<YpSFImage*>(value.get())->value;
    EXPECT_EQ(image.getPixel(0), 0x010203u);
    EXPECT_EQ(image.getPixel(1), 0x040506u);
    EXPECT_EQ(env()->CallStaticIntMethod(
                  c, env()->GetStaticMethodID(c, "getComponents", "(Ljava/lang/Object;)I"), field),
              3);
    auto back = static_cast<jbyteArray>(env()->CallStaticObjectMethod(
        c, env()->GetStaticMethodID(c, "getPixels", "(Ljava/lang/Object;)[B"), field));
    std::vector<jbyte> got(6);
    // The length is asserted first because GetByteArrayRegion raises an exception when the range
    // runs past the array.
    ASSERT_EQ(env()->GetArrayLength(back), 6);
    env()->GetByteArrayRegion(back, 0, 6, got.data());
    EXPECT_EQ(got, std::vector<jbyte>(bytes, bytes + 6));

    struct Bad {
        const char* name;
        int components;
        jbyteArray pixels;
    } bad[] = {{"5 components", 5, pixels},
               {"0 components", 0, pixels},
               {"no pixels", 3, nullptr},
               {"too few pixels", 3, env()->NewByteArray(5)}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        env()->CallStaticVoidMethod(c, set, 2, 1, b.components, b.pixels, field);
        EXPECT_EQ(takeJavaException(env()),
                  "java.lang.IllegalArgumentException: SFImage::setValue: illegal argument");
        EXPECT_EQ(image.getPixel(1), 0x040506u);
    }
    EXPECT_TRUE(world.logged("SFImage::setValue: illegal argument"));
}

TEST_F(JavaFieldNativesTest, AnEventInRefusesGetsAndDirectOutputGatesOtherNodes) {
    jclass c = nimbra("SFFloat");
    // Scope 4 marks the field object as an eventIn, which has no readable value for the Script.
    // The getter then returns 0 and logs the reason instead of throwing.
    jobject in = scriptField("vrml/field/SFFloat", "set_f", 4);
    EXPECT_EQ(env()->CallStaticFloatMethod(
                  c, env()->GetStaticMethodID(c, "getValue", "(Ljava/lang/Object;)F"), in),
              0.0f);
    EXPECT_TRUE(world.logged("SFFloat::getValue : Cannot get value on this eventin"));
    // An exposedField of another node while directOutput is FALSE: dropped.
    YpNode* x = world.node("X");
    jobject exposed =
        javaFieldObject(env(), "vrml/field/SFVec3f", x, world.fieldIndex("X", "translation"), 9,
                        world.node("S"), world.scene());
    jclass v = nimbra("SFVec3f");
    // The log count is taken just before the call, so the equality at the end shows that the
    // dropped set adds no message, unlike the set on a const field.
    const size_t before = world.log->count();
    env()->CallStaticVoidMethod(v,
                                env()->GetStaticMethodID(v, "setValue", "([FLjava/lang/Object;)V"),
                                floats({7, 8, 9}), exposed);
    std::vector<float> t(3);
    YpField* f = world.field("X", "translation");
    world.onManager([&] {
        t.assign(static_cast<YpSFVec3f*>(f)->value, static_cast<YpSFVec3f*>(f)->value + 3);
    });
    EXPECT_EQ(t, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(world.log->count(), before);
}

TEST_F(JavaFieldNativesTest, ListElementsGrowAndStayInBounds) {
    jclass rot = nimbra("MFRotation");
    jobject rots = scriptField("vrml/field/MFRotation", "rots", 3);
    // Writing index 7 into a list of three grows it to eight rotations, or 8 * 4 = 32 floats. The
    // gap, indices 3 to 6, is filled with the default rotation 0 0 1 0, not with zeros.
    env()->CallStaticVoidMethod(
        rot, env()->GetStaticMethodID(rot, "setIndexedValue", "(I[FLjava/lang/Object;)V"), 7,
        floats({1, 0, 0, 3}), rots);
    std::vector<float> r = elements("S", "rots");
    ASSERT_EQ(r.size(), 32u);
    for (int i = 3; i < 7; ++i)
        EXPECT_EQ(std::vector<float>(r.begin() + i * 4, r.begin() + i * 4 + 4),
                  (std::vector<float>{0, 0, 1, 0}))
            << i;
    EXPECT_EQ(std::vector<float>(r.begin() + 28, r.end()), (std::vector<float>{1, 0, 0, 3}));

    jclass col = nimbra("MFColor");
    jmethodID get1 = env()->GetStaticMethodID(col, "getIndexedValue", "(ILjava/lang/Object;)[F");
    jobject colors = scriptField("vrml/field/MFColor", "colors", 3);
    // The list has indices 0 to 2, so 3 is the first one past the end and -1 lies before the
    // start. Reading does not grow the list as writing does.
    for (int index : {3, -1}) {
        SCOPED_TRACE(index);
        auto got =
            static_cast<jfloatArray>(env()->CallStaticObjectMethod(col, get1, index, colors));
        // Filled with -1 so that the zeros checked next must have come from the returned array.
        std::vector<float> v(3, -1);
        env()->GetFloatArrayRegion(got, 0, 3, v.data());
        EXPECT_EQ(v, (std::vector<float>{0, 0, 0}));
        EXPECT_TRUE(world.logged("MFColor::get1Value: index " + std::to_string(index) +
                                 " exceeds array bounds"));
    }
    // A negative index is refused without touching the list.
    env()->CallStaticVoidMethod(
        col, env()->GetStaticMethodID(col, "setIndexedValue", "(I[FLjava/lang/Object;)V"), -1,
        floats({1, 1, 1}), colors);
    EXPECT_NE(takeJavaException(env()), "");
    EXPECT_EQ(elements("S", "colors"), (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST_F(JavaFieldNativesTest, ElementsOfTheWrongLengthAreRefusedWhole) {
    jclass col = nimbra("MFColor");
    jobject colors = scriptField("vrml/field/MFColor", "colors", 3);
    // The first row of the coming set is valid and only the second is short, so comparing with
    // this snapshot catches a set that writes good rows before it meets the bad one.
    const std::vector<float> before = elements("S", "colors");
    env()->CallStaticVoidMethod(
        col, env()->GetStaticMethodID(col, "setValue", "([[FLjava/lang/Object;)V"),
        floatRows({{1, 1, 1}, {2, 2}}), colors);
    EXPECT_EQ(takeJavaException(env()),
              "java.lang.IllegalArgumentException: MFColor::construct: VRML Field and Java array "
              "sizes differ (2 != 3).");
    EXPECT_TRUE(world.logged("MFColor::setValue: illegal argument"));
    env()->CallStaticVoidMethod(
        col, env()->GetStaticMethodID(col, "setIndexedValue", "(I[FLjava/lang/Object;)V"), 0,
        floats({5, 5}), colors);
    EXPECT_EQ(takeJavaException(env()),
              "java.lang.IllegalArgumentException: MFColor::set1Value: illegal argument");
    EXPECT_EQ(elements("S", "colors"), before);
}

TEST_F(JavaFieldNativesTest, AStandaloneListBecomesExactlyTheGivenElements) {
    LentValue value(kYpMFVec2f);
    jobject field = value.object(env(), "vrml/field/MFVec2f");
    jclass c = nimbra("MFVec2f");
    jmethodID set = env()->GetStaticMethodID(c, "setValue", "([[FLjava/lang/Object;)V");
    env()->CallStaticVoidMethod(c, set, floatRows({{1, 1}, {2, 2}, {3, 3}}), field);
    // The second set is shorter on purpose. The count must drop from 3 to 1, with no trace of the
    // earlier second and third elements.
    env()->CallStaticVoidMethod(c, set, floatRows({{9, 9}}), field);
    auto* list = static_cast<YpMField*>(value.get());
    ASSERT_EQ(list->getCount(), 1);
    EXPECT_EQ(static_cast<const float*>(list->getData())[0], 9);
}

TEST_F(JavaFieldNativesTest, TextsReachJavaAsUtf16) {
    struct Case {
        const char* name;
        const char* utf8;
        std::vector<jchar> units;
    } cases[] = {
        {"accent and a character beyond 16 bits",
         "h\xC3\xA9 \xF0\x9D\x84\x9E",
         {'h', 0xE9, ' ', 0xD834, 0xDD1E}},
        {"a stray byte and a cut sequence", "a\xFF\xE2\x82", {'a', 0xFFFD, 0xFFFD}},
    };
    jclass c = nimbra("SFString");
    jmethodID get =
        env()->GetStaticMethodID(c, "getValue", "(Ljava/lang/Object;)Ljava/lang/String;");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LentValue value(kYpSFString);
        static_cast<YpSFString*>(value.get())->value = k.utf8;
        jobject field = value.object(env(), "vrml/field/SFString");
        auto text = static_cast<jstring>(env()->CallStaticObjectMethod(c, get, field));
        // GetStringLength counts UTF-16 units, not characters, so the first case gives 5 for four
        // characters.
        std::vector<jchar> units(size_t(env()->GetStringLength(text)));
        env()->GetStringRegion(text, 0, jsize(units.size()), units.data());
        EXPECT_EQ(units, k.units);
    }
}

}  // namespace
