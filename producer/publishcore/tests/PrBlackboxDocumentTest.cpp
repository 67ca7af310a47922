/*
 * Checks the document that is copied byte for byte and not parsed: Discover finds no references
 * and fails for a file it cannot read, Collect copies the input to the output name. The tests work
 * on real files in the fixture's directory and judge failures by the last message, its text or the
 * document it names.
 */
#include "PublishTestSupport.h"

#include <publishcore/PrBlackboxDocument.h>
#include <publishcore/PrMsgManager.h>
#include <publishcore/PrPackageManager.h>
#include <publishcore/PrProducerEngine.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

class PrBlackboxDocumentTest : public PublishTest {
protected:
    PrPackageManager package;
    PrMsgManager messages;
    // Declared last, as the engine is built from the two members above and members are initialised
    // in order of declaration.
    PrProducerEngine engine{package, messages};
};

TEST_F(PrBlackboxDocumentTest, DiscoverNeedsAReadableFile) {
    PrBlackboxDocument present(dir.write("a.gif", "x"), false);
    std::list<std::string> references;
    EXPECT_TRUE(present.Discover(&engine, references));
    EXPECT_TRUE(references.empty());
    EXPECT_EQ(messages.GetCount(), 0);

    PrBlackboxDocument missing(dir.file("missing.gif"), false);
    EXPECT_FALSE(missing.Discover(&engine, references));
    // An assertion that stops the test, since back on an empty list would be undefined.
    ASSERT_EQ(messages.GetCount(), 1);
    EXPECT_EQ(messages.GetMsgs().back().GetText(), PrLibrary::loadString(123));
    EXPECT_EQ(messages.GetMsgs().back().GetDocument(), dir.file("missing.gif"));

    if (::geteuid() != 0) {  // root reads everything
        const std::string locked = dir.write("locked.gif", "x");
        ::chmod(locked.c_str(), 0);
        EXPECT_FALSE(PrBlackboxDocument(locked, false).Discover(&engine, references));
        EXPECT_EQ(messages.GetMsgs().back().GetText(), PrLibrary::loadString(124));
    }
}

TEST_F(PrBlackboxDocumentTest, CopiesEveryByteInBlocks) {
    // 307207 bytes, an odd number, so with blocks of any even size the last one is only partly
    // filled.
    std::string big(300 * 1024 + 7, '\0');
    // Steps of 31 modulo 256 pass through every byte value, zero included, so a copy that treats
    // some bytes specially fails.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31);
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {{"empty", ""}, {"small", "abc"}, {"several blocks", big}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrBlackboxDocument document(dir.write("in.bin", c.content), false);
        // An older, longer output is replaced, not written over.
        dir.write("out.bin", std::string(400 * 1024, 'z'));
        document.SetOutputName(dir.file("out.bin"));
        EXPECT_TRUE(document.Collect(&engine));
        EXPECT_EQ(dir.read("out.bin"), c.content);
    }
    EXPECT_EQ(messages.GetCount(), 0);
}

TEST_F(PrBlackboxDocumentTest, OutputThatIsTheInputIsRefusedAndKept) {
    const std::string path = dir.write("a.gif", gifBytes());
    // The second spelling differs as text but names the same file, so comparing the two names
    // would not be enough.
    for (const std::string& output : {path, dir.path() + "/./a.gif"}) {
        SCOPED_TRACE(output);
        PrBlackboxDocument document(path, false);
        document.SetOutputName(output);
        EXPECT_FALSE(document.Collect(&engine));
        // Opening the output for writing with truncation would already have emptied the input.
        EXPECT_EQ(dir.read("a.gif"), gifBytes());
        EXPECT_EQ(messages.GetMsgs().back().GetText(), PrLibrary::loadString(125));
        EXPECT_EQ(messages.GetMsgs().back().GetDocument(), output);
    }
}

TEST_F(PrBlackboxDocumentTest, UnopenableFilesAreReported) {
    PrBlackboxDocument missing(dir.file("missing.gif"), false);
    missing.SetOutputName(dir.file("out.gif"));
    EXPECT_FALSE(missing.Collect(&engine));
    // An unopenable input is reported under its own name, an unopenable output under the output's.
    EXPECT_EQ(messages.GetMsgs().back().GetDocument(), dir.file("missing.gif"));

    PrBlackboxDocument present(dir.write("a.gif", "x"), false);
    present.SetOutputName(dir.file("no/such/folder/out.gif"));
    EXPECT_FALSE(present.Collect(&engine));
    EXPECT_EQ(messages.GetMsgs().back().GetText(), PrLibrary::loadString(125));
    EXPECT_EQ(messages.GetMsgs().back().GetDocument(), dir.file("no/such/folder/out.gif"));
}
