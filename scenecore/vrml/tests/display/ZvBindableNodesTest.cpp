// Background, Fog, NavigationInfo, Viewpoint and the lights: their checks,
// the Background's merged colour bands and what they send to GL.
#include "DisplayTestSupport.h"

#include <scenecore/SoGLLightIdElement.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvDirectionalLight.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvFog.h>
#include <scenecore/ZvNavigationInfo.h>
#include <scenecore/ZvSpotLight.h>
#include <scenecore/ZvViewpoint.h>

#include <RenderTestSupport.h>

#include <cmath>
#include <functional>

namespace {

// The horizon in Background terms, a quarter turn from either pole. The merged bands run from
// -kHalfPi straight down to kHalfPi straight up, while the fields count sky angles from the top
// and ground angles from the bottom.
constexpr float kHalfPi = 1.5707963267948966f;

// Lets a test call a node's render methods directly with a live action: an FnNode runs the test's
// callable in the middle of a traversal, and gl keeps the lines that reached GL. The node under
// test need not be in the scene, so its matrix can be handed to it as an argument.
class ZvBindableNodesTest : public DisplayTest {
protected:
    // This static function hides the base's, so the base set-up runs only through the explicit
    // call. It goes first, ahead of the registration of the FnNode type that the tests below
    // create.
    static void SetUpTestSuite() {
        DisplayTest::SetUpTestSuite();
        FnNode::initClass();
    }

    // The node of VRML97 text, read without the reader's own checks (it
    // refuses invalid nodes), referenced.
    static SoNode* readUnchecked(const std::string& text) {
        ZvFileContext context;
        SoInput in;
        in.setBuffer(text.data(), text.size());
        int error = 0;
        SoNode* node = ZvDB::readNode(&in, TRUE, error, FALSE);
        // A failed read answers null without touching it, so the caller has to test the result.
        // Otherwise the caller owns one reference and must give it back with unref.
        if (node != nullptr) node->ref();
        return node;
    }

    // Runs `fn` inside a render traversal of a recording context and
    // answers the lines it sent.
    std::vector<std::string> recordDuring(const std::function<void(SoGLRenderAction*)>& fn) {
        auto* root = new SoSeparator;
        root->ref();
        root->addChild(new FnNode(fn));
        SoGLRenderAction action(SbViewportRegion(64, 64));
        // Drops what was recorded before the traversal, so the answer holds this frame only. The
        // action's own lines are still among them, which is why callers filter by prefix.
        gl.take();
        action.apply(root);
        root->unref();
        return gl.take();
    }

    // Keeps the recorded order. A call to rfind with position 0 can match only at the start of a
    // line, so "glLight" finds glLightf and glLightfv but not "glEnable(GL_LIGHT0)".
    static std::vector<std::string> matching(const std::vector<std::string>& lines,
                                             const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0) found.push_back(l);
        return found;
    }

    Recording gl;
};

// Asks isValid of one node per row. An invalid node has to leave exactly one message and name
// itself as the only bad node; a valid one leaves no message.
TEST_F(ZvBindableNodesTest, ValidityOfTheBindablesLightsAndLOD) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;  // null: valid
    };
    // The rows pin the limits. Viewer types are case sensitive, and a known type after an unknown
    // one is enough. Ranges must strictly increase, so 10 10 is refused. A right angle is
    // 1.570796: a cut-off of 1.5709 exceeds it by about 0.0001 and passes, 1.5710 exceeds it by
    // about 0.0002 and fails. A sky of n colours needs n - 1 angles, so two colours without an
    // angle disagree.
    const Case cases[] = {
        {"viewer type in lower case", "NavigationInfo { type [\"fly\"] }",
         "invalid viewer type: fly"},
        {"no viewer type", "NavigationInfo { type [] }", "no viewer type specified"},
        {"unknown type before a known one", "NavigationInfo { type [\"SPIN\" \"EXAMINE\"] }",
         nullptr},
        {"equal ranges", "LOD { range [10 10] }", "range values are not increasing"},
        {"increasing ranges", "LOD { range [10 20] }", nullptr},
        {"cut-off past a right angle", "SpotLight { cutOffAngle 2.0 }",
         "illegal cutOffAngle value"},
        {"cut-off within the tolerance", "SpotLight { cutOffAngle 1.5709 }", nullptr},
        {"cut-off just past the tolerance", "SpotLight { cutOffAngle 1.5710 }",
         "illegal cutOffAngle value"},
        {"zero beam width", "SpotLight { beamWidth 0 }", "illegal beamWidth value"},
        {"negative radius", "PointLight { radius -1 }", "negative radius value"},
        {"negative attenuation", "PointLight { attenuation 1 -1 0 }",
         "negative attenuation values"},
        {"sky angles going down",
         "Background { skyColor [0 0 0, 1 1 1, 0 0 1] skyAngle [0.5 0.4] }",
         "skyAngle values are not increasing"},
        {"sky angles and colours disagree", "Background { skyColor [0 0 0, 1 1 1] }",
         "numbers of skyAngle and skyColor values do not agree"},
        {"ground angles going down",
         "Background { groundColor [0 0 0, 1 1 1, 0 0 1] groundAngle [0.5 0.4] }",
         "groundAngle values are not increasing"},
        {"unknown fog type", "Fog { fogType \"FOGGY\" visibilityRange 5 }",
         "invalid fogType: FOGGY"},
        {"exponential fog", "Fog { fogType \"EXPONENTIAL\" visibilityRange 5 }", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoNode* node = readUnchecked(c.text);
        ASSERT_NE(node, nullptr);
        SoNodeList bad;
        SbStringList messages;
        const SbBool valid = static_cast<ZvNode*>(node)->isValid(bad, messages);
        if (c.message == nullptr) {
            EXPECT_TRUE(valid);
            // The streamed text is evaluated only when the check fails, which is just when
            // messages[0] exists.
            EXPECT_EQ(messages.getLength(), 0) << messages[0]->getString();
        } else {
            EXPECT_FALSE(valid);
            // An ASSERT rather than an EXPECT, because the next line indexes the list; the same
            // holds for bad below.
            ASSERT_EQ(messages.getLength(), 1);
            EXPECT_STREQ(messages[0]->getString(), c.message);
            ASSERT_EQ(bad.getLength(), 1);
            EXPECT_EQ(bad[0], node);
        }
        // The list holds plain pointers to strings, so they are deleted one by one before it goes
        // out of scope.
        for (int i = 0; i < messages.getLength(); ++i) delete messages[i];
        node->unref();
    }
}

TEST_F(ZvBindableNodesTest, NavigationInfoAndViewpointDefaults) {
    auto* info = new ZvNavigationInfo;
    info->ref();
    EXPECT_EQ(info->getViewerType(), ZvNavigationInfo::WALK);
    // A new node writes none of its fields; the same list set explicitly is written.
    EXPECT_EQ(written(info).find("type"), std::string::npos);
    // Replacing the first entry is enough to turn WALK into FLY, as the viewer type is worked out
    // from the list when asked. The edit also makes the field count as set, so it now appears in
    // the written text.
    info->type.set1Value(0, "FLY");
    EXPECT_EQ(info->getViewerType(), ZvNavigationInfo::FLY);
    EXPECT_NE(written(info).find("type"), std::string::npos);
    EXPECT_FALSE(info->isTangible());
    info->unref();

    auto* viewpoint = new ZvViewpoint;
    viewpoint->ref();
    EXPECT_EQ(viewpoint->position.getValue(), SbVec3f(0, 0, 10));
    // The expected default is a quarter of pi, 1.570796 / 2 = 0.785398.
    EXPECT_NEAR(viewpoint->fieldOfView.getValue(), kHalfPi / 2.0f, 1e-6f);
    EXPECT_TRUE(viewpoint->isTangible());
    EXPECT_EQ(viewpoint->getFieldAccess(&viewpoint->bindTime), ZvNode::EVENT_OUT);
    viewpoint->unref();
}

// One entry of the merged Background: a colour and its angle from the horizon, negative below it
// and positive above.
struct Band {
    float angle;
    SbColor color;
};

// Copies the node's arrays into values the test can keep. The angles may come back null, as a
// background of one colour needs none; 0 then stands in for them.
std::vector<Band> bandsOf(ZvBackground* background) {
    const float* angles = nullptr;
    const SbColor* colors = nullptr;
    const int n = background->getAnglesAndColors(angles, colors);
    std::vector<Band> bands;
    for (int i = 0; i < n; ++i) bands.push_back({angles != nullptr ? angles[i] : 0.0f, colors[i]});
    return bands;
}

// Fills the four colour and angle fields from a row and compares the merged list. A sky angle a
// ends up at kHalfPi - a and a ground angle a at a - kHalfPi, so both halves share one scale.
TEST_F(ZvBindableNodesTest, BackgroundMergesSkyAndGroundIntoBands) {
    const SbColor c0(0, 0, 1), c1(1, 0, 0), g0(0, 1, 0), g1(1, 1, 0), g2(0, 1, 1);
    const SbColor black(0, 0, 0);
    struct Case {
        const char* name;
        std::vector<SbColor> sky;
        std::vector<float> skyAngles;
        std::vector<SbColor> ground;
        std::vector<float> groundAngles;
        // Listed from the bottom up, so the sky colours appear in reverse. Two entries at one
        // angle make a hard edge: a last ground angle of 0.5 gives 0.5 - 1.5708 = -1.0708 twice,
        // first with the ground's last colour and then with the sky's.
        std::vector<Band> bands;
    };
    // The first and last sky rows differ in the horizon. The angle 1.5708 lands on it, and the
    // entry there takes the mean of both colours, (0.5, 0, 0.5). The angle 1.2 lands at 0.3708 and
    // gets no extra entry. The angle 0.3 lands at 1.2708, far enough away for the horizon to get
    // an entry of its own in the lower colour.
    const Case cases[] = {
        {"sky blue alone", {c0}, {}, {}, {}, {{0, c0}}},
        {"two sky colours to the horizon",
         {c0, c1},
         {1.5708f},
         {},
         {},
         {{-kHalfPi, c1}, {0, (c0 + c1) / 2}, {kHalfPi, c0}}},
        {"two sky colours above the horizon",
         {c0, c1},
         {1.2f},
         {},
         {},
         {{-kHalfPi, c1}, {kHalfPi - 1.2f, c1}, {kHalfPi, c0}}},
        {"a horizon entry far from every band",
         {c0, c1},
         {0.3f},
         {},
         {},
         {{-kHalfPi, c1}, {0, c1}, {kHalfPi - 0.3f, c1}, {kHalfPi, c0}}},
        {"two ground colours and no sky",
         {},
         {},
         {g0, g1},
         {0.5f},
         {{-kHalfPi, g0}, {0.5f - kHalfPi, g1}, {0.5f - kHalfPi, black}, {kHalfPi, black}}},
        // Without sky colours the sky is black, however many ground colours.
        {"three ground colours and no sky",
         {},
         {},
         {g0, g1, g2},
         {0.3f, 0.6f},
         {{-kHalfPi, g0},
          {0.3f - kHalfPi, g1},
          {0.6f - kHalfPi, g2},
          {0.6f - kHalfPi, black},
          {kHalfPi, black}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* background = new ZvBackground;
        background->ref();
        // A new node already has one sky colour. It has to go first, because the loops below
        // append at getNum() and would leave it in front of the row's colours; the rows without
        // sky need the list empty.
        background->skyColor.setNum(0);
        for (const SbColor& s : c.sky)
            background->skyColor.set1Value(background->skyColor.getNum(), s);
        for (float a : c.skyAngles)
            background->skyAngle.set1Value(background->skyAngle.getNum(), a);
        for (const SbColor& g : c.ground)
            background->groundColor.set1Value(background->groundColor.getNum(), g);
        for (float a : c.groundAngles)
            background->groundAngle.set1Value(background->groundAngle.getNum(), a);
        const std::vector<Band> bands = bandsOf(background);
        ASSERT_EQ(bands.size(), c.bands.size());
        for (size_t i = 0; i < bands.size(); ++i) {
            SCOPED_TRACE(i);
            // A single colour fills the whole sphere, so its angle carries no meaning and is left
            // unchecked.
            if (c.bands.size() > 1) {
                EXPECT_NEAR(bands[i].angle, c.bands[i].angle, 1e-4f);
            }
            EXPECT_TRUE(bands[i].color.equals(c.bands[i].color, 1e-5f));
        }
        background->unref();
    }
}

// Walks the rule that n sky colours go with n - 1 angles through three edits. Each step edits a
// field, then describes the edit by hand to respondToFieldChange, which has to mend the other
// field. The counts of colours and angles go from 2 and 1 to 3 and 2, then back to 2 and 1.
TEST_F(ZvBindableNodesTest, BackgroundKeepsAnglesAndColoursInStep) {
    auto* background = new ZvBackground;
    background->ref();
    // Receives a record for a field the node changed in response, such as skyAngle in the first
    // step. The records are released with freeChangeList after each step, before the list is used
    // again.
    SbPList changes;
    // A second sky colour inserted into a one-colour sky brings the angle pi.
    background->skyColor.set1Value(1, SbColor(1, 0, 0));
    ZvNode::ZvNodeChangeData colourInserted{&background->skyColor, 1, 0};
    EXPECT_TRUE(background->respondToFieldChange(&colourInserted, changes, TRUE));
    ASSERT_EQ(background->skyAngle.getNum(), 1);
    EXPECT_NEAR(background->skyAngle[0], 3.14159265f, 1e-5f);
    ASSERT_EQ(changes.getLength(), 1);
    EXPECT_EQ(static_cast<ZvNode::ZvNodeChangeData*>(changes[0])->field, &background->skyAngle);
    ZvNode::freeChangeList(changes);

    // A sky angle past the end copies the last colour.
    background->skyAngle.set1Value(1, 3.0f);
    ZvNode::ZvNodeChangeData angleInserted{&background->skyAngle, 1, 0};
    EXPECT_TRUE(background->respondToFieldChange(&angleInserted, changes, TRUE));
    ASSERT_EQ(background->skyColor.getNum(), 3);
    EXPECT_EQ(background->skyColor[2], SbColor(1, 0, 0));
    ZvNode::freeChangeList(changes);

    // Deleting the first colour takes the first angle with it.
    background->skyColor.deleteValues(0, 1);
    ZvNode::ZvNodeChangeData colourDeleted{&background->skyColor, 0, 1};
    EXPECT_TRUE(background->respondToFieldChange(&colourDeleted, changes, TRUE));
    EXPECT_EQ(background->skyAngle.getNum(), 1);
    ZvNode::freeChangeList(changes);
    background->unref();
}

TEST_F(ZvBindableNodesTest, BackgroundDrawsASphereAroundTheEye) {
    auto* background = new ZvBackground;
    background->ref();
    // The temporary vector lives until the end of this statement, so its data is valid for the
    // length of the call.
    background->skyColor.setValues(0, 2, std::vector<SbColor>{{0, 0, 1}, {1, 0, 0}}.data());
    background->skyAngle.setValue(1.2f);
    // Calls globalRender under the given camera and answers the lines sent. The camera stands
    // before the FnNode so that its view is already in the state when the Background draws. The
    // root holds the only reference the test creates, so the camera must not be used after the
    // call, and each call needs a new one.
    auto drawnUnder = [&](SoCamera* camera) {
        auto* root = new SoSeparator;
        root->ref();
        root->addChild(camera);
        root->addChild(new FnNode([&](SoGLRenderAction* action) {
            background->globalRender(action, SbMatrix::identity());
        }));
        SoGLRenderAction action(SbViewportRegion(64, 64));
        gl.take();
        action.apply(root);
        root->unref();
        return gl.take();
    };
    // Far from the origin the sphere grows with the distance.
    auto* far = new SoPerspectiveCamera;
    far->position.setValue(0, 0, 5000);
    const std::vector<std::string> sphere = drawnUnder(far);
    // A sky angle of 1.2 gives three band entries, at -1.5708, 0.3708 and 1.5708, and so two
    // strips between them. The sphere is moved to the eye at z = 5000 and scaled by the same 5000.
    EXPECT_EQ(matching(sphere, "glBegin(GL_TRIANGLE_STRIP)").size(), 2u);
    EXPECT_EQ(matching(sphere, "glTranslatef(-0, -0, 5000)").size(), 1u);
    EXPECT_EQ(matching(sphere, "glScalef(5000, 5000, 5000)").size(), 1u);
    EXPECT_EQ(matching(sphere, "glPopAttrib()").size(), 1u);

    // An orthographic view gets a clear only.
    const std::vector<std::string> ortho = drawnUnder(new SoOrthographicCamera);
    EXPECT_TRUE(matching(ortho, "glBegin(").empty());
    EXPECT_EQ(matching(ortho, "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)").size(), 1u);
    background->unref();
}

// The fog is called with a matrix that scales by 2, so its range has to be doubled before it goes
// to GL, which measures fog in eye units.
TEST_F(ZvBindableNodesTest, FogRangeFollowsTheScaleOfItsTransform) {
    struct Case {
        const char* name;
        const char* type;
        float range;
        std::vector<std::string> expected;
    };
    // Linear: a range of 10 becomes 20, the end distance. Exponential: 8 becomes 16, and the
    // density 0.25 equals 4 / 16. A zero range or an unknown type sends no fog parameter and turns
    // fog off instead.
    const Case cases[] = {
        {"linear under scale 2",
         "LINEAR",
         10.0f,
         {"glFogi(GL_FOG_MODE, GL_LINEAR)", "glFogf(GL_FOG_START, 0)", "glFogf(GL_FOG_END, 20)"}},
        {"exponential under scale 2",
         "EXPONENTIAL",
         8.0f,
         {"glFogi(GL_FOG_MODE, GL_EXP)", "glFogf(GL_FOG_DENSITY, 0.25)"}},
        {"no range", "LINEAR", 0.0f, {}},
        {"unknown type", "FOGGY", 5.0f, {}},
    };
    SbMatrix scale;
    scale.setScale(2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* fog = new ZvFog;
        fog->ref();
        fog->fogType.setValue(c.type);
        fog->visibilityRange.setValue(c.range);
        const std::vector<std::string> lines =
            recordDuring([&](SoGLRenderAction* action) { fog->globalRender(action, scale); });
        std::vector<std::string> sent = matching(lines, "glFog");
        if (c.expected.empty()) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(matching(lines, "glDisable(GL_FOG)").size(), 1u);
        } else {
            // Guards the erase below, which needs at least one element. With the colour gone, the
            // rest must match in content and order.
            ASSERT_GE(sent.size(), 1u);
            sent.erase(sent.begin());  // the colour
            EXPECT_EQ(sent, c.expected);
        }
        fog->unref();
    }
}

// Intensity 0.5 times the colour (1, 0, 0) gives the diffuse and specular 0.5 0 0. The position is
// the negated direction with w = 0, because GL wants a vector towards a light at infinity.
// Exponent 0 and cut-off 180 switch off any spot effect that an earlier user of the same light id
// left behind.
TEST_F(ZvBindableNodesTest, DirectionalLightSendsItsColoursAndDirection) {
    auto* light = new ZvDirectionalLight;
    light->ref();
    light->intensity.setValue(0.5f);
    light->color.setValue(1, 0, 0);
    light->direction.setValue(1, 2, 3);
    auto render = [&] {
        return recordDuring([&](SoGLRenderAction* action) { light->GLRender(action); });
    };
    const std::vector<std::string> lines = render();
    EXPECT_EQ(matching(lines, "glLight"),
              (std::vector<std::string>{"glLightfv(GL_LIGHT0, GL_AMBIENT, 0 0 0 1)",
                                        "glLightfv(GL_LIGHT0, GL_DIFFUSE, 0.5 0 0 1)",
                                        "glLightfv(GL_LIGHT0, GL_SPECULAR, 0.5 0 0 1)",
                                        "glLightfv(GL_LIGHT0, GL_POSITION, -1 -2 -3 0)",
                                        "glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 0)",
                                        "glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180)"}));
    light->on.setValue(FALSE);
    const std::vector<std::string> off = render();
    EXPECT_TRUE(matching(off, "glLight").empty());
    // The prefix has no closing bracket, so it covers each light number, and GL_LIGHTING too.
    EXPECT_TRUE(matching(off, "glEnable(GL_LIGHT").empty());
    light->unref();
}

TEST_F(ZvBindableNodesTest, SpotExponentComesFromTheBeamWidth) {
    struct Case {
        const char* name;
        float width;
        float exponent;
    };
    // The rows agree with 0.5 * ln(0.5) / ln(cos(width)), capped at 128, the largest exponent GL
    // takes. For pi / 3 the cosine is 0.5 and the result 0.5; for 0.01 the quotient is about 6931
    // and is capped. At zero width the divisor is ln(1) = 0, and at a right angle the cosine is
    // about zero, so these two ends need the check for a finite result.
    const Case cases[] = {
        {"a third of pi", static_cast<float>(M_PI / 3.0), 0.5f},
        {"narrow beams are capped", 0.01f, 128.0f},
        {"a zero width is the narrowest beam", 0.0f, 128.0f},
        {"a right angle spreads evenly", kHalfPi, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float exponent = ZvSpotLight::spotExponent(c.width);
        EXPECT_TRUE(std::isfinite(exponent));
        EXPECT_NEAR(exponent, c.exponent, 1e-4f);
    }

    // Sent: the exponent, the cut-off clamped to 90 degrees, the direction
    // and the location through the light's matrix.
    auto* spot = new ZvSpotLight;
    spot->ref();
    // Width 0 and cut-off 2.0 are values that isValid refuses, yet rendering still has to turn
    // them into numbers GL accepts.
    spot->beamWidth.setValue(0.0f);
    spot->cutOffAngle.setValue(2.0f);
    spot->location.setValue(1, 0, 0);
    spot->attenuation.setValue(0, 0, 0);
    SbMatrix move;
    move.setTranslate(SbVec3f(0, 5, 0));
    const std::vector<std::string> lines =
        recordDuring([&](SoGLRenderAction* action) { spot->globalRender(action, move); });
    // The location (1, 0, 0) moved by (0, 5, 0) is sent as 1 5 0 1, with w = 1 for a light at a
    // place. The cut-off of 2 radians, about 115 degrees, becomes 90. Attenuation 0 0 0 would
    // divide by zero, so its constant part is sent as 1. The translation leaves the direction
    // alone.
    for (const char* line :
         {"glLightfv(GL_LIGHT0, GL_POSITION, 1 5 0 1)",
          "glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1)",
          "glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0)",
          "glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, 0 0 -1)",
          "glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 128)", "glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 90)"})
        EXPECT_EQ(matching(lines, line).size(), 1u) << line;
    spot->unref();
}

TEST_F(ZvBindableNodesTest, ALightWithNoIdLeftSendsNothing) {
    // Answers the query for the number of lights with 8, set before the traversal asks for the
    // maximum.
    gl.recorder.setValue(GL_MAX_LIGHTS, {8});
    auto* lights = new ZvPointLight;
    lights->ref();
    std::vector<int> answers;
    const std::vector<std::string> lines = recordDuring([&](SoGLRenderAction* action) {
        // Two ids left for three lights.
        const int32_t max = SoGLLightIdElement::getMaxGLSources();
        for (int32_t i = 0; i < max - 2; ++i) SoGLLightIdElement::increment(action->getState());
        // Drops the lines sent so far in this traversal, so the counts below start with the first
        // of the three lights.
        gl.take();
        for (int i = 0; i < 3; ++i)
            answers.push_back(lights->sendLightToGL(action, SbMatrix::identity()));
    });
    // Proves that the callable ran, and guards the indexing that follows. A negative answer means
    // that no id was left.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_GE(answers[0], 0);
    EXPECT_GE(answers[1], 0);
    EXPECT_LT(answers[2], 0);
    // Two positions sent, one per light that got an id; nothing enabled past them.
    size_t positions = 0;
    for (const std::string& l : lines)
        if (l.find("GL_POSITION") != std::string::npos) ++positions;
    EXPECT_EQ(positions, 2u);
    EXPECT_EQ(matching(lines, "glEnable(GL_LIGHT").size(), 2u);
    lights->unref();
}

}  // namespace
