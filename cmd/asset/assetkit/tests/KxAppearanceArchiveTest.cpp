/*
 * Checks that an appearance survives a trip through a byte archive and that its palette choice
 * survives one through a text record kept on an element. The archive tests work on values in
 * memory: one serialize call both stores and loads, and the archive it is given decides the
 * direction. The record tests need a document fixture, because a record belongs to an element;
 * applying an appearance writes the record and another appearance reads it back from there. The
 * last test looks up start-up tasks by name.
 */
#include <assetkit/KxAppearance.h>
#include <assetkit/KxAppearancePrefs.h>
#include <assetkit/KxArchive.h>
#include <basics/QbTaskRegistrar.h>
#include <cmdtestsupport/KxCmdTestDoc.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using A = KxAppearance;

// The second archive is built from the bytes alone, so loading begins at the first byte and shares
// no state with the one that was written.
KxArchive stored(KxAppearance& a) {
    KxArchive out;
    a.serialize(out);
    return KxArchive(out.getBytes());
}

TEST(KxAppearanceArchiveTest, StoreThenLoadKeepsFlagsAndQuantisesColours) {
    KxAppearance a;
    a.setDiffuseColor(SbColor(0.5f, 1, 0));
    a.setSpecularColor(SbColor(0.2f, 0.2f, 0.2f));
    a.setShininess(0.3f);
    a.setTransparency(0.25f);
    a.setUrl(SbString("file:///tmp/wood.png"));
    a.setUrlCopy(1);
    a.setTexCenter(SbVec2f(0.1f, 0.2f));
    a.setTexScale(SbVec2f(2, 3));
    a.setLit(1);
    a.addGradientSupported(A::VerticalGradient);
    a.setGradientType(A::VerticalGradient);
    a.setPage(A::PALETTE_PAGE);
    a.setPaletteName(QbString("Plastic"));
    a.setPaletteItem(17);
    KxArchive in = stored(a);
    KxAppearance b;
    ASSERT_TRUE(b.serialize(in));
    EXPECT_TRUE(in.atEnd());
    // These two fields do not come back from the archive. The loaded value drops them from its
    // valid, changeable and UI-settable flags and reports them as trivalue instead, which is why
    // the trivalue check adds the bits where the others mask them out.
    const uint32_t dropped = A::UrlCopySet | A::TexCenterSet;
    EXPECT_EQ(b.getValidFlags(), a.getValidFlags() & ~dropped);
    EXPECT_EQ(b.getChangeableFlags(), a.getChangeableFlags() & ~dropped);
    EXPECT_EQ(b.getUISettableFlags(), a.getUISettableFlags() & ~dropped);
    EXPECT_EQ(b.getTrivalueFlags(), a.getTrivalueFlags() | dropped);
    // Colour channels are stored in steps of 1/255 and rounded down: 0.5 * 255 = 127.5 is kept as
    // 127 and reads back as about 0.498. 1.0 maps to 255 and returns exactly. Shininess and
    // transparency are not quantised.
    EXPECT_FLOAT_EQ(b.getDiffuseColor()[0], 127.0f / 255.0f);
    EXPECT_FLOAT_EQ(b.getDiffuseColor()[1], 1.0f);
    EXPECT_FLOAT_EQ(b.getShininess(), 0.3f);
    EXPECT_FLOAT_EQ(b.getTransparency(), 0.25f);
    EXPECT_STREQ(b.getUrl().getString(), "file:///tmp/wood.png");
    EXPECT_TRUE(b.getTexScale() == SbVec2f(2, 3));
    EXPECT_EQ(b.getGradientType(), A::VerticalGradient);
    EXPECT_EQ(b.getGradientsSupported(), a.getGradientsSupported());
    EXPECT_EQ(b.getPaletteItem(), 17);
    EXPECT_TRUE(b.getPaletteName() == QbString("Plastic"));
}

TEST(KxAppearanceArchiveTest, TruncatedOrOversizedBufferIsRefusedWhole) {
    KxAppearance a;
    a.setDiffuseColor(SbColor(1, 0, 0));
    KxArchive out;
    a.serialize(out);
    std::vector<uint8_t> bytes = out.getBytes();
    // Most of the data is still readable, so a load that assigned fields as it went would already
    // have changed b by the time it hit the end.
    bytes.resize(bytes.size() - 3);
    KxAppearance b;
    // A value set beforehand shows that a refused load leaves the target's fields and flags as
    // they were.
    b.setShininess(0.7f);
    KxArchive cut(bytes);
    EXPECT_FALSE(b.serialize(cut));
    EXPECT_FLOAT_EQ(b.getShininess(), 0.7f);
    EXPECT_EQ(b.getValidFlags(), A::ShininessSet);
    // A string length far beyond the buffer.
    KxArchive huge(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'});
    // The prefix decodes to 0x7FFFFFFF with a single byte behind it. The empty result looks like a
    // stored empty string, so ok() has to be asked to tell the two apart.
    EXPECT_EQ(huge.readString(), "");
    EXPECT_FALSE(huge.ok());
}

// A length up to 254 takes one byte. 0xFF announces a 16-bit little-endian length, and 0xFFFF in
// that place announces a 32-bit one. So 255 is written as FF FF 00, and 0x10000 as FF, FF FF, 00
// 00 01 00.
TEST(KxAppearanceArchiveTest, StringLengthPrefixes) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    } cases[] = {
        {3, {3}},
        {254, {254}},
        {255, {0xFF, 0xFF, 0x00}},
        {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        KxArchive out;
        out.writeString(std::string(c.length, 'x'));
        const auto& bytes = out.getBytes();
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix);
        KxArchive in(bytes);
        EXPECT_EQ(in.readString().size(), c.length);
        EXPECT_TRUE(in.ok() && in.atEnd());
    }
    KxArchive nums;
    // Both kinds of number take four bytes, low byte first, with no tag or length before them.
    nums.writeLong(-2);
    nums.writeWord(0x01020304);
    EXPECT_EQ(nums.getBytes(), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
}

class KxAppearancePrefsTest : public KxCmdTestDoc {
protected:
    KxTestLeaf* element = nullptr;
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        element = leaf();
    }
};

// Backquotes delimit the fields, so one inside a name is escaped.
TEST_F(KxAppearancePrefsTest, RecordTextRoundTrips) {
    // The record holds the item, the page name, the palette name and a last field that is empty
    // here. Inside a name a backslash is put before each backquote and each backslash, so a`b\c
    // becomes a\`b\\c.
    struct Case {
        const char* palette;
        int item;
        const char* text;
    } cases[] = {
        {"Plastic", 17, " 17 `palette` `Plastic` ``"},
        {"a`b\\c", 3, " 3 `palette` `a\\`b\\\\c` ``"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KxAppearance a;
        a.setPage(A::PALETTE_PAGE);
        a.setPaletteName(QbString(c.palette));
        a.setPaletteItem(c.item);
        a.applyAppearancePrefs(element);
        QbString out;
        element->getAppearancePrefs()->write(out);
        EXPECT_TRUE(out == QbString(c.text));
        // The trailing word shows that read takes its own record off the front of the text and
        // leaves the rest for whoever reads next.
        QbString text = out + QbString(" next");
        auto* back = new KxAppearancePrefs(element);
        ASSERT_TRUE(back->read(text, 25));
        EXPECT_TRUE(text == QbString(" next"));
        KxAppearance b;
        b.setAppearancePrefs(element);
        EXPECT_EQ(b.getPage(), A::PALETTE_PAGE);
        EXPECT_EQ(b.getPaletteItem(), c.item);
        EXPECT_TRUE(b.getPaletteName() == QbString(c.palette));
    }
}

TEST_F(KxAppearancePrefsTest, ReadingRefusesOldOrIncompleteRecords) {
    // A well-formed record is refused at version 24, and at 25 so are an empty text and an item
    // that is not a number. The unclosed quote passes because the fields of a fresh record are
    // empty.
    struct Case {
        const char* text;
        int version;
        bool ok;
    } cases[] = {
        {" -1 `` `` ``", 25, true},
        {" 4", 25, true},  // no quoted fields: the fields were
                           // empty
        {" 4 `palette` `x` ``", 24, false},
        {"", 25, false},
        {" x1 `` `` ``", 25, false},
        {" 4 `unclosed", 25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* fresh = new KxAppearancePrefs(element);
        QbString text(c.text);
        EXPECT_EQ(fresh->read(text, c.version), c.ok);
    }
    // A field that already holds text and cannot be read fails the record.
    KxAppearance a;
    a.setPage(A::CUSTOM_PAGE);
    a.applyAppearancePrefs(element);
    // A fresh record accepted this same text above. Here applying the custom page has already put
    // text in the element's record, so the missing fields count as a failure.
    QbString text(" 4");
    EXPECT_FALSE(static_cast<KxAppearancePrefs*>(element->getAppearancePrefs())->read(text, 25));
}

TEST_F(KxAppearancePrefsTest, ApplyingTwiceReusesOneRecordAndRegistryMakesIt) {
    KxAppearance a;
    a.setPage(A::CUSTOM_PAGE);
    a.applyAppearancePrefs(element);
    auto* first = element->getAppearancePrefs();
    ASSERT_NE(first, nullptr);
    a.applyAppearancePrefs(element);
    EXPECT_EQ(element->getAppearancePrefs(), first);
    registerAppearancePrefsContainer();
    // Creating the type by name must also attach the result to the element, since
    // getAppearancePrefs is expected to return that same object.
    auto* made = KxGenericDataContainer::createType(QbString("Appearance"), element);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(element->getAppearancePrefs(), made);
}

TEST(KxAssetKitLibraryTest, StartUpTasksAreRegisteredAtLoad) {
    // A registrar made on the spot already knows the names, so the task list is shared between
    // registrars and was filled before this test ran.
    QbTaskRegistrar tasks;
    for (const char* name : {"FuncRegisterKxAssetKitDll", "FuncSetKxAppearanceDefaults",
                             "FuncregisterAppearancePrefsContainer"})
        EXPECT_TRUE(tasks.isMember(QbString(name))) << name;
}

}  // namespace
