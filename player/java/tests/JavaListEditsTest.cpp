// Element edits of the vrml.field lists: the first n elements, add and
// insert, on fields of the Script in each scope and on standalone values.

#include "JavaTestSupport.h"

#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpSceneManager.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the list objects' own methods, setValue with a count, addValue and insertValue, on Script
// fields and on lists created from Java. Arguments go in through JNI, and world fields are copied
// back on the manager, so expectations compare what the player holds rather than what Java
// reports. The scope given to scriptField matters: a set of the first n keeps the tail of a field
// (3) but replaces the content of an eventIn (4). Edits within a test build on each other, so the
// order of calls decides the expected lists.
const char* const kListWorld =
    "DEF S Script {\n"
    "  field MFColor colors [1 1 1, 2 2 2, 3 3 3, 4 4 4, 5 5 5]\n"
    "  field MFFloat list [1 2 3 4 5]\n"
    "  eventIn MFFloat set_list\n"
    "  field MFString names [\"a\" \"b\"]\n"
    "}\n";

class JavaListEditsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.open(kListWorld)); }

    JNIEnv* env() { return JavaWorld::env(); }
    jobject scriptField(const char* className, const char* field, int scope) {
        YpNode* s = world.node("S");
        return javaFieldObject(env(), className, s, world.fieldIndex("S", field), scope, s,
                               world.scene());
    }
    jfloatArray floats(std::vector<float> v) {
        jfloatArray a = env()->NewFloatArray(jsize(v.size()));
        env()->SetFloatArrayRegion(a, 0, jsize(v.size()), v.data());
        return a;
    }
    // Looks the method up in the object's runtime class, which also finds inherited methods. The
    // signature must match exactly, or GetMethodID returns null with an exception pending.
    jmethodID method(jobject o, const char* name, const char* signature) {
        return env()->GetMethodID(env()->GetObjectClass(o), name, signature);
    }
    std::vector<float> floatsOf(const char* field) {
        std::vector<float> v;
        YpField* f = world.field("S", field);
        world.onManager([&] {
            auto* m = static_cast<YpMField*>(f);
            const auto* d = static_cast<const float*>(m->getData());
            v.assign(d, d + size_t(m->getCount()) * size_t(m->getElementSize() / 4));
        });
        return v;
    }
    // Strings are copied into std::string while on the manager, so the result stays valid when
    // later edits change the list.
    std::vector<std::string> namesHeld() {
        std::vector<std::string> v;
        YpField* f = world.field("S", "names");
        world.onManager([&] {
            auto* m = static_cast<YpMFString*>(f);
            for (int k = 0; k < m->getCount(); ++k) v.push_back(m->getValues()[k].getString());
        });
        return v;
    }

    JavaWorld world;
};

TEST_F(JavaListEditsTest, SettingTheFirstElementsKeepsOrSetsTheCountByScope) {
    jobject colors = scriptField("vrml/field/MFColor", "colors", 3);
    jmethodID setColors = method(colors, "setValue", "(I[F)V");
    // The count is in floats, not colours: 6 overwrites the first two colours and leaves the other
    // three, so the list still has 15 floats.
    env()->CallVoidMethod(colors, setColors, 6, floats({0, 0, 0, 9, 9, 9}));
    EXPECT_EQ(takeJavaException(env()), "");
    EXPECT_EQ(floatsOf("colors"),
              (std::vector<float>{0, 0, 0, 9, 9, 9, 3, 3, 3, 4, 4, 4, 5, 5, 5}));

    const std::string illegal = "java.lang.IllegalArgumentException: ";
    // Two separate checks are hit: 9 exceeds the six floats supplied, while 4 fits its array but
    // isn't a whole number of colours.
    env()->CallVoidMethod(colors, setColors, 9, floats({1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(takeJavaException(env()),
              illegal + "MFColor::setValue: specified amount/index, 9, outside range of (0,6)");
    env()->CallVoidMethod(colors, setColors, 4, floats({1, 1, 1, 1}));
    EXPECT_EQ(takeJavaException(env()),
              illegal + "MFColor::setValue: length argument must be multiple of 3");
    EXPECT_EQ(floatsOf("colors").size(), 15u);

    // The Script's field keeps its count; its own eventIn takes the new list.
    jobject list = scriptField("vrml/field/MFFloat", "list", 3);
    // The count may be smaller than the array. Here the 9 is ignored and elements 3, 4 and 5 of
    // the list survive.
    env()->CallVoidMethod(list, method(list, "setValue", "(I[F)V"), 2, floats({7, 8, 9}));
    EXPECT_EQ(floatsOf("list"), (std::vector<float>{7, 8, 3, 4, 5}));
    jobject eventIn = scriptField("vrml/field/MFFloat", "set_list", 4);
    env()->CallVoidMethod(eventIn, method(eventIn, "setValue", "(I[F)V"), 2, floats({7, 8}));
    EXPECT_EQ(takeJavaException(env()), "");
    EXPECT_EQ(floatsOf("set_list"), (std::vector<float>{7, 8}));

    // An object of another list type is refused before anything is written.
    jobject wrong = scriptField("vrml/field/MFFloat", "colors", 3);
    env()->CallVoidMethod(wrong, method(wrong, "addValue", "(F)V"), 1.0f);
    EXPECT_EQ(takeJavaException(env()),
              illegal + "MFFloat::addValue: Field is not of type MFFloat.");
}

TEST_F(JavaListEditsTest, AddAndInsertOneElement) {
    jobject names = scriptField("vrml/field/MFString", "names", 3);
    jmethodID insert = method(names, "insertValue", "(ILjava/lang/String;)V");
    env()->CallVoidMethod(names, insert, 1, env()->NewStringUTF("x"));
    env()->CallVoidMethod(names, method(names, "addValue", "(Ljava/lang/String;)V"),
                          env()->NewStringUTF("z"));
    EXPECT_EQ(takeJavaException(env()), "");
    EXPECT_EQ(namesHeld(), (std::vector<std::string>{"a", "x", "b", "z"}));
    // With four names held, 0 to 4 are valid positions, since inserting at the count appends. The
    // values -1 and 5 sit just outside on either side.
    for (int bad : {-1, 5}) {
        env()->CallVoidMethod(names, insert, bad, env()->NewStringUTF("y"));
        EXPECT_EQ(takeJavaException(env()),
                  "java.lang.IllegalArgumentException: MFString::insertValue: specified index, " +
                      std::to_string(bad) + ", outside range of (0,4)");
    }
    EXPECT_EQ(namesHeld().size(), 4u);

    jobject colors = scriptField("vrml/field/MFColor", "colors", 3);
    env()->CallVoidMethod(colors, method(colors, "insertValue", "(IFFF)V"), 0, 8.0f, 8.0f, 8.0f);
    env()->CallVoidMethod(colors, method(colors, "addValue", "(FFF)V"), 6.0f, 6.0f, 6.0f);
    const std::vector<float> c = floatsOf("colors");
    // Five colours plus one inserted and one added make 7 * 3 = 21 floats. The size is asserted
    // first because the iterator ranges below depend on it.
    ASSERT_EQ(c.size(), 21u);
    EXPECT_EQ(std::vector<float>(c.begin(), c.begin() + 6), (std::vector<float>{8, 8, 8, 1, 1, 1}));
    EXPECT_EQ(std::vector<float>(c.end() - 3, c.end()), (std::vector<float>{6, 6, 6}));

    // A standalone list edits itself.
    jclass timeClass = env()->FindClass("vrml/field/MFTime");
    jdoubleArray seconds = env()->NewDoubleArray(3);
    const jdouble s[] = {1, 2, 3};
    env()->SetDoubleArrayRegion(seconds, 0, 3, s);
    jobject times =
        env()->NewObject(timeClass, env()->GetMethodID(timeClass, "<init>", "([D)V"), seconds);
    // Index 3 equals the count, so this appends a fourth time. The value is written as 4.0 because
    // the call is variadic: an int would not be converted to the double the signature promises.
    env()->CallVoidMethod(times, method(times, "insertValue", "(ID)V"), 3, 4.0);
    env()->CallVoidMethod(times, method(times, "setValue", "(I[D)V"), 2, seconds);
    EXPECT_EQ(takeJavaException(env()), "");
    // Times are set exactly: two are left.
    EXPECT_EQ(env()->CallIntMethod(times, method(times, "getSize", "()I")), 2);
    jclass floatClass = env()->FindClass("vrml/field/MFFloat");
    // Starts from the no-argument constructor to cover adding to a list that has no elements yet.
    jobject grown = env()->NewObject(floatClass, env()->GetMethodID(floatClass, "<init>", "()V"));
    env()->CallVoidMethod(grown, method(grown, "addValue", "(F)V"), 3.0f);
    EXPECT_EQ(env()->CallIntMethod(grown, method(grown, "getSize", "()I")), 1);
}

}  // namespace
