/*
 * Checks that a Guid and its braced text convert both ways. Printing gives upper case, while
 * parsing also takes lower case. Malformed text must fail without touching the caller's output, so
 * the refusal test fills that output with a known id first.
 */
#include <com/Guid.h>

#include <gtest/gtest.h>

namespace {

constexpr com::Guid kAudio{
    0x06646731, 0xBCF3, 0x11D0, {0x95, 0x18, 0x00, 0xC0, 0x4F, 0xC2, 0xDD, 0x79}};

TEST(GuidTest, TextRoundTripInUpperCase) {
    EXPECT_EQ(kAudio.toString(), "{06646731-BCF3-11D0-9518-00C04FC2DD79}");
    com::Guid parsed;
    ASSERT_TRUE(com::Guid::parse("{06646731-bcf3-11d0-9518-00c04fc2dd79}", &parsed));
    EXPECT_EQ(parsed, kAudio);
    EXPECT_TRUE(com::kNullGuid.isNull());
    EXPECT_EQ(com::kNullGuid.toString(), "{00000000-0000-0000-0000-000000000000}");
}

TEST(GuidTest, MalformedTextIsRefusedAndLeavesTheOutputAlone) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"empty", ""},
        {"no braces", "06646731-BCF3-11D0-9518-00C04FC2DD79"},
        {"short", "{06646731-BCF3-11D0-9518-00C04FC2DD7}"},
        {"long", "{06646731-BCF3-11D0-9518-00C04FC2DD799}"},
        {"dash moved", "{0664673-1BCF3-11D0-9518-00C04FC2DD79}"},
        {"not hex", "{0664673G-BCF3-11D0-9518-00C04FC2DD79}"},
        {"sign", "{+6646731-BCF3-11D0-9518-00C04FC2DD79}"},
    };
    // The moved dash keeps the right total length and the sign would pass a lenient number parser,
    // so both need a check at each position.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        com::Guid out = kAudio;
        EXPECT_FALSE(com::Guid::parse(c.text, &out));
        EXPECT_EQ(out, kAudio);
    }
    // The text is good here, so the refusal can come from the null output alone.
    EXPECT_FALSE(com::Guid::parse(kAudio.toString(), nullptr));
}

}  // namespace
