// The database's reading of objects and whole scenes, included files and
// search directories, write failures of the output stream, and the
// real-time clock field.

#include "FieldTestSupport.h"

#include <scenecore/SoGroup.h>
#include <scenecore/SoSFRealTime.h>
#include <scenecore/SoSensorManager.h>
#include <scenecore/SoSeparator.h>

#include <testsupport/ScratchDir.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Reads scenes from memory and from files in a scratch directory, and checks the resulting graph
// or the exact error text. Errors are gathered by an ErrorCapture, which a test clears or counts
// on from one step to the next. The search directories belong to SoInput as a whole and not to one
// input, so tests that add some take them out again. Output failures are provoked with files that
// cannot be written, and the clock field is driven by a fake time source, so nothing has to wait.
class SoDBTest : public FieldTest {
protected:
    // Writes a file below the test's directory; returns its full name.
    std::string makeFile(const std::string& name, const std::string& text) {
        return scratch.write(name, text);
    }

    testsupport::ScratchDir scratch{"scenefiles"};
    // Members are initialised in the order of their declaration, so scratch must stay above dir.
    const std::string dir = scratch.path();
};

SoSeparator* readAllText(const std::string& text) {
    SoInput in;
    in.setBuffer(text.data(), text.size());
    return SoDB::readAll(&in);
}

TEST_F(SoDBTest, ReadAllKeepsASingleSeparatorAndWrapsTheRest) {
    SoSeparator* one = readAllText("#Ostrel V2.1 ascii\n\nSeparator { }\n");
    ASSERT_NE(one, nullptr);
    // The root comes back without a reference, so the caller must take one before using it
    // further; the ref() and unref() pair below then frees it.
    EXPECT_EQ(one->getRefCount(), 0);
    // Had the separator been wrapped in another, there would be one child here.
    EXPECT_EQ(one->getNumChildren(), 0);
    one->ref();
    one->unref();

    SoSeparator* two = readAllText("TestNode { } Group { }");
    ASSERT_NE(two, nullptr);
    two->ref();
    ASSERT_EQ(two->getNumChildren(), 2);
    EXPECT_EQ(two->getChild(1)->getTypeId(), SoGroup::getClassTypeId());
    two->unref();

    SoSeparator* empty = readAllText("#Ostrel V2.1 ascii\n");
    // A header with no nodes after it is a valid, empty scene and not a failure, which would give
    // null.
    ASSERT_NE(empty, nullptr);
    empty->ref();
    EXPECT_EQ(empty->getNumChildren(), 0);
    empty->unref();
}

TEST_F(SoDBTest, StrayCharactersAndUnknownHeadersAreErrors) {
    ErrorCapture errors;
    // The node before the stray brace is sound, yet the whole read fails and nothing is returned.
    EXPECT_EQ(readAllText("TestNode { } }"), nullptr);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0],
              "Ostrel read error: Extra characters ('}') found in input\n"
              "\tOccurred at line   1 in <user-defined buffer in memory>");

    errors.messages.clear();
    std::string path = makeFile("bad.ot", "#Ostrel V9.9 ascii\nTestNode { }\n");
    SoInput in;
    // Opening succeeds whatever the header says; it is examined at the first read.
    ASSERT_TRUE(in.openFile(path.c_str()));
    SoNode* node = nullptr;
    EXPECT_FALSE(SoDB::read(&in, node));
    EXPECT_EQ(node, nullptr);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0],
              "Ostrel read error: File does not have a valid header string\n"
              "\tOccurred at line   2 in " +
                  path);
}

TEST_F(SoDBTest, ReadingTheWrongKindOfObjectFails) {
    ErrorCapture errors;
    std::string text = "DEF P Path { TestNode { } 0 } USE P";
    SoInput in;
    in.setBuffer(text.data(), text.size());
    SoNode* node = nullptr;
    EXPECT_FALSE(SoDB::read(&in, node));
    EXPECT_EQ(node, nullptr);
    ASSERT_FALSE(errors.messages.empty());
    // With a start position of 0, rfind() can match only at the beginning, so this checks how the
    // message starts and leaves the rest open.
    EXPECT_EQ(errors.messages[0].rfind("Ostrel read error: looking for a node but got Path\n", 0),
              0u);
    // The dropped path is forgotten, not left for the USE.
    SoPath* path = nullptr;
    EXPECT_FALSE(SoDB::read(&in, path));
    EXPECT_NE(errors.messages.back().find("Unknown reference \"P\""), std::string::npos);
}

TEST_F(SoDBTest, TextIsReadInTheContextOfAnotherInputsNames) {
    std::string text = "DEF A TestNode { }";
    SoInput defining;
    defining.setBuffer(text.data(), text.size());
    SoNode* a = nullptr;
    ASSERT_TRUE(SoDB::read(&defining, a));
    a->ref();
    FieldNode* node = held(new FieldNode);
    // The text defines no A itself. Passing the other input lets the USE find the name that input
    // read.
    ASSERT_TRUE(node->set("child USE A", &defining));
    EXPECT_EQ(node->child.getValue(), a);
    node->unref();
    a->unref();
}

TEST_F(SoDBTest, IncludedFilesKeepTheirOwnNamesAndLocations) {
    std::string top = makeFile("top.ot", "#Ostrel V2.1 ascii\nDEF A TestNode { }\n");
    makeFile("sub/inc.ot", "#Ostrel V2.1 ascii\n\nDEF B TestNode { }\nUSE A\n");
    SoInput::addDirectoryFirst((dir + "/sub").c_str());
    SoInput in;
    ASSERT_TRUE(in.openFile(top.c_str()));
    SoBase* a = nullptr;
    ASSERT_TRUE(SoDB::read(&in, a));
    a->ref();
    ASSERT_TRUE(in.pushFile("inc.ot"));
    // The directory was needed only for pushFile() to find inc.ot by its bare name; the open file
    // goes on being read without it.
    SoInput::removeDirectory((dir + "/sub").c_str());
    EXPECT_STREQ(in.getCurFileName(), (dir + "/sub/inc.ot").c_str());
    SoBase* b = nullptr;
    ASSERT_TRUE(SoDB::read(&in, b));
    b->ref();

    // A USE in the included file does not see the including file's DEF.
    ErrorCapture errors;
    SoBase* use = nullptr;
    EXPECT_FALSE(SoDB::read(&in, use));
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_EQ(errors.messages[0],
              "Ostrel read error: Unknown reference \"A\"\n\tOccurred at line   4 in " + dir +
                  "/sub/inc.ot\n\tIncluded at line   2 in " + top);
    a->unref();
    b->unref();
}

TEST_F(SoDBTest, AnIncludedFileHandsBackToTheOneBelowAtItsEnd) {
    std::string top = makeFile("top.ot", "#Ostrel V2.1 ascii\nTestNode { }\n");
    std::string inc = makeFile("inc.ot", "#Ostrel V2.1 ascii\nGroup { }\n");
    SoInput in;
    ASSERT_TRUE(in.openFile(top.c_str()));
    ASSERT_TRUE(in.pushFile(inc.c_str()));
    // The file was pushed before anything was read from top.ot, so its Group comes first. At its
    // end reading goes on in top.ot, header included, and both nodes land in one separator.
    SoSeparator* all = SoDB::readAll(&in);
    ASSERT_NE(all, nullptr);
    all->ref();
    ASSERT_EQ(all->getNumChildren(), 2);
    EXPECT_EQ(all->getChild(0)->getTypeId(), SoGroup::getClassTypeId());
    EXPECT_EQ(all->getChild(1)->getTypeId(), TestNode::getClassTypeId());
    all->unref();
}

// Records the first search directory while a header is being read.
std::string firstDirectory;
void recordDirectory(void*, SoInput*) {
    firstDirectory =
        SoInput::getDirectories().getLength() > 0
            ? static_cast<const SbString*>(SoInput::getDirectories().get(0))->getString()
            : "";
}

TEST_F(SoDBTest, AFileBeingReadLooksBesideItselfFirst) {
    // The callback registered with this header runs in the middle of reading, which is the moment
    // when the file's own directory should lead the search list.
    ASSERT_TRUE(SoDB::registerHeader("#Directory probe", FALSE, 2.1f, recordDirectory));
    std::string path = makeFile("sub/probe.ot", "#Directory probe\nTestNode { }\n");
    SoInput in;
    ASSERT_TRUE(in.openFile(path.c_str()));
    SoNode* node = nullptr;
    ASSERT_TRUE(SoDB::read(&in, node));
    EXPECT_EQ(firstDirectory, dir + "/sub");
    node->ref();
    node->unref();
    // Once the read is done the file's directory no longer leads the list, though the input is
    // still open.
    EXPECT_STRNE(static_cast<const SbString*>(SoInput::getDirectories().get(0))->getString(),
                 (dir + "/sub").c_str());
}

TEST_F(SoDBTest, SearchDirectoriesComeFromTheEnvironment) {
    makeFile("sub/found.ot", "#Ostrel V2.1 ascii\n");
    // Space, semicolon and tab all separate directories here. The first entry does not exist,
    // which must not keep the search from reaching the next.
    setenv("SCENEFILES_TEST_DIRS", (" /nonexistent;" + dir + "/sub\t" + dir).c_str(), 1);
    SoInput::addEnvDirectoriesLast("SCENEFILES_TEST_DIRS");
    SoInput in;
    EXPECT_TRUE(in.openFile("found.ot"));
    EXPECT_STREQ(in.getCurFileName(), (dir + "/sub/found.ot").c_str());
    SoInput::removeDirectory("/nonexistent");
    SoInput::removeDirectory((dir + "/sub").c_str());
    SoInput::removeDirectory(dir.c_str());
    unsetenv("SCENEFILES_TEST_DIRS");

    ErrorCapture errors;
    EXPECT_FALSE(in.openFile("found.ot"));
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0].rfind(
                  "Ostrel read error: Can't open file \"found.ot\" for reading\n", 0),
              0u);
    // The second argument asks for no message on failure, so the count of errors stays at 1.
    EXPECT_FALSE(in.openFile("found.ot", TRUE));
    EXPECT_EQ(errors.messages.size(), 1u);
}

TEST_F(SoDBTest, WriteFailuresAreReported) {
    ErrorCapture errors;
    {
        SoOutput out;
        ASSERT_TRUE(out.openFile("/dev/full"));
        // /dev/full opens normally, but writing to it fails as on a full disk. Buffering can hide
        // that until a flush, so the test writes plenty and then calls reset().
        for (int i = 0; i < 10000; ++i) out.write(1.5f);
        out.reset();
        EXPECT_TRUE(out.hasWriteError());
    }
    // However many writes fail, the stream reports the error once.
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0],
              "Ostrel error in SoOutput::write(): Couldn't write to file \"/dev/full\"");

    // A stream that could not be opened writes nothing, not to standard output.
    errors.messages.clear();
    SoOutput out;
    EXPECT_FALSE(out.openFile((dir + "/missing/x.ot").c_str()));
    EXPECT_EQ(out.getFilePointer(), nullptr);
    out.write("x");
    EXPECT_TRUE(out.hasWriteError());

    // A stream that cannot be written to (opened for reading).
    std::string path = makeFile("ro.ot", "");
    FILE* readOnly = fopen(path.c_str(), "rb");
    out.setFilePointer(readOnly);
    // Giving the stream a new file clears the error left by the failed opening, so a later error
    // belongs to this file.
    EXPECT_FALSE(out.hasWriteError());
    out.write(2.5f);
    out.reset();
    EXPECT_TRUE(out.hasWriteError());
    // A file passed in by pointer is still the caller's to close, after reset() has made the
    // stream let go of it.
    fclose(readOnly);
}

TEST_F(SoDBTest, RealTimeRunsOnlyWhileConnected) {
    FakeClock clock(1000.0);
    SoSFRealTime* realTime = SoDB::getRealTime();
    ASSERT_NE(realTime, nullptr);
    EXPECT_EQ(SoDB::getGlobalField("realTime"), realTime);
    SbTime startUp = SbTime::getTimeOfDay();
    realTime->setValue(startUp);
    clock.source.advance(1.0);
    SoDB::getSensorManager()->runTimerQueue();
    // Nothing is connected, so a second passing and a run of the timer queue leave the field as it
    // was set.
    EXPECT_EQ(realTime->getValue(), startUp);

    // Connecting sets the clock to the time of day and starts it.
    SoSFTime listener;
    listener.enableNotify(TRUE);
    ASSERT_TRUE(listener.connectFrom(realTime));
    SbTime connected = listener.getValue();
    // The fake clock moved 1 second since startUp, and connecting catches up with it although no
    // timer has run since.
    EXPECT_NEAR((connected - startUp).getValue(), 1.0, 1e-3);
    clock.source.advance(0.1);
    SoDB::getSensorManager()->runTimerQueue();
    EXPECT_NEAR((realTime->getValue() - connected).getValue(), 0.1, 1e-6);
    EXPECT_EQ(listener.getValue(), realTime->getValue());

    // This was the only connection, so the clock stops: the second added below no longer reaches
    // the field.
    listener.disconnect();
    SbTime last = realTime->getValue();
    clock.source.advance(1.0);
    SoDB::getSensorManager()->runTimerQueue();
    EXPECT_EQ(realTime->getValue(), last);
}

}  // namespace
