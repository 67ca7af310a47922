/*
 * Tests the interpolators: how a fraction selects an interval between keys and gives a value, and
 * how keys and key values are kept in step when one of them is edited. Setting set_fraction makes
 * value_changed follow, either read directly or passed on by a route. The editing tests change a
 * field first and then call respond, which asks the node for the matching edit of the other field.
 * The last test reads a whole animated world, writes it and reads it again.
 */
#include <scenecore/SbPList.h>
#include <scenecore/SoEngine.h>
#include <scenecore/SoInput.h>
#include <scenecore/ZvColorInterpolator.h>
#include <scenecore/ZvCoordinateInterpolator.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvInterpEngine.h>
#include <scenecore/ZvNormalInterpolator.h>
#include <scenecore/ZvOrientationInterpolator.h>
#include <scenecore/ZvPositionInterpolator.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvScalarInterpolator.h>
#include <scenecore/ZvWriteAction.h>

#include "../geometry/GeometryTestSupport.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

class ZvInterpolatorTest : public VrmlTest {
protected:
    template <class Node>
    static Node* make(std::initializer_list<float> keys) {
        // Returns the node with one reference, which the caller must drop. An empty list leaves
        // the node without keys.
        auto* node = new Node;
        node->ref();
        int i = 0;
        for (float k : keys) node->key.set1Value(i++, k);
        return node;
    }

    // Asks for the companion edit of a single change, with the flag set.
    static std::vector<ZvNode::ZvNodeChangeData> respond(ZvNode* node, SoMField* field, int index,
                                                         int kind, SbBool& answer) {
        ZvNode::ZvNodeChangeData change;
        // Describes an edit the test has already made to the field; nothing is inserted or deleted
        // there by this helper. In these tests kind 0 goes with an insertion and 1 with a
        // deletion, at the given index.
        change.field = field;
        change.index = index;
        change.word = kind;
        SbPList changes;
        answer = node->respondToFieldChange(&change, changes, TRUE);
        std::vector<ZvNode::ZvNodeChangeData> result;
        // The records are copied out before freeChangeList disposes of them, so the result stays
        // valid after the return.
        for (int i = 0; i < changes.getLength(); ++i)
            result.push_back(*static_cast<ZvNode::ZvNodeChangeData*>(changes[i]));
        ZvNode::freeChangeList(changes);
        return result;
    }
};

TEST_F(ZvInterpolatorTest, IntervalsAndValuesFollowTheFraction) {
    auto* scalar = make<ZvScalarInterpolator>({0.0f, 0.5f, 0.5f, 1.0f});
    for (float v : {10.0f, 20.0f, 30.0f, 40.0f})
        scalar->keyValue.set1Value(scalar->keyValue.getNum(), v);
    struct Case {
        float fraction;
        float value;
    };
    // Equal keys select the interval that starts at the second of them.
    const Case cases[] = {{0.5f, 30.0f}, {-1.0f, 10.0f}, {0.25f, 15.0f}, {0.75f, 35.0f},
                          {0.8f, 36.0f}, {0.1f, 12.0f},  {1.0f, 40.0f},  {7.0f, 40.0f}};
    // Fractions outside the keys hold the end values: -1 gives 10 and 7 gives 40. Between keys the
    // value is linear: 0.25 is halfway from 0 to 0.5 and gives 15, and 0.8 is 0.6 of the way from
    // 0.5 to 1, so 30 + 0.6 * 10 = 36.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        scalar->set_fraction.setValue(c.fraction);
        EXPECT_FLOAT_EQ(scalar->value_changed.getValue(), c.value);
    }
    scalar->unref();

    auto* color = make<ZvColorInterpolator>({0.0f, 1.0f});
    color->keyValue.set1Value(0, SbColor(1, 0, 0));
    color->keyValue.set1Value(1, SbColor(0, 0, 1));
    // A quarter of the way from red to blue leaves 0.75 red and adds 0.25 blue.
    color->set_fraction.setValue(0.25f);
    const SbColor c = color->value_changed.getValue();
    EXPECT_FLOAT_EQ(c[0], 0.75f);
    EXPECT_FLOAT_EQ(c[1], 0.0f);
    EXPECT_FLOAT_EQ(c[2], 0.25f);
    color->unref();

    auto* orientation = make<ZvOrientationInterpolator>({0.0f, 1.0f});
    orientation->keyValue.set1Value(0, SbRotation(SbVec3f(0, 0, 1), 0.0f));
    orientation->keyValue.set1Value(1, SbRotation(SbVec3f(0, 0, 1), 1.0f));
    orientation->set_fraction.setValue(0.5f);
    SbVec3f axis;
    float angle = 0.0f;
    orientation->value_changed.getValue().getValue(axis, angle);
    EXPECT_NEAR(angle, 0.5f, 1e-5f);
    orientation->unref();
}

TEST_F(ZvInterpolatorTest, NoKeysLeaveTheValueAndOneKeyHoldsItsValue) {
    auto* position = make<ZvPositionInterpolator>({});
    // A marker value: it shows whether a fraction writes anything while there are no keys.
    position->value_changed.setValue(SbVec3f(7, 7, 7));
    position->set_fraction.setValue(0.3f);
    EXPECT_EQ(position->value_changed.getValue(), SbVec3f(7, 7, 7));
    position->key.set1Value(0, 0.5f);
    position->keyValue.set1Value(0, SbVec3f(1, 2, 3));
    // Before, at and after the lone key at 0.5 the same value is given, as there is no second key
    // to blend with.
    for (float f : {0.0f, 0.5f, 1.0f}) {
        position->set_fraction.setValue(f);
        EXPECT_EQ(position->value_changed.getValue(), SbVec3f(1, 2, 3));
    }
    position->unref();
}

TEST_F(ZvInterpolatorTest, DisabledInterpolatorIgnoresFractionsUntilEnabled) {
    auto* scalar = make<ZvScalarInterpolator>({0.0f, 1.0f});
    scalar->keyValue.set1Value(0, 0.0f);
    scalar->keyValue.set1Value(1, 10.0f);
    scalar->set_fraction.setValue(0.2f);
    EXPECT_FLOAT_EQ(scalar->value_changed.getValue(), 2.0f);
    scalar->enable(FALSE);
    // Not followed while disabled, but remembered: enabling the node brings 0.6 * 10 = 6 without
    // the fraction being set again.
    scalar->set_fraction.setValue(0.6f);
    EXPECT_FLOAT_EQ(scalar->value_changed.getValue(), 2.0f);
    EXPECT_FALSE(scalar->isEnabled());
    scalar->enable(TRUE);
    EXPECT_FLOAT_EQ(scalar->value_changed.getValue(), 6.0f);
    scalar->unref();
}

TEST_F(ZvInterpolatorTest, RoutesOutOfAnInterpolatorSeeItsValue) {
    auto* scalar = make<ZvScalarInterpolator>({0.0f, 1.0f});
    scalar->keyValue.set1Value(0, 0.0f);
    scalar->keyValue.set1Value(1, 4.0f);
    auto* other = make<ZvScalarInterpolator>({});
    ASSERT_TRUE(ZvRoute::add(&scalar->value_changed, &other->set_fraction, TRUE, FALSE, FALSE));
    // 0.25 of the way from 0 to 4 is 1, which must arrive in the other node's fraction.
    scalar->set_fraction.setValue(0.25f);
    EXPECT_FLOAT_EQ(other->set_fraction.getValue(), 1.0f);
    // The route goes before the nodes at its two ends are released.
    ZvRoute::remove(&scalar->value_changed, &other->set_fraction);
    other->unref();
    scalar->unref();
}

TEST_F(ZvInterpolatorTest, EngineIsRegisteredButCannotBeMadeByName) {
    // The first interpolator registers the engine type.
    make<ZvScalarInterpolator>({})->unref();
    const SoType type = SoType::fromName("ZvInterpEngine");
    ASSERT_FALSE(type.isBad());
    EXPECT_TRUE(type.isDerivedFrom(SoEngine::getClassTypeId()));
    EXPECT_EQ(type.getParent(), SoEngine::getClassTypeId());
    EXPECT_EQ(type.createInstance(), nullptr);
    EXPECT_EQ(ZvInterpEngine::createInstance(), nullptr);
}

TEST_F(ZvInterpolatorTest, CopyKeepsItsOwnEngine) {
    auto* scalar = make<ZvScalarInterpolator>({0.0f, 1.0f});
    scalar->keyValue.set1Value(0, 0.0f);
    scalar->keyValue.set1Value(1, 8.0f);
    auto* copy = static_cast<ZvScalarInterpolator*>(scalar->copy());
    copy->ref();
    // The two nodes get different fractions before either output is read; with a shared engine
    // both would show the value of the last one.
    copy->set_fraction.setValue(0.5f);
    scalar->set_fraction.setValue(0.25f);
    EXPECT_FLOAT_EQ(copy->value_changed.getValue(), 4.0f);
    EXPECT_FLOAT_EQ(scalar->value_changed.getValue(), 2.0f);
    copy->unref();
    scalar->unref();
}

// Fewer values than keys used to read past the list; reads now stop at
// the last value and an empty list writes nothing.
TEST_F(ZvInterpolatorTest, FewerValuesThanKeysStopAtTheLastValue) {
    auto* position = make<ZvPositionInterpolator>({0.0f, 0.5f, 1.0f});
    position->keyValue.set1Value(0, SbVec3f(0, 0, 0));
    position->keyValue.set1Value(1, SbVec3f(2, 0, 0));
    // 0.75 lies between the second and third keys. The third has no value of its own, so both ends
    // of the interval read (2, 0, 0).
    position->set_fraction.setValue(0.75f);
    EXPECT_EQ(position->value_changed.getValue(), SbVec3f(2, 0, 0));
    position->set_fraction.setValue(1.0f);
    EXPECT_EQ(position->value_changed.getValue(), SbVec3f(2, 0, 0));
    position->keyValue.setNum(0);
    position->value_changed.setValue(SbVec3f(5, 5, 5));
    position->set_fraction.setValue(0.25f);
    EXPECT_EQ(position->value_changed.getValue(), SbVec3f(5, 5, 5));
    bool valid = true;
    EXPECT_EQ(validityMessages(position, valid),
              std::vector<std::string>{"different number of keys and key values"});
    position->unref();

    auto* coordinates = make<ZvCoordinateInterpolator>({0.0f, 1.0f});
    for (int i = 0; i < 3; ++i) coordinates->keyValue.set1Value(i, SbVec3f(float(i), 0, 0));
    // One value a key; the second key has only the last value to read.
    coordinates->set_fraction.setValue(0.5f);
    ASSERT_EQ(coordinates->value_changed.getNum(), 1);
    // Three values for two keys come to one per key; halfway between the values at 0 and 1 is 0.5,
    // and the third takes no part.
    EXPECT_EQ(coordinates->value_changed[0], SbVec3f(0.5f, 0, 0));
    coordinates->unref();
}

TEST_F(ZvInterpolatorTest, GroupsOfValuesPerKey) {
    auto* normals = make<ZvNormalInterpolator>({0.0f, 1.0f});
    const SbVec3f values[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, 1}, {0, 0, 1}};
    // Six values for two keys make three per key, so output i blends values[i] with values[i + 3].
    normals->keyValue.setValues(0, 6, values);
    normals->set_fraction.setValue(0.5f);
    ASSERT_EQ(normals->value_changed.getNum(), 3);
    // Opposite normals cancel: the first one stays.
    EXPECT_EQ(normals->value_changed[0], SbVec3f(1, 0, 0));
    // Halfway between the y and z axes is (0, 0.5, 0.5), which normalised has both parts equal to
    // the square root of 0.5.
    const float h = std::sqrt(0.5f);
    EXPECT_NEAR(normals->value_changed[1][1], h, 1e-6f);
    EXPECT_NEAR(normals->value_changed[1][2], h, 1e-6f);
    EXPECT_EQ(normals->value_changed[2], SbVec3f(0, 0, 1));
    normals->unref();

    struct Case {
        const char* name;
        std::vector<float> keys;
        int values;
        // The number of values must be a multiple of the number of keys: 6 for 2 passes, 7 for 2
        // does not. With no keys, no values is accepted and one value is not.
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"six for two", {0.0f, 1.0f}, 6, {}},
        {"seven for two",
         {0.0f, 1.0f},
         7,
         {"number of key values is not a multiple of the number of keys"}},
        {"none", {}, 0, {}},
        {"values without keys",
         {},
         1,
         {"number of key values is not a multiple of the number of keys"}},
        {"decreasing", {1.0f, 0.0f}, 2, {"keys are not non-decreasing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* node = new ZvCoordinateInterpolator;
        node->ref();
        node->key.setValues(0, static_cast<int>(c.keys.size()), c.keys.data());
        for (int i = 0; i < c.values; ++i) node->keyValue.set1Value(i, SbVec3f(0, 0, 0));
        bool valid = false;
        EXPECT_EQ(validityMessages(node, valid), c.messages);
        node->unref();
    }
}

TEST_F(ZvInterpolatorTest, KeyEditsKeepKeyValuesInStep) {
    SbBool answer = FALSE;
    // A key 0.25 between 0 and 0.5 gets the value halfway between A and B.
    auto* position = make<ZvPositionInterpolator>({0.0f, 0.5f});
    position->keyValue.set1Value(0, SbVec3f(0, 0, 0));
    position->keyValue.set1Value(1, SbVec3f(4, 0, 0));
    // Puts the new key in place first, leaving three keys to two values; respond then has to bring
    // the values back in step.
    position->key.insertSpace(1, 1);
    position->key.set1Value(1, 0.25f);
    auto records = respond(position, &position->key, 1, 0, answer);
    EXPECT_TRUE(answer);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field, &position->keyValue);
    EXPECT_EQ(records[0].index, 1);
    EXPECT_EQ(records[0].word, 0);
    ASSERT_EQ(position->keyValue.getNum(), 3);
    EXPECT_EQ(position->keyValue[1], SbVec3f(2, 0, 0));
    // A key after the last copies the last value.
    position->key.set1Value(3, 0.9f);
    respond(position, &position->key, 3, 0, answer);
    ASSERT_EQ(position->keyValue.getNum(), 4);
    EXPECT_EQ(position->keyValue[3], SbVec3f(4, 0, 0));
    // Deleting a key deletes its value.
    position->key.deleteValues(1, 1);
    records = respond(position, &position->key, 1, 1, answer);
    EXPECT_TRUE(answer);
    EXPECT_EQ(position->keyValue.getNum(), 3);
    // Kind 6 gets no companion edit from the node, so the answer is FALSE.
    respond(position, &position->key, 0, 6, answer);
    EXPECT_FALSE(answer);
    position->unref();

    // Equal neighbouring keys used to divide by zero: the middle is taken.
    auto* scalar = make<ZvScalarInterpolator>({0.5f, 0.5f, 0.5f});
    // The keys already count three, so index 1 is the new one and the two values belong to its
    // neighbours: (2 + 6) / 2 = 4.
    scalar->keyValue.set1Value(0, 2.0f);
    scalar->keyValue.set1Value(1, 6.0f);
    respond(scalar, &scalar->key, 1, 0, answer);
    ASSERT_EQ(scalar->keyValue.getNum(), 3);
    EXPECT_FLOAT_EQ(scalar->keyValue[1], 4.0f);
    scalar->unref();

    // A colour key between black and white gets grey.
    auto* color = make<ZvColorInterpolator>({0.0f, 0.5f, 1.0f});
    color->keyValue.set1Value(0, SbColor(0, 0, 0));
    color->keyValue.set1Value(1, SbColor(1, 1, 1));
    respond(color, &color->key, 1, 0, answer);
    ASSERT_EQ(color->keyValue.getNum(), 3);
    EXPECT_EQ(color->keyValue[1], SbColor(0.5f, 0.5f, 0.5f));
    // A value at index 3 of 3 keys appends the key 1.
    color->keyValue.set1Value(3, SbColor(1, 0, 0));
    // This goes the other way: the value was added first and the node supplies the key.
    respond(color, &color->keyValue, 3, 0, answer);
    ASSERT_EQ(color->key.getNum(), 4);
    EXPECT_FLOAT_EQ(color->key[3], 1.0f);
    color->unref();
}

TEST_F(ZvInterpolatorTest, ScalarValueInsertionPlacesItsKeyInProportion) {
    struct Case {
        const char* name;
        std::vector<float> values;  // after the insertion at index 1
        // The new key sits where the new value sits between its neighbours: 3 is a quarter of the
        // way from 2 to 6, giving 0.25. A value outside that span, such as 7, or one without a
        // neighbour on the right gives 0.5.
        float key;
    };
    // Equal neighbours used to divide by zero: the middle is taken.
    const Case cases[] = {
        {"in order", {2.0f, 3.0f, 6.0f}, 0.25f},
        {"out of order", {2.0f, 7.0f, 6.0f}, 0.5f},
        {"equal neighbours", {2.0f, 2.0f, 2.0f}, 0.5f},
        {"no right neighbour", {2.0f, 3.0f}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The keys 0 and 1 stand for the state before the insertion, while the values already
        // include the new one.
        auto* scalar = make<ZvScalarInterpolator>({0.0f, 1.0f});
        scalar->keyValue.setValues(0, static_cast<int>(c.values.size()), c.values.data());
        SbBool answer = FALSE;
        const auto records = respond(scalar, &scalar->keyValue, 1, 0, answer);
        EXPECT_TRUE(answer);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].field, &scalar->key);
        ASSERT_EQ(scalar->key.getNum(), 3);
        // Catches an infinite or undefined key from a zero difference between equal neighbours.
        EXPECT_TRUE(std::isfinite(scalar->key[1]));
        EXPECT_FLOAT_EQ(scalar->key[1], c.key);
        scalar->unref();
    }
}

namespace {

// Reads a world as the programs do and writes it back with its routes.
std::string readAndWriteWorld(const std::string& text, SoNode** root) {
    ZvFileContext context;
    SoInput in;
    in.setBuffer(text.data(), text.size());
    ZvNode* node = ZvDB::read(&in, &context);
    *root = node;
    if (node == nullptr) return "";
    // This reference is left to the caller, who must unref the root.
    node->ref();
    // The cast relies on the text having several top nodes, which are read into a ZvGroup. Writing
    // its children alone keeps that wrapper out of the output, so the text can be read and written
    // again unchanged.
    static_cast<ZvGroup*>(node)->setWritingChildrenOnly(TRUE);
    const std::string out = writeToText(
        [&](SoOutput& output) {
            ZvWriteAction action(&context, &output);
            action.apply(node);
        },
        false);
    return out;
}

}  // namespace

TEST_F(ZvInterpolatorTest, AnimatedTextWorldWritesBackWhole) {
    const std::string world =
        "#VRML V2.0 utf8\n"
        "DEF Clock TimeSensor { cycleInterval 4 loop TRUE }\n"
        "DEF Path PositionInterpolator { key [ 0 1 ] keyValue [ 0 0 0, 1 2 3 ] }\n"
        "DEF Glow ColorInterpolator { key [ 0 1 ] keyValue [ 0 0 0, 1 1 1 ] }\n"
        "DEF Mover Transform { children [\n"
        "  Shape { appearance Appearance { material DEF M Material {} }\n"
        "    geometry Text { string [ \"Hi\" \"there\" ] length [ 3 ]\n"
        "      fontStyle FontStyle { family \"SANS\" justify [ \"MIDDLE\" \"BEGIN\" ] size 2 } } "
        "}\n"
        "  DEF Touch TouchSensor {} ] }\n"
        "ROUTE Clock.fraction_changed TO Path.set_fraction\n"
        "ROUTE Path.value_changed TO Mover.set_translation\n"
        "ROUTE Clock.fraction_changed TO Glow.set_fraction\n"
        "ROUTE Glow.value_changed TO M.set_diffuseColor\n";
    SoNode* first = nullptr;
    const std::string written = readAndWriteWorld(world, &first);
    ASSERT_NE(first, nullptr);
    for (const char* part : {"ROUTE Clock.fraction_changed TO Path.set_fraction",
                             "ROUTE Path.value_changed TO Mover.set_translation",
                             "ROUTE Glow.value_changed TO M.", "family\t\"SANS\"", "TouchSensor"})
        EXPECT_NE(written.find(part), std::string::npos) << part << "\n" << written;
    // A tab separates a field name from its value in the output, as in the family line above, so
    // this checks that no value_changed is written as a field. The routes name it too but follow
    // it with a space.
    EXPECT_EQ(written.find("value_changed\t"), std::string::npos) << written;
    SoNode* second = nullptr;
    // Compared with the first output, not with world, because spacing and layout may change on the
    // first write.
    EXPECT_EQ(readAndWriteWorld(written, &second), written);
    ASSERT_NE(second, nullptr);
    first->unref();
    second->unref();
}
