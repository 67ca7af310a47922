/*
 * Loads the message module at run time, by file name and symbol, and compares its answers with
 * fixed texts. A second test reads the catalogue file directly, since the module skips malformed
 * lines without reporting them.
 */
#include <platform/Module.h>

#include <gtest/gtest.h>

#include <testsupport/TestPaths.h>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>

namespace {

using MessageFn = const char* (*)(uint32_t);

TEST(PlayerlangTest, AnswersTextsByIdAndNullForUnknownIds) {
    auto module =
        plat::Module::open(std::string(NIMBRA_LIB_DIR) + "/" + plat::libraryFileName("playerlang"));
    ASSERT_TRUE(module);
    auto message = reinterpret_cast<MessageFn>(module->symbol("playerlangMessage"));
    ASSERT_TRUE(message);
    // Id 1011 is 0x3f3 in the catalogue's hex spelling.
    struct Case {
        uint32_t id;
        const char* text;
    } cases[] = {
        {0x800003f0, "Bad S dimension (%1!d!) for SFImage"},
        {1011, "Out of memory."},
        {0x400006a8, "   Decoder Library:\t%1 version %2!x!"},
        {0x800005c5, "Cone has invalid radius (%f) or height (%f)"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(message(c.id), nullptr) << std::hex << c.id;
        EXPECT_STREQ(message(c.id), c.text);
    }
    EXPECT_EQ(message(0xFFFFFFFF), nullptr);
    EXPECT_EQ(message(0x80000001), nullptr);
}

// Every entry of the catalogue reads as one message with a unique id.
TEST(PlayerlangTest, CatalogueLinesAreWellFormed) {
    std::ifstream file(std::string(NIMBRA_DATA_DIR) + "/playerlang/ENU.strings");
    ASSERT_TRUE(file);
    std::set<std::string> ids;
    std::string line;
    int messages = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        // The loader's base 0 parsing would also take decimal ids; this holds the file to hex.
        EXPECT_EQ(line.compare(0, 2, "0x"), 0) << line;
        // The loader's emplace keeps the first text of a repeated id, so a later one would be lost
        // unnoticed.
        EXPECT_TRUE(ids.insert(line.substr(0, tab)).second) << "duplicate " << line;
        // With "0x1" and a tab alone, tab + 1 and the size are both 4, which fails.
        EXPECT_LT(tab + 1, line.size()) << "empty text: " << line;
        ++messages;
    }
    EXPECT_GT(messages, 400);
}

}  // namespace
