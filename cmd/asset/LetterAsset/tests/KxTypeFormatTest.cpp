/*
 * Checks how a KxTypeFormat is written to a text record and read back, and how its copies, kerning
 * and leading modes and comparison behave. The record tests go through write() and read(), with
 * hand-written records for older versions and damaged fields; the rest set values on one or two
 * formats and look at the getters. A mask of valid attributes links them: records carry it in hex,
 * and compare() answers with it.
 */
#include <LetterAsset/KxTypeFormat.h>

#include <string>

#include "LetterAssetFixture.h"

namespace {

using KxTypeFormatTest = LetterAssetTest;

std::string text(const QbString& s) {
    return std::string(static_cast<const char*>(QbCharString(s)));
}

TEST_F(KxTypeFormatTest, DefaultFormatAndItsRecord) {
    KxTypeFormat format;
    EXPECT_EQ(format.getValid(), 0x7FCE0EFu);
    EXPECT_EQ(format.getFontSize(), 12.0f);
    EXPECT_TRUE(format.usingAutoKerning() && format.usingAutoLeading());
    EXPECT_EQ(format.getProfileType(), PROFILE_NONE);
    const std::string record = text(format.write());
    // rfind with position 0 matches only at the start, so this is a prefix test; the mask checked
    // above appears here in hex without its 0x.
    EXPECT_EQ(record.rfind("\tKxTypeFormat 9 `7fce0ef 0.02 0.5 12 0 0 0 1 1 0 0 3 0 `", 0), 0u)
        << record;
    EXPECT_NE(record.find(" KxOutlineInfo 2 `0 0 0 0 5a` KxProfileInfo 1 0\n"), std::string::npos)
        << record;
}

TEST_F(KxTypeFormatTest, WriteThenReadGivesAnEqualFormat) {
    KxTypeFormat format;
    format.setFontAttribs(QbString("Arial"), QbString("Bold"), QbString("Western"));
    format.setCharacter(U'G');
    format.setFontSize(36);
    format.setProfileType(PROFILE_BEVEL);
    format.setThickness(0.25f);
    format.setScale(SbVec2f(1.5f, 0.75f));
    format.setTracking(0.125f);
    format.setBaselineShift(-2);
    format.setKerning(0.5f);
    format.setVrmlTextFlag(true);
    format.setValid(KxTypeFormat::AllValid & ~KxTypeFormat::TrackingValid);
    QbString record = format.write() + QbString("next");
    KxTypeFormat read(KxTypeFormat::NoneValid);
    // read() takes its record off the front of the string, so records can stand one after another;
    // whether the line break goes too is left open below.
    read.read(record);
    EXPECT_TRUE(read == format);
    EXPECT_TRUE(record == QbString("\nnext") || record == QbString("next")) << text(record);
    EXPECT_TRUE(read.getOutlineInfo() == format.getOutlineInfo());
}

// Versions 4 and 5 hold the size times a hundred, so 1200 reads as 12, while version 7 holds 12
// itself. The bodies without a modes field come out with both automatic modes off. The mask 10002
// becomes 2 plus two separate scale bits.
TEST_F(KxTypeFormatTest, OldRecordsGetTheirVersionsDefaults) {
    const char* outline = " KxOutlineInfo 2 `41 0 0 0 5a` KxProfileInfo 1 1";
    struct Case {
        const char* name;
        std::string body;
        int version;
        float fontSize, leading;
        bool autoModes;
        unsigned long valid;
    } cases[] = {
        {"version 5 has leading", "3 0.02 0.5 1200 0 0 0 0 1 1 0 7", 5, 12, 7, false, 3},
        {"version 4 scales the size, no leading", "3 0.02 0.5 1200 0 0 0 0 1 1 0", 4, 12, 0, false,
         3},
        {"version 7 has modes", "3 0.02 0.5 12 0 0 0 0 1 1 0 7 3", 7, 12, 7, true, 3},
        {"single scale flag", "10002 0.02 0.5 12 1 0 0 1 1 0 0 3 0", 9, 12, 0, true,
         2 | KxTypeFormat::HScaleValid | KxTypeFormat::VScaleValid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QbString record(
            ("\tKxTypeFormat " + std::to_string(c.version) + " `" + c.body + " `" + outline)
                .c_str());
        KxTypeFormat format;
        format.read(record);
        EXPECT_FLOAT_EQ(format.getFontSize(), c.fontSize);
        EXPECT_EQ(format.usingAutoLeading(), c.autoModes);
        EXPECT_EQ(format.usingAutoKerning(), c.autoModes);
        // In automatic mode getLeading() works from the font size, so the stored 7 of version 7
        // cannot be compared.
        if (!c.autoModes) {
            EXPECT_FLOAT_EQ(format.getLeading(), c.leading);
        }
        EXPECT_EQ(format.getValid(), c.valid);
        EXPECT_EQ(format.getCharacter(), 0x41u);
        EXPECT_EQ(format.getProfileType(), PROFILE_FLAT);
    }
}

// Fields before the bad one are taken: 0.05 becomes the profile scale. The word oops stands where
// the thickness belongs, so 3 stays, and the 24 behind it is not reached, so the size stays 12.
// The outline record that follows is still read and gives character 0x41.
TEST_F(KxTypeFormatTest, ABadFieldStopsTheStreamAndKeepsTheRest) {
    KxTypeFormat format;
    format.setThickness(3);
    QbString record("\tKxTypeFormat 9 `7fce0ef 0.05 oops 24 ` KxOutlineInfo 2 `41 0 0 0 5a` x");
    format.read(record);
    EXPECT_FLOAT_EQ(format.getProfileScale(), 0.05f);
    EXPECT_FLOAT_EQ(format.getThickness(), 3);
    EXPECT_FLOAT_EQ(format.getFontSize(), 12);
    EXPECT_EQ(format.getCharacter(), 0x41u);
    // A size too large for a float stops the stream the same way.
    QbString huge("\tKxTypeFormat 9 `7fce0ef 0.05 0.25 1e999 ` KxOutlineInfo 2 `41 0 0 0 5a`");
    format.read(huge);
    EXPECT_FLOAT_EQ(format.getThickness(), 0.25f);
    EXPECT_FLOAT_EQ(format.getFontSize(), 12);
}

TEST_F(KxTypeFormatTest, CopiesShareUntilOneChanges) {
    KxTypeFormat a;
    KxTypeFormat b(a);
    EXPECT_TRUE(a.isShared());
    // The change gives b data of its own and leaves a as sole holder of the old size.
    b.setFontSize(24);
    EXPECT_FALSE(a.isShared());
    EXPECT_EQ(a.getFontSize(), 12.0f);
    EXPECT_EQ(b.getFontSize(), 24.0f);
    b.setFontSize(24);  // same value: nothing
    EXPECT_FALSE(b.isShared());
}

TEST_F(KxTypeFormatTest, KerningAndLeadingModes) {
    KxTypeFormat format;
    format.setKerning(0);  // the stored value, but automatic kerning goes off
    EXPECT_FALSE(format.usingAutoKerning());
    EXPECT_EQ(format.getKerning(U'A'), 0.0f);
    format.setFontAttribs(QbString("Arial"), QbString("Regular"), QbString("Western"));
    format.setCharacter(U'H');
    format.setFontSize(36);
    EXPECT_FLOAT_EQ(format.getLeading(), 36 * format.getAutoLeading());
    format.setLeading(5);
    EXPECT_FALSE(format.usingAutoLeading());
    EXPECT_EQ(format.getLeading(), 5.0f);
    format.useAutoLeading(true);
    EXPECT_FLOAT_EQ(format.getLeading(), 36 * format.getAutoLeading());
}

TEST_F(KxTypeFormatTest, CompareReportsTheSharedAttributes) {
    KxTypeFormat a(KxTypeFormat::FontSizeValid);
    // A format compared with its own copy returns the whole requested mask, even bits that are
    // valid in neither.
    EXPECT_EQ(a.compare(KxTypeFormat(a), 0xFFFFFFFFul), 0xFFFFFFFFul);
    KxTypeFormat x, y;
    EXPECT_EQ(x.compare(y, KxTypeFormat::AllValid),
              KxTypeFormat::AllValid & ~KxTypeFormat::OutlinePrecisionValid);
    // Automatic kerning in both: equal whatever the manual values.
    x.setKerning(1);
    x.useAutoKerning(true);
    EXPECT_NE(x.compare(y, KxTypeFormat::KerningValid), 0u);
    x.useAutoKerning(false);
    EXPECT_EQ(x.compare(y, KxTypeFormat::KerningValid | KxTypeFormat::FontSizeValid),
              KxTypeFormat::FontSizeValid);
    // Between separate formats an attribute must be valid on both sides to be reported, so an
    // empty mask in y gives 0.
    y.setValid(KxTypeFormat::NoneValid);
    EXPECT_EQ(x.compare(y, KxTypeFormat::AllValid), 0u);
}

}  // namespace
