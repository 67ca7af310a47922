/*
 * Checks sensor nodes at three levels: the validity rule on a time sensor's cycle interval, the
 * defaults and access kinds set when a sensor is constructed, and a read and write round trip. The
 * tests share no nodes: they hold the sensors they create between ref() and unref(), or let the
 * reader fill a node list. Class registration comes from VrmlTest, whose suite set-up has to run
 * before the first sensor is created.
 */
#include <scenecore/SoFieldData.h>
#include <scenecore/SoInput.h>
#include <scenecore/ZvCylinderSensor.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvPlaneSensor.h>
#include <scenecore/ZvProximitySensor.h>
#include <scenecore/ZvSphereSensor.h>
#include <scenecore/ZvTimeSensor.h>
#include <scenecore/ZvTouchSensor.h>
#include <scenecore/ZvVisibilitySensor.h>

#include "../geometry/GeometryTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

class ZvSensorTest : public VrmlTest {};

TEST_F(ZvSensorTest, CycleIntervalMustBePositive) {
    struct Case {
        const char* name;
        SbTime interval;
        bool valid;
    };
    // Zero itself is refused, while a single microsecond, given in the SbTime(seconds,
    // microseconds) form, already passes.
    const Case cases[] = {
        {"zero", SbTime::zero(), false},
        {"negative", SbTime(-1.0), false},
        {"one microsecond", SbTime(0L, 1L), true},
        {"default", SbTime(1.0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* sensor = new ZvTimeSensor;
        sensor->ref();
        sensor->cycleInterval.setValue(c.interval);
        bool valid = false;
        const std::vector<std::string> messages = validityMessages(sensor, valid);
        EXPECT_EQ(valid, c.valid);
        EXPECT_EQ(messages, c.valid ? std::vector<std::string>{}
                                    : std::vector<std::string>{"cycleInterval is not positive"});
        sensor->unref();
    }
}

TEST_F(ZvSensorTest, SensorsAreAccessoriesWithTheirDefaultsAndAccess) {
    auto* plane = new ZvPlaneSensor;
    plane->ref();
    // In VRML97 a maximum below the minimum switches clamping off, so -1 -1 against 0 0 leaves the
    // default plane sensor unbounded; the cylinder sensor's maxAngle of -1 below plays the same
    // part.
    EXPECT_EQ(plane->maxPosition.getValue(), SbVec2f(-1.0f, -1.0f));
    EXPECT_EQ(plane->minPosition.getValue(), SbVec2f(0.0f, 0.0f));
    EXPECT_EQ(plane->getFieldAccess(&plane->enabled), ZvNode::EXPOSED_FIELD);
    EXPECT_EQ(plane->getFieldAccess(&plane->isActive), ZvNode::EVENT_OUT);
    EXPECT_EQ(plane->getFieldAccess(&plane->translation_changed), ZvNode::EVENT_OUT);
    EXPECT_FALSE(plane->isTangible());
    EXPECT_TRUE(plane->isAccessory());
    plane->unref();

    auto* touch = new ZvTouchSensor;
    touch->ref();
    EXPECT_EQ(touch->hitNormal_changed.getValue(), SbVec3f(0.0f, 0.0f, 1.0f));
    touch->unref();
    auto* cylinder = new ZvCylinderSensor;
    cylinder->ref();
    EXPECT_FLOAT_EQ(cylinder->maxAngle.getValue(), -1.0f);
    EXPECT_EQ(cylinder->getFieldAccess(&cylinder->diskAngle), ZvNode::EXPOSED_FIELD);
    cylinder->unref();

    // A visibility sensor has the box sensor's fields and the sensor's.
    auto* visibility = new ZvVisibilitySensor;
    visibility->ref();
    std::vector<std::string> names;
    const SoFieldData* data = visibility->getFieldData();
    for (int i = 0; i < data->getNumFields(); ++i)
        names.push_back(data->getFieldName(i).getString());
    // The order counts too, not just the set of names. The outer parentheses keep the commas of
    // the list from splitting the macro's arguments.
    EXPECT_EQ(names, (std::vector<std::string>{"enabled", "isActive", "center", "size", "enterTime",
                                               "exitTime"}));
    EXPECT_EQ(visibility->getFieldAccess(&visibility->exitTime), ZvNode::EVENT_OUT);
    visibility->unref();
}

TEST_F(ZvSensorTest, SensorsReadAndWriteBack) {
    ZvFileContext context;
    SoInput in;
    const char* text =
        "#VRML V2.0 utf8\n"
        "Group { children [ TimeSensor { cycleInterval 5 loop TRUE }\n"
        "  ProximitySensor { size 1 2 3 } SphereSensor { autoOffset FALSE } ] }\n";
    in.setBuffer(text, std::strlen(text));
    SoNodeList nodes;
    ASSERT_TRUE(ZvDB::readAll(&in, &context, nodes));
    ASSERT_EQ(nodes.getLength(), 1);
    const std::string out = written(nodes[0]);
    // The writer puts a tab between name and value where the input had a space, so the searches
    // have to use the written form.
    EXPECT_NE(out.find("cycleInterval\t5"), std::string::npos) << out;
    EXPECT_NE(out.find("loop\tTRUE"), std::string::npos) << out;
    EXPECT_NE(out.find("size\t1 2 3"), std::string::npos) << out;
    EXPECT_NE(out.find("autoOffset\tFALSE"), std::string::npos) << out;
}
