/*
 * Checks how KxProjectFileReader recognises a project file and what it takes from it.
 * parseVersion() reads the number at the end of the header line, and read() loads the scene and
 * takes the text from the node named DOC__DATABASE_PROTO, returning a status that says which step
 * failed. The last test covers makeTempFile() and the environment variables that choose its
 * directory.
 */
#include <managers/KxProjectFileReader.h>
#include <scenecore/ZvDB.h>
#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The header is passed without a line break, which is added here. The PROTO stands before the body
// because VRML requires a prototype to be declared before it is used.
std::string pfrProjectText(const std::string& header, const std::string& body) {
    return header + "\nPROTO database [ field SFString text \"\" ] { Group {} }\n" + body + "\n";
}

class KxProjectFileReaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZvDB::init(); }
};

TEST_F(KxProjectFileReaderTest, VersionIsTakenOnlyFromPlainDigits) {
    struct Row {
        const char* header;
        bool known;
        long version;
    };
    // strtol alone would accept "-3" and " 5", so those rows make sure that digits follow the v
    // directly. A line ending after the digits is allowed, other text is not. The last number is
    // far above 9223372036854775807, the largest 64-bit long, and must count as unknown instead of
    // being clamped.
    const Row rows[] = {
        {"#VRML V2.0 utf8 Nimbra Velora v25", true, 25},
        {"#VRML V2.0 utf8 Nimbra Velora v26", true, 26},
        {"#VRML V2.0 utf8 Nimbra Vel Ora v5", true, 5},
        {"#VRML V2.0 utf8 Nimbra Velora v7\r\n", true, 7},
        {"#VRML V2.0 utf8", false, 0},
        {"#VRML V2.0 utf8 Nimbra Velora v", false, 0},
        {"#VRML V2.0 utf8 Nimbra Velora v-3", false, 0},
        {"#VRML V2.0 utf8 Nimbra Velora vX", false, 0},
        {"#VRML V2.0 utf8 Nimbra Velora v 5", false, 0},
        {"#VRML V2.0 utf8 Nimbra Velora v25x", false, 0},
        {"#VRML V2.0 utf8 Nimbra Velora v\n", false, 0},
        {"#VRML V2.0 utf8 Nimbra Velora v99999999999999999999999", false, 0},
    };
    for (const Row& row : rows) {
        // No row expects -7, so a known version passes only if parseVersion() really stored it.
        long version = -7;
        EXPECT_EQ(KxProjectFileReader::parseVersion(row.header, version), row.known) << row.header;
        if (row.known) {
            EXPECT_EQ(version, row.version) << row.header;
        }
    }
}

TEST_F(KxProjectFileReaderTest, ReadsRootVersionAndDatabaseText) {
    testsupport::ScratchDir dir("pfr");
    const std::string path = dir.write(
        "a.wrl",
        pfrProjectText("#VRML V2.0 utf8 Nimbra Velora v25",
                       "Group { children DEF DOC__DATABASE_PROTO database { text \"db 1\" } }"));
    KxProjectFileReader reader;
    ASSERT_EQ(reader.read(path), KxProjectFileReader::Read);
    EXPECT_NE(reader.getRoot(), nullptr);
    EXPECT_TRUE(reader.hasVersion());
    EXPECT_EQ(reader.getVersion(), 25);
    // The prototype's default text is empty, so "db 1" must have come from the node itself.
    EXPECT_EQ(reader.getDatabaseText(), "db 1");
}

TEST_F(KxProjectFileReaderTest, FailuresNameWhatIsMissing) {
    testsupport::ScratchDir dir("pfr");
    KxProjectFileReader missing;
    EXPECT_EQ(missing.read(dir.file("none.wrl")), KxProjectFileReader::CannotOpen);

    // Valid VRML without the version in its header is still not a project.
    KxProjectFileReader plain;
    EXPECT_EQ(plain.read(dir.write("plain.wrl", "#VRML V2.0 utf8\nGroup {}\n")),
              KxProjectFileReader::NotProject);
    EXPECT_FALSE(plain.hasVersion());

    KxProjectFileReader notVrml;
    EXPECT_EQ(notVrml.read(dir.write("junk.wrl", "not a scene\n")),
              KxProjectFileReader::NotProject);

    // A database node named right but made of another prototype.
    KxProjectFileReader twoFields;
    const std::string text =
        "#VRML V2.0 utf8 Nimbra Velora v25\n"
        "PROTO other [ field SFString a \"\" field SFString b \"\" ] { Group {} }\n"
        "Group { children DEF DOC__DATABASE_PROTO other { } }\n";
    EXPECT_EQ(twoFields.read(dir.write("two.wrl", text)), KxProjectFileReader::NoDatabaseText);

    KxProjectFileReader notString;
    const std::string intText =
        "#VRML V2.0 utf8 Nimbra Velora v25\n"
        "PROTO other [ field SFInt32 a 0 ] { Group {} }\n"
        "Group { children DEF DOC__DATABASE_PROTO other { } }\n";
    EXPECT_EQ(notString.read(dir.write("int.wrl", intText)), KxProjectFileReader::NoDatabaseText);
}

TEST_F(KxProjectFileReaderTest, TempFileGoesToTmpdirThenTmp) {
    testsupport::ScratchDir first("pfr1");
    testsupport::ScratchDir second("pfr2");
    const char* oldTmpdir = std::getenv("TMPDIR");
    // Copied before the variables are changed, since setenv may invalidate what getenv returned.
    const std::string savedTmpdir = oldTmpdir != nullptr ? oldTmpdir : "";
    const char* oldTmp = std::getenv("TMP");
    const std::string savedTmp = oldTmp != nullptr ? oldTmp : "";

    // Both variables are set, so the first names show that TMPDIR wins over TMP.
    setenv("TMPDIR", first.path().c_str(), 1);
    setenv("TMP", second.path().c_str(), 1);
    std::string a, b;
    ASSERT_TRUE(KxProjectFileReader::makeTempFile(a));
    ASSERT_TRUE(KxProjectFileReader::makeTempFile(b));
    EXPECT_EQ(a.rfind(first.path() + "/", 0), 0u) << a;
    EXPECT_NE(a, b);
    struct stat info {};
    ASSERT_EQ(stat(a.c_str(), &info), 0);
    // Octal 077 covers the group and other bits: mode 0600 gives 0, while 0644 would give 044.
    EXPECT_EQ(info.st_mode & 077, 0u);  // private to the user

    unsetenv("TMPDIR");
    std::string c;
    ASSERT_TRUE(KxProjectFileReader::makeTempFile(c));
    EXPECT_EQ(c.rfind(second.path() + "/", 0), 0u) << c;

    // A TMP that names a missing directory makes the call fail; it does not go on to some other
    // place.
    setenv("TMP", (first.path() + "/nowhere").c_str(), 1);
    std::string d;
    EXPECT_FALSE(KxProjectFileReader::makeTempFile(d));

    // A variable that was not set before is unset again, not left behind as an empty string.
    if (oldTmpdir != nullptr) {
        setenv("TMPDIR", savedTmpdir.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    if (oldTmp != nullptr) {
        setenv("TMP", savedTmp.c_str(), 1);
    } else {
        unsetenv("TMP");
    }
}

}  // namespace
