// Field converters: none are registered at start-up; with the built-in
// converter registered for a pair, connections between the two types work
// by the conversion rules, and the converter stays out of sight.

#include "FieldTestSupport.h"

#include <scenecore/SoBuiltinFieldConverter.h>
#include <scenecore/SoConvToTrigger.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoNodeSensor.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Pairs registered by these tests, taken back afterwards so other tests
// see the start-up state (no converters).
std::vector<std::pair<SoType, SoType>>& registered() {
    // Built on first use and shared by the whole suite. A pair can be listed twice, as SFFloat to
    // SFShort is, because both converted() and the tests register without looking.
    static std::vector<std::pair<SoType, SoType>> pairs;
    return pairs;
}

void registerPair(SoType from, SoType to, SoType converter) {
    SoDB::addConverter(from, to, converter);
    registered().emplace_back(from, to);
}

class SoConverterTest : public FieldTest {
protected:
    static void SetUpTestSuite() {
        // The base set-up runs first, then the converter classes get their types, which
        // registerPair() needs before any test body runs.
        FieldTest::SetUpTestSuite();
        SoBuiltinFieldConverter::initClass();
        SoConvToTrigger::initClass();
    }
    static void TearDownTestSuite() {
        for (const auto& pair : registered())
            SoDB::addConverter(pair.first, pair.second, SoType::badType());
        registered().clear();
    }
    // The default argument is evaluated at each call, so it reads the type id after SetUpTestSuite
    // has initialised the converter class.
    static void allow(SoType from, SoType to,
                      SoType converter = SoBuiltinFieldConverter::getClassTypeId()) {
        registerPair(from, to, converter);
    }
};

// Converts source (given as text) into a fresh field of the target type.
std::string converted(const char* fromType, const char* text, const char* toType,
                      const char* targetText = nullptr) {
    SoType from = SoType::fromName(fromType);
    SoType to = SoType::fromName(toType);
    registerPair(from, to, SoBuiltinFieldConverter::getClassTypeId());
    FieldNode* holder = held(new FieldNode);
    auto* source = static_cast<SoField*>(from.createInstance());
    auto* target = static_cast<SoField*>(to.createInstance());
    // With a container the fields send notifications, so the later change of the source reaches
    // the target.
    source->setContainer(holder);
    target->setContainer(holder);
    // Has to come before the connection, which would otherwise be overwritten or would replace
    // this text. It shows what a conversion leaves of the earlier target value.
    if (targetText != nullptr) target->set(targetText);
    std::string result;
    if (target->connectFrom(source)) {
        // Set after connecting, so the result comes from a change travelling through the
        // converter, and textOf() reads the target only then.
        source->set(text);
        result = textOf(*target);
    } else {
        // Matches no expected text, so a refused connection shows up as a failed comparison.
        result = "<no connection>";
    }
    // The receiving field goes first, while its source still exists, and both go before the node
    // they name as container.
    delete target;
    delete source;
    holder->unref();
    return result;
}

TEST_F(SoConverterTest, RulesOfTheBuiltInConverter) {
    // Floats are cut towards zero, so -2.7 gives -2, and integers then wrap to the target's width:
    // 70000.9 becomes 70000, and 70000 - 65536 = 4464 in 16 bits. A single-value target takes the
    // first of several values. Time text has three decimals.
    struct Case {
        const char* from;
        const char* text;
        const char* to;
        const char* expected;
        // Shows what remains of the old target. An empty source leaves the 9 alone, and one number
        // sent to a string list replaces only the first entry, keeping "b"; a float list shrinks
        // from three values to one.
        const char* targetText;
    } cases[] = {
        {"MFFloat", "[2.7, -2.7]", "MFInt32", "[ 2, -2 ]", nullptr},
        {"SFUShort", "65535", "SFInt32", "65535", nullptr},
        {"SFShort", "-1", "SFUInt32", "0xffffffff", nullptr},
        {"SFFloat", "70000.9", "SFShort", "4464", nullptr},
        {"SFInt32", "2", "SFBool", "TRUE", nullptr},
        {"MFTime", "[]", "SFFloat", "9", "9"},
        {"SFFloat", "1.5", "MFFloat", "1.5", "[1 2 3]"},
        {"MFVec3f", "[1 2 3, 4 5 6]", "SFVec3f", "1 2 3", nullptr},
        {"SFColor", "1 0 0.5", "SFVec3f", "1 0 0.5", nullptr},
        {"SFTime", "2.5", "SFFloat", "2.5", nullptr},
        {"SFRotation", "0 0 1 0", "SFMatrix", "1 0 0 0\n    0 1 0 0\n    0 0 1 0\n    0 0 0 1",
         nullptr},
        {"SFInt32", "12", "SFString", "\"12\"", nullptr},
        {"MFInt32", "[1, 2]", "MFString", "[ \"1\", \"2\" ]", nullptr},
        {"SFString", "\"3.5\"", "SFFloat", "3.5", nullptr},
        {"MFString", "[\"1\", \"2\"]", "MFInt32", "[ 1, 2 ]", nullptr},
        {"SFInt32", "7", "MFString", "[ \"7\", \"b\" ]", "[\"a\", \"b\"]"},
        {"SFTime", "1.5", "SFString", "\"1.500\"", nullptr},
        {"SFEnum", "0", "SFInt32", "0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(converted(c.from, c.text, c.to, c.targetText), c.expected);
    }
    // A time that looks like a calendar date is written as one.
    std::string date = converted("SFTime", "40000000", "SFString");
    // 40000000 seconds are 462 days and some 23 hours after the start of 1970, which is 8 April
    // 1971 in UTC. Only the end of the weekday name and the year are checked, so a time zone that
    // shifts the day does not matter.
    EXPECT_NE(date.find("day, "), std::string::npos) << date;
    EXPECT_NE(date.find("/71 "), std::string::npos) << date;
}

TEST_F(SoConverterTest, ConvertersStayOutOfSight) {
    allow(SoSFFloat::getClassTypeId(), SoSFInt32::getClassTypeId());
    FieldNode* a = held(new FieldNode);
    FieldNode* b = held(new FieldNode);
    ASSERT_TRUE(b->i.connectFrom(&a->f));
    EXPECT_TRUE(b->i.isConnectedFromField());
    SoField* source = nullptr;
    ASSERT_TRUE(b->i.getConnectedField(source));
    // Both directions report the far field itself, although a converter sits between the two.
    EXPECT_EQ(source, &a->f);
    SoFieldList forward;
    EXPECT_EQ(a->f.getForwardConnections(forward), 1);
    EXPECT_EQ(forward[0], &b->i);
    a->f.setValue(3.9f);
    EXPECT_EQ(b->i.getValue(), 3);

    // Disconnecting keeps the last value and lets the converter go.
    b->i.disconnect();
    a->f.setValue(8.0f);
    EXPECT_EQ(b->i.getValue(), 3);
    EXPECT_EQ(a->f.getForwardConnections(forward), 0);

    // A new connection delivers the source's current value; the source
    // dying disconnects the fields fed through the converter.
    b->i.connectFrom(&a->f);
    // The 8 was set while nothing was connected, so it can only arrive through the new connection.
    EXPECT_EQ(b->i.getValue(), 8);
    a->f.setValue(9.0f);
    // Drops the only reference, so the source field dies with its node. Nobody has read the 9 yet,
    // so the target must take the pending value before the connection is cut.
    a->unref();
    EXPECT_FALSE(b->i.isConnected());
    EXPECT_EQ(b->i.getValue(), 9);
    b->unref();
}

TEST_F(SoConverterTest, EngineOutputsConnectThroughConverters) {
    allow(SoSFFloat::getClassTypeId(), SoSFShort::getClassTypeId());
    auto* engine = held(new DoubleEngine);
    SoSFShort target;
    // This field has no container, so notification has to be switched on by hand.
    target.enableNotify(TRUE);
    ASSERT_TRUE(target.connectFrom(&engine->out));
    engine->a.setValue(10.4f);
    // 10.4 doubled is 20.8, and the conversion to a short cuts it to 20; rounding would give 21.
    EXPECT_EQ(target.getValue(), 20);
    SoEngineOutput* output = nullptr;
    ASSERT_TRUE(target.getConnectedEngine(output));
    EXPECT_EQ(output, &engine->out);
    // The target is a local that outlives the engine, so the connection is taken down first.
    target.disconnect();
    engine->unref();
}

TEST_F(SoConverterTest, AnyChangeBecomesATrigger) {
    allow(SoSFFloat::getClassTypeId(), SoSFTrigger::getClassTypeId(),
          SoConvToTrigger::getClassTypeId());
    FieldNode* source = held(new FieldNode);
    FieldNode* holder = held(new FieldNode);
    SoSFTrigger trigger;
    trigger.setContainer(holder);
    ASSERT_TRUE(trigger.connectFrom(&source->f));
    int notified = 0;
    SoNodeSensor sensor([](void* data, SoSensor*) { ++*static_cast<int*>(data); }, &notified);
    // Priority 0 makes the sensor fire at once, inside setValue(). A queued sensor could merge the
    // two changes into one call.
    sensor.setPriority(0);
    sensor.attach(holder);
    source->f.setValue(2.0f);
    source->f.setValue(3.0f);
    // The trigger is never read between the changes, so each must notify without waiting for an
    // evaluation.
    EXPECT_EQ(notified, 2);
    sensor.detach();
    trigger.disconnect();
    // The trigger is a local and would otherwise keep pointing to the holder after it is released.
    trigger.setContainer(nullptr);
    holder->unref();
    source->unref();
}

TEST_F(SoConverterTest, KindCodes) {
    EXPECT_EQ(SoBuiltinFieldConverter::getKindCode(SoMFBitMask::getClassTypeId()), 1);
    // The two bit mask types differ by exactly 1024, 1 against 1025, while the image type gets 0.
    EXPECT_EQ(SoBuiltinFieldConverter::getKindCode(SoSFBitMask::getClassTypeId()), 1025);
    EXPECT_EQ(SoBuiltinFieldConverter::getKindCode(SoSFVec4f::getClassTypeId()), 1044);
    EXPECT_EQ(SoBuiltinFieldConverter::getKindCode(SoSFImage::getClassTypeId()), 0);
}

}  // namespace
