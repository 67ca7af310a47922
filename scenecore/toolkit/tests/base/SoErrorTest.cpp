/*
 * Checks how errors are worded, which handler receives them and how objects are described in
 * messages. Posting builds a text with the prefix of the error's class and passes an error object
 * to the handler of that class. The tests either collect the results through ErrorCapture or
 * install handlers of their own. Handlers outlive a single test, so a test that replaces them
 * keeps an ErrorCapture in scope to restore them.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoPath.h>

#include <cstdio>
#include <string>

namespace {

class SoErrorTest : public ToolkitTest {};

// Gives the address in hexadecimal with a leading 0x, the form in which getString is expected to
// show it.
std::string addressOf(const void* p) {
    char text[32];
    snprintf(text, sizeof text, "%#lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p)));
    return text;
}

}  // namespace

TEST_F(SoErrorTest, EachClassPostsWithItsPrefixToItsOwnHandler) {
    ErrorCapture capture;
    SoError::post("plain %d", 1);
    SoDebugError::post("SoThing::method", "bad %s", "value");
    SoDebugError::postWarning("M", "%d", 3);
    SoDebugError::postInfo("M", "note");
    SoMemoryError::post("a big block");
    // The place is passed first but comes last in the message, after a newline. The format and its
    // arguments supply the text before it.
    SoReadError::post("\tOccurred at line   7 in scenes/x.iv", "Unknown class \"%s\"", "Foo");

    const std::vector<std::string> expected = {
        "Ostrel error: plain 1",
        "Ostrel error in SoThing::method(): bad value",
        "Ostrel warning in M(): 3",
        "Ostrel: in M(): note",
        "Ostrel memory error: couldn't allocate a big block",
        "Ostrel read error: Unknown class \"Foo\"\n\tOccurred at line   7 in scenes/x.iv",
    };
    EXPECT_EQ(capture.messages, expected);
    // Warnings and notes share one class with debug errors, so the type alone cannot tell them
    // apart; the severity does.
    EXPECT_EQ(capture.types, (std::vector<std::string>{"Error", "DebugError", "DebugError",
                                                       "DebugError", "MemoryError", "ReadError"}));
}

namespace {
std::vector<int> severities;
int generalCalls = 0;
void severityHandler(const SoError* error, void*) {
    // A failed ASSERT returns from this function, so the cast below is not reached with an error
    // of another class.
    ASSERT_TRUE(error->isOfType(SoDebugError::getClassTypeId()));
    severities.push_back(static_cast<const SoDebugError*>(error)->getSeverity());
}
void generalHandler(const SoError*, void*) { ++generalCalls; }
}  // namespace

TEST_F(SoErrorTest, HandlersArePerClassAndNullDrops) {
    ErrorCapture restore;  // puts the original handlers back afterwards
    SoDebugError::setHandlerCallback(severityHandler, nullptr);
    SoError::setHandlerCallback(generalHandler, nullptr);
    SoReadError::setHandlerCallback(nullptr, nullptr);

    severities.clear();
    generalCalls = 0;
    SoDebugError::post("m", "e");
    SoDebugError::postWarning("m", "w");
    SoDebugError::postInfo("m", "i");
    SoReadError::post("", "dropped");  // null handler after start-up: dropped
    EXPECT_EQ(severities,
              (std::vector<int>{SoDebugError::ERROR, SoDebugError::WARNING, SoDebugError::INFO}));
    // A handler set on the base class does not hear derived classes: three debug errors and one
    // read error leave this count at zero.
    EXPECT_EQ(generalCalls, 0);
    SoError::post("x");
    EXPECT_EQ(generalCalls, 1);

    EXPECT_TRUE(SoReadError::getClassTypeId().isDerivedFrom(SoError::getClassTypeId()));
    EXPECT_FALSE(SoError::getClassTypeId().canCreateInstance());
    EXPECT_TRUE(SoType::fromName("DebugError").isDerivedFrom(SoType::fromName("Error")));
}

TEST_F(SoErrorTest, LongMessagesArriveWhole) {
    ErrorCapture capture;
    // The closing "!" in the expected text shows that the end of the message arrived as well as
    // its first 20000 characters.
    std::string big(20000, 'z');
    SoError::post("%s!", big.c_str());
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0], "Ostrel error: " + big + "!");
}

TEST_F(SoErrorTest, DescribesObjects) {
    TestNode* node = new TestNode;
    node->ref();
    EXPECT_EQ(std::string(SoError::getString(node).getString()),
              "node at address " + addressOf(node));
    SoPath* path = new SoPath(node);
    path->ref();
    path->setName("P");
    EXPECT_EQ(std::string(SoError::getString(path).getString()),
              "path named \"P\" at address " + addressOf(path));
    path->unref();
    node->unref();
}
