/*
 * Checks the Sound node in two ways: the messages its validity test reports, and what it holds
 * once read from text. The validity tests change a fresh node, call isValid with a node list and a
 * string list, and compare the messages with the expected ones. The strings belong to the caller,
 * so they are deleted after use. The reading test checks field values, the clip's place below the
 * Sound, and the access kind of several fields.
 */
#include <scenecore/SbPList.h>
#include <scenecore/SoInput.h>
#include <scenecore/ZvAudioClip.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvSound.h>

#include <ToolkitTestSupport.h>
#include <VrmlTestSupport.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

class ZvSoundTest : public VrmlTest {};

TEST_F(ZvSoundTest, ValidityReportsEachRangeOnce) {
    const std::string intensity = "intensity value is out of the range 0 to 1";
    const std::string priority = "priority value is out of the range 0 to 1";
    const std::string negative = "min or max back or front value is negative";
    struct Case {
        const char* name;
        std::function<void(ZvSound*)> change;
        std::vector<std::string> messages;
    } cases[] = {
        {"defaults", [](ZvSound*) {}, {}},
        {"limits",
         [](ZvSound* s) {
             // Both ends of the 0 to 1 range and a distance of exactly 0 are allowed, so no
             // message is expected.
             s->intensity = 0.0f;
             s->priority = 1.0f;
             s->minBack = 0.0f;
         },
         {}},
        {"intensity and priority",
         [](ZvSound* s) {
             // 1.5 lies above the range and -0.1 below it, so each field brings its own message,
             // intensity before priority.
             s->intensity = 1.5f;
             s->priority = -0.1f;
         },
         {intensity, priority}},
        {"intensity not a number", [](ZvSound* s) { s->intensity = std::nanf(""); }, {intensity}},
        {"two negative distances",
         [](ZvSound* s) {
             // Two distances are wrong here but one shared message is expected, not one per field.
             s->minBack = -1.0f;
             s->maxFront = -1.0f;
         },
         {negative}},
        {"last distance not a number", [](ZvSound* s) { s->maxFront = std::nanf(""); }, {negative}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* sound = new ZvSound;
        sound->ref();
        c.change(sound);
        SoNodeList bad;
        SbStringList messages;
        EXPECT_EQ(sound->isValid(bad, messages) != FALSE, c.messages.empty());
        std::vector<std::string> got;
        for (int i = 0; i < messages.getLength(); ++i) {
            got.push_back(messages[i]->getString());
            // The text is copied into got first, because the delete ends the string's life.
            delete messages[i];
            // bad runs parallel to messages: entry i names the node that message i is about.
            EXPECT_EQ(bad[i], sound);
        }
        EXPECT_EQ(got, c.messages);
        sound->unref();
    }
}

TEST_F(ZvSoundTest, ASourceOfAnotherTypeIsInvalid) {
    auto* sound = new ZvSound;
    sound->ref();
    sound->source = new ZvAudioClip;
    SoNodeList bad;
    SbStringList messages;
    EXPECT_TRUE(sound->isValid(bad, messages));
    EXPECT_EQ(messages.getLength(), 0);

    // messages is still empty after the first call, so the count of 1 below comes from this call
    // alone.
    sound->source = new TestLeaf;
    EXPECT_FALSE(sound->isValid(bad, messages));
    EXPECT_EQ(messages.getLength(), 1);
    for (int i = 0; i < messages.getLength(); ++i) delete messages[i];
    sound->unref();
}

TEST_F(ZvSoundTest, ReadsWithItsClipAndAccessKinds) {
    const std::string text =
        "#VRML V2.0 utf8\n"
        "DEF S Sound {\n"
        "  source AudioClip { description \"bell\" loop TRUE pitch 2 }\n"
        "  intensity 0.5 spatialize FALSE\n"
        "}\n";
    ErrorCapture errors;
    SoInput in;
    in.setBuffer(text.data(), text.size());
    ZvFileContext context;
    SoNodeList list;
    ASSERT_EQ(ZvDB::readAll(&in, &context, list), 1);
    EXPECT_TRUE(errors.messages.empty());
    ASSERT_EQ(list.getLength(), 1);
    ASSERT_TRUE(list[0]->isOfType(ZvSound::getClassTypeId()));
    auto* sound = static_cast<ZvSound*>(list[0]);
    EXPECT_FLOAT_EQ(sound->intensity.getValue(), 0.5f);
    EXPECT_FALSE(sound->spatialize.getValue());
    auto* clip = static_cast<ZvAudioClip*>(sound->source.getValue());
    // The cast above does not check the type; it relies on the text naming an AudioClip. A null
    // field stops the test here.
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->loop.getValue());
    EXPECT_FLOAT_EQ(clip->pitch.getValue(), 2.0f);
    EXPECT_EQ(childrenOf(sound), std::vector<SoNode*>{clip}) << "the clip is the Sound's child";

    EXPECT_EQ(sound->getFieldAccess(&sound->spatialize), ZvNode::FIELD);
    EXPECT_EQ(sound->getFieldAccess(&sound->source), ZvNode::EXPOSED_FIELD);
    EXPECT_EQ(clip->getFieldAccess(&clip->url), ZvNode::EXPOSED_FIELD);
    EXPECT_EQ(clip->getFieldAccess(&clip->isActive), ZvNode::EVENT_OUT);
    EXPECT_EQ(clip->getFieldAccess(&clip->duration_changed), ZvNode::EVENT_OUT);
}
