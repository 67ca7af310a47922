/*
 * Checks the file reader from telling file kinds apart to handing out the nodes it read. The tests
 * write plain or gzipped worlds into one scratch folder, while TMPDIR points at a second one, so
 * that temporary files the reader leaves behind can be listed. Kinds are bits: a file is read when
 * the mask given to read covers its kind, and otherwise ends as an error text. A probe node
 * records, from inside a read, which file and base URL are in use. The size cap, the error
 * handlers and the text look-up are shared by the whole process, so tests that change them rely on
 * their being put back.
 */
#include <scenecore/JwI18N.h>
#include <scenecore/SoInput.h>
#include <scenecore/ZvFileReader.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvModule.h>
#include <scenecore/ZvURL.h>

#include <VrmlTestSupport.h>
#include <imageload/YpDecode.h>
#include <sys/stat.h>
#include <testsupport/ScratchDir.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Notes, while it is read, which file it came from and the base URL of the
// read, so that tests see the temporary file and the base in use.
class ReadProbe : public ZvChildNode {
    SO_NODE_HEADER(ReadProbe);

public:
    static void initClass() {
        if (classTypeId.isBad()) SO_NODE_INIT_CLASS(ReadProbe, ZvChildNode, "ReadProbe");
    }
    ReadProbe() { SO_NODE_CONSTRUCTOR(ReadProbe); }

    // Static because the reader makes the instance itself and the test has no pointer to it. They
    // hold the values of the last probe read.
    static inline std::string file, baseURL;
    static inline unsigned mode = 0;

protected:
    // Runs while the file is being read, the one moment when a temporary file can still be looked
    // at.
    bool readInstance(SoInput* in, unsigned short flags) override {
        // The name is null when the input has no file, and a std::string must not be built from
        // null.
        file = in->getCurFileName() != nullptr ? in->getCurFileName() : "";
        baseURL = ZvDB::getReadBaseURL().getString();
        struct stat st {};
        // Keeps the nine permission bits only. A file that cannot be examined leaves 0, which
        // cannot pass for the expected 0600.
        mode = ::stat(file.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0;
        return ZvChildNode::readInstance(in, flags);
    }
};

SO_NODE_SOURCE(ReadProbe, ZvChildNode);

namespace {

// Texts of one id for the tests, forwarded to the library otherwise.
const char* testTexts(void*, unsigned int id) {
    // Has a %d before the first %s and a second %s after it, to show which of them is replaced.
    if (id == 500) return "%d of %s %s";
    return ZvModule::getModule().getString(id);
}

const char* libraryTexts(void*, unsigned int id) { return ZvModule::getModule().getString(id); }

// Makes addError callable from a test.
class ExposedReader : public ZvFileReader {
public:
    using ZvFileReader::addError;
};

// Builds the message a test expects: the text of the id with the argument in place of its first
// %s. A text without a placeholder comes back as it is.
std::string text(unsigned id, const std::string& arg) {
    std::string t = JwI18N::getString(id);
    const size_t at = t.find("%s");
    if (at != std::string::npos) t.replace(at, 2, arg);
    return t;
}

}  // namespace

class ZvFileReaderTest : public VrmlTest {
protected:
    static void SetUpTestSuite() {
        VrmlTest::SetUpTestSuite();
        ReadProbe::initClass();
    }

    void SetUp() override {
        // Copies the value, since the setenv below may invalidate the string getenv returned. The
        // flag tells an unset variable from an empty one.
        if (const char* old = std::getenv("TMPDIR")) savedTmp = old, hadTmp = true;
        setenv("TMPDIR", tmp.path().c_str(), 1);
    }
    void TearDown() override {
        if (hadTmp)
            setenv("TMPDIR", savedTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        // The cap belongs to the class, not to one reader, so a lower value set by a test would
        // last into the next one.
        ZvFileReader::setMaxDecompressedSize(int64_t(1) << 30);
    }

    std::string gzip(const std::string& name, const std::string& contents) {
        const std::string path = dir.file(name);
        // The constructor takes a pointer to non-const bytes, hence the const_cast.
        YpDecode encoder(reinterpret_cast<unsigned char*>(const_cast<char*>(contents.data())),
                         int32_t(contents.size()));
        EXPECT_EQ(encoder.encodeFile(path), 1);
        return path;
    }

    // Names of the files the reader left in the temporary folder.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    static std::vector<std::string> errorsOf(const ZvFileReader& reader) {
        std::vector<std::string> result;
        const SbStringList errors = reader.getErrors();
        // The list stores untyped pointers, so each one is cast back to SbString; the text is
        // copied because the list ends with this call.
        for (int i = 0; i < errors.getLength(); i++)
            result.push_back(static_cast<SbString*>(errors.get(i))->getString());
        return result;
    }

    static std::vector<std::string> typesOf(const ZvFileReader& reader) {
        SoNodeList nodes;
        reader.getNodes(nodes);
        std::vector<std::string> names;
        for (int i = 0; i < nodes.getLength(); i++)
            names.push_back(nodes[i]->getTypeId().getName().getString());
        return names;
    }

    testsupport::ScratchDir dir{"zvfilereader"};
    // Made before SetUp points TMPDIR at it and destroyed after TearDown has put the variable
    // back.
    testsupport::ScratchDir tmp{"zvfilereader-tmp"};
    std::string savedTmp;
    bool hadTmp = false;
};

TEST_F(ZvFileReaderTest, IdentifiesKindsFromTheirStart) {
    struct Case {
        const char* name;
        std::string path;
        long kind;
    };
    // Gzip adds 16 to the kind of the contents: 20 is 16 + 4 and 17 is 16 + 1. Whatever cannot be
    // recognised is 32, and that includes a missing file and gzip magic followed by bytes that do
    // not inflate.
    const Case cases[] = {
        {"VRML97", dir.write("a.wrl", "#VRML V2.0 utf8\nTestLeaf {}\n"), 4},
        {"dialect", dir.write("b.wrl", "#VRML V2.0 utf8 Halvane V1.0 more\nTestLeaf {}\n"), 8},
        {"toolkit", dir.write("c.ot", "#Ostrel V2.1 ascii\nSeparator {}\n"), 1},
        {"VRML 1.0", dir.write("d.wrl", "#VRML V1.0 ascii\nSeparator {}\n"), 2},
        {"no header", dir.write("e.txt", "hello\n"), 32},
        {"gzip VRML97", gzip("f.wrl.gz", "#VRML V2.0 utf8\nTestLeaf {}\n"), 20},
        {"gzip toolkit", gzip("g.ot.gz", "#Ostrel V2.1 ascii\nSeparator {}\n"), 17},
        {"gzip magic and junk", dir.write("h.gz", std::string("\x1f\x8b", 2) + "junk, not gzip"),
         32},
        {"missing", dir.file("none.wrl"), 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZvFileReader::identify(c.path.c_str()), c.kind);
    }
}

TEST_F(ZvFileReaderTest, RefusedKindsNameThePath) {
    struct Case {
        const char* name;
        std::string path;
        unsigned long mask;
        unsigned id;
    };
    const std::string junk =
        dir.write("junk.gz", std::string("\x1f\x8b", 2) + "junk that no inflater takes");
    const std::string zipped = gzip("w.wrl.gz", "#VRML V2.0 utf8\nTestLeaf {}\n");
    const std::string missing = dir.file("missing.wrl");
    // Mask 31 is 1 + 2 + 4 + 8 + 16 and leaves out 32, so junk and missing files are refused by
    // kind with text 67. Mask 15 also leaves out 16, which refuses a good gzipped world of kind
    // 20. Mask 63 lets the unknown kind through, and the missing file then fails with text 60
    // instead.
    const Case cases[] = {
        {"gzip junk", junk, 31, 67},
        {"gzip outside the mask", zipped, 15, 67},
        {"unreadable, unknown refused", missing, 31, 67},
        {"unreadable, unknown accepted", missing, 63, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZvFileReader reader;
        EXPECT_EQ(reader.read(nullptr, c.path.c_str(), c.mask), 0);
        EXPECT_EQ(errorsOf(reader), std::vector<std::string>{text(c.id, c.path)});
        EXPECT_TRUE(typesOf(reader).empty());
    }
}

TEST_F(ZvFileReaderTest, GzipWorldsAreReadThroughAPrivateTemporaryFile) {
    const std::string path = gzip("world.wrl.gz", "#VRML V2.0 utf8\nReadProbe {}\nTestLeaf {}\n");
    ZvFileReader reader;
    ASSERT_EQ(reader.read(nullptr, path.c_str(), 31), 1)
        << testing::PrintToString(errorsOf(reader));
    EXPECT_FALSE(reader.hasErrors());
    EXPECT_EQ(reader.wasGzipped(), 1);
    // The format is that of the contents, 4, without the 16 that identify adds; wasGzipped carries
    // that part.
    EXPECT_EQ(reader.getFormat(), 4);
    EXPECT_EQ(typesOf(reader), (std::vector<std::string>{"ReadProbe", "TestLeaf"}));

    // Decoded into "vrml…" in TMPDIR, readable by the owner alone, and gone.
    EXPECT_EQ(std::filesystem::path(ReadProbe::file).parent_path(),
              std::filesystem::path(tmp.path()));
    // rfind with position 0 can match at the start only, so this tests for a prefix.
    EXPECT_EQ(std::filesystem::path(ReadProbe::file).filename().string().rfind("vrml", 0), 0u);
    EXPECT_EQ(ReadProbe::mode, 0600u);
    EXPECT_TRUE(leftovers().empty());

    // Relative URLs belong to the compressed file's folder.
    const std::string inner = ZvURL("inner.wrl", ReadProbe::baseURL.c_str()).getPath().getString();
    // The folder is made canonical first, as the base URL has symbolic links resolved. The file
    // inner.wrl itself does not exist.
    EXPECT_EQ(inner, (std::filesystem::canonical(dir.path()) / "inner.wrl").string());

    // A base URL given by the caller stays.
    const SbString base("http://example.org/w/");
    ASSERT_EQ(reader.read(nullptr, path.c_str(), 31, &base), 1);
    EXPECT_EQ(ReadProbe::baseURL, "http://example.org/w/");
}

TEST_F(ZvFileReaderTest, GzipExpandingPastTheCapIsRefused) {
    // 64 * 1024 is 65,536 bytes, while the comment line alone expands to 1,048,576. The file on
    // disk is far smaller, so the cap is measured on the expanded data.
    ZvFileReader::setMaxDecompressedSize(64 * 1024);
    const std::string path =
        gzip("big.wrl.gz", "#VRML V2.0 utf8\n#" + std::string(1 << 20, 'x') + "\nTestLeaf {}\n");
    ZvFileReader reader;
    EXPECT_EQ(reader.read(nullptr, path.c_str(), 31), 0);
    EXPECT_EQ(errorsOf(reader), std::vector<std::string>{text(65, path)});
    // The part decoded before the cap was reached is removed as well.
    EXPECT_TRUE(leftovers().empty());

    // 2 << 20 is 2,097,152 bytes, enough for the same file, so it was the cap and not the contents
    // that stopped the first read.
    ZvFileReader::setMaxDecompressedSize(2 << 20);
    EXPECT_EQ(reader.read(nullptr, path.c_str(), 31), 1);
    EXPECT_EQ(typesOf(reader), std::vector<std::string>{"TestLeaf"});
}

TEST_F(ZvFileReaderTest, DialectFilesLoseTheirWrappingGroup) {
    struct Case {
        const char* name;
        std::string contents;
        std::vector<std::string> types;
    };
    // A lone top Group in a dialect file gives way to its children. This goes one level deep: the
    // Group among the three children stays. With two top nodes there is no wrapper, so nothing is
    // taken apart.
    const Case cases[] = {
        {"one Group of three",
         "#VRML V2.0 utf8 Halvane V1.0\nGroup { children [ TestLeaf {} Group {} TestLeaf {} ] }\n",
         {"TestLeaf", "Group", "TestLeaf"}},
        {"two top nodes",
         "#VRML V2.0 utf8 Halvane V1.0\nGroup {} TestLeaf {}\n",
         {"Group", "TestLeaf"}},
        {"plain VRML97 keeps its Group",
         "#VRML V2.0 utf8\nGroup { children [ TestLeaf {} TestLeaf {} TestLeaf {} ] }\n",
         {"Group"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("dialect.wrl", c.contents);
        ZvFileReader reader;
        ASSERT_EQ(reader.read(nullptr, path.c_str(), 31), 1);
        EXPECT_EQ(typesOf(reader), c.types);
        SoNodeList nodes;
        reader.getNodes(nodes);
        // The local list holds one reference to each node, so a count of at least 2 shows that
        // something besides it keeps the nodes alive after the wrapper is gone.
        for (int i = 0; i < nodes.getLength(); i++) EXPECT_GE(nodes[i]->getRefCount(), 2);
    }
}

TEST_F(ZvFileReaderTest, ToolkitAndVRML1FilesAreConverted) {
    struct Case {
        const char* name;
        std::string contents;
        unsigned long mask;
    };
    // Mask 30 leaves out 1, the toolkit kind, and the VRML 1.0 file is still converted: the mask
    // judges the file as it was found, not the steps of the conversion.
    const Case cases[] = {
        {"VRML 1.0", "#VRML V1.0 ascii\nSeparator { Cube {} Sphere {} }\n", 30},
        {"toolkit", "#Ostrel V2.1 ascii\nSeparator { Cube {} Sphere {} }\n", 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("old.wrl", c.contents);
        ZvFileReader reader;
        EXPECT_EQ(reader.read(nullptr, path.c_str(), c.mask), 1);
        EXPECT_TRUE(errorsOf(reader).empty());
        EXPECT_EQ(typesOf(reader), std::vector<std::string>{"Transform"});
        EXPECT_TRUE(leftovers().empty());
    }
}

TEST_F(ZvFileReaderTest, ReadErrorsAreCollectedAndTheHandlersRestored) {
    const std::string path = dir.write("bad.wrl", "#VRML V2.0 utf8\nTestLeaf {}\n}\n");
    // The handler is global, so the reader has to put back whatever was set before, even when the
    // read fails.
    SoErrorCB* before = SoReadError::getHandlerCallback();
    ZvFileReader reader;
    EXPECT_EQ(reader.read(nullptr, path.c_str(), 31), 0);
    const std::vector<std::string> errors = errorsOf(reader);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Syntax error"), std::string::npos);
    EXPECT_TRUE(typesOf(reader).empty());
    EXPECT_EQ(SoReadError::getHandlerCallback(), before);

    // The next read starts afresh.
    const std::string good = dir.write("good.wrl", "#VRML V2.0 utf8\nTestLeaf {}\n");
    // Uses the reader that has just failed; the errors it collected must not carry over.
    EXPECT_EQ(reader.read(nullptr, good.c_str(), 31), 1);
    EXPECT_FALSE(reader.hasErrors());
}

TEST_F(ZvFileReaderTest, OnlyTheFirstStringPlaceholderTakesTheArgument) {
    JwI18N::setStringLookupCallback(testTexts, nullptr);
    ExposedReader reader;
    reader.addError(500, "a long argument that would not fit a buffer sized by lengths");
    // A null argument counts as an empty string, which leaves two spaces in a row in the expected
    // text.
    reader.addError(500, nullptr);
    // Put back before the check, so that a failure cannot leave the test's texts in place. The
    // messages were already built when they were added and keep the text of id 500.
    JwI18N::setStringLookupCallback(libraryTexts, nullptr);
    EXPECT_EQ(
        errorsOf(reader),
        (std::vector<std::string>{
            "%d of a long argument that would not fit a buffer sized by lengths %s", "%d of  %s"}));
}
