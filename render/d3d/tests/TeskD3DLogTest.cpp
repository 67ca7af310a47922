// Result names and the debug lines of failing DirectX calls.

#include "D3DFixture.h"

#include <cstring>

namespace {

// Feeds result codes and long texts to the logging functions and compares the names and the lines
// that reach the fixture's debug hook. A name is written into the caller's buffer within the given
// length, while a debug line goes to the hook as a whole.
class TeskD3DLogTest : public D3DFixture {};

TEST_F(TeskD3DLogTest, ResultNames) {
    struct Case {
        uint32_t code;
        size_t length;
        const char* name;
    };
    // An unlisted code is shown by its low 16 bits: 0x12345 leaves 0x2345 = 9029. The length
    // includes the closing zero, so 6 keeps the five letters DDERR and 1 leaves an empty string.
    const Case cases[] = {
        {0x887601C2u, 64, "DDERR_SURFACELOST"},
        {0, 64, "DD_OK"},
        {0x80004005u, 6, "DDERR"},
        {0x80070057u, 64, "DDERR_INVALIDPARAMS"},
        {0x887602F8u, 64, "D3DERR_SCENE_IN_SCENE"},
        {0x88762713u, 64, "APPERR_NOT_INITIALIZED"},
        {0x8876FFFEu, 64, "Unknown Error #65534"},
        {0x00012345u, 64, "Unknown Error #9029"},
        {0x887601C2u, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[64];
        // Filled with x so that a missing closing zero shows up in the comparison.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(teskD3DResultName(HRESULT(c.code), buffer, c.length), 1);
        EXPECT_STREQ(buffer, c.name);
    }
    char buffer[4];
    EXPECT_EQ(teskD3DResultName(DDERR_SURFACELOST, nullptr, 4), 0);
    EXPECT_EQ(teskD3DResultName(DDERR_SURFACELOST, buffer, 0), 0);
}

TEST_F(TeskD3DLogTest, AFailureWritesOneLineWithItsSourcePosition) {
    TESK_D3D_LOG(DD_OK, "TeskD3DRenderer");
    EXPECT_TRUE(debugLines.empty());
    // The + 1 holds while the macro call stands on the very next line; keep the two together.
    const long line = __LINE__ + 1;
    TESK_D3D_LOG(DDERR_SURFACELOST, "TeskD3DRenderer");
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_EQ(debugLines[0],
              "D3D: DD/D3D Error = DDERR_SURFACELOST\r\nFile = TeskD3DRenderer, "
              "Line = #" +
                  std::to_string(line) + "\n\r\n");
    // A success code other than 0 is logged too.
    teskD3DLogResult(1, "%s", "x");
    EXPECT_EQ(debugLines.size(), 2u);
}

TEST_F(TeskD3DLogTest, LinesAreCutAndLowLevelsStaySilent) {
    EXPECT_EQ(teskD3DDebugLog(0, "quiet"), 0);
    EXPECT_TRUE(debugLines.empty());
    const std::string longText(400, 'a');
    EXPECT_EQ(teskD3DDebugLog(2, "%s", longText.c_str()), 2);
    ASSERT_EQ(debugLines.size(), 1u);
    // The limit applies to the whole line, the D3D: prefix included.
    EXPECT_EQ(debugLines[0].size(), 259u);
    EXPECT_EQ(debugLines[0].rfind("D3D: aaa", 0), 0u);
}

}  // namespace
