// The written world reads back in the optimiser itself to the same scene, and
// no input, however broken, makes it crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <sceneslimcore/VPCompress.h>
#include <sceneslimcore/VPReport.h>
#include <testsupport/TestPaths.h>
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> worldFiles() {
    std::vector<std::string> files;
    for (const fs::path& dir :
         {fs::path(NIMBRA_DATA_DIR) / "samples", fs::path(NIMBRA_TEST_DIR) / "golden"})
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".wrl") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(RoundTripTest, OutputReadsBackToTheSameScene) {
    std::vector<std::string> files = worldFiles();
    ASSERT_GE(files.size(), 2u);
    for (const std::string& file : files) {
        CapturedReports reports;
        std::string once = optimise(readFile(file));
        std::string twice = optimise(once);
        EXPECT_EQ(twice, once) << file;
        // The same numbers of nodes, prototypes and routes come back.
        auto a = parseWorld(readFile(file));
        auto b = parseWorld(once);
        EXPECT_EQ(a->nodeCount(), b->nodeCount()) << file;
        EXPECT_EQ(a->protoList.size(), b->protoList.size()) << file;
        EXPECT_EQ(a->namedNodes.size(), b->namedNodes.size()) << file;
        EXPECT_EQ(reports.text(), "") << file;
    }
}

// Runs every step of the program on a text; fatal reports are expected.
void survive(const std::string& text, bool lenient) {
    CapturedReports reports(lenient);
    try {
        auto scene = std::make_unique<VPScene>();
        scene->parseText(text);
        optimiseScene(*scene);
        scene->writeToString();
    } catch (const VPFatalExit&) {}
}

TEST(RoundTripTest, BrokenInputNeverCrashes) {
    // A world of PROTOs, routes and Scripts, and one with many Script statements.
    std::string text =
        readFile(std::string(NIMBRA_DATA_DIR) + "/samples/carousel.wrl") +
        readFile(std::string(NIMBRA_DATA_DIR) + "/samples/board_game.wrl").substr(16);
    ASSERT_GT(text.size(), 16u);
    // Every cut of the file.
    for (size_t n = 16; n < text.size(); n += 19) survive(text.substr(0, n), n % 2 == 0);
    // Bytes replaced by the characters that matter to the grammar.
    std::mt19937 random(12345);
    const char specials[] = "{}[]\"#.,-0xIS DEF USE\\";
    for (int i = 0; i < 150; ++i) {
        std::string mutated = text;
        for (int k = 0; k < 3; ++k)
            mutated[16 + random() % (mutated.size() - 16)] =
                specials[random() % (sizeof specials - 1)];
        survive(mutated, i % 2 == 0);
    }
}

TEST(RoundTripTest, BrokenScriptsNeverCrash) {
    std::string text = readFile(std::string(NIMBRA_DATA_DIR) + "/samples/board_game.wrl") +
                       readFile(std::string(NIMBRA_DATA_DIR) + "/samples/traffic.wrl").substr(16);
    // Every character inside a Script's program.
    std::vector<size_t> inside;
    for (size_t at = text.find("javascript:"); at != std::string::npos;
         at = text.find("javascript:", at + 1))
        for (size_t i = at + 11; i < text.size() && text[i] != '"'; ++i) inside.push_back(i);
    ASSERT_GT(inside.size(), 1000u);
    std::mt19937 random(777);
    const char specials[] = "(){};=+-*/!<>&|?:,.[]0129 \nabcxif'";
    for (int i = 0; i < 200; ++i) {
        std::string mutated = text;
        for (int k = 0; k < 2; ++k)
            mutated[inside[random() % inside.size()]] = specials[random() % (sizeof specials - 1)];
        survive(mutated, i % 2 == 0);
    }
}

}  // namespace
