#include <LetterAsset/KxTypeFeedback.h>
#include <scenecore/SoType.h>
#include <scenecore/ZvTransform.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "AssetRoundTrip.h"
#include "LetterTextFixture.h"

namespace {

using KxLetterAssetTest = LetterTextTest;

// The record without its last `count` tokens.
std::string withoutLastTokens(std::string record, int count) {
    for (int i = 0; i < count; ++i) {
        record.erase(record.find_last_not_of(" \n") + 1);
        record.erase(record.find_last_of(" \n") + 1);
    }
    return record;
}

// The record as files before version 16 have it: no default-name number
// after each element number.
std::string withoutDefaultNameNumbers(const std::string& record) {
    std::string out;
    size_t at = 0;
    for (size_t hit; (hit = record.find("Asset ", at)) != std::string::npos;) {
        size_t p = hit + 6;
        while (p < record.size() && std::isdigit(static_cast<unsigned char>(record[p]))) ++p;
        out += record.substr(at, p - at);
        size_t q = record.find_first_not_of(' ', p);
        if (q != std::string::npos && record[q] == '-') ++q;
        while (q < record.size() && std::isdigit(static_cast<unsigned char>(record[q]))) ++q;
        at = q;
    }
    return out + record.substr(at);
}

// The caret's node class is registered by nothing but the text: a fresh
// process, where no other test has registered it, shows that.
TEST_F(KxLetterAssetTest, ANewTextHasItsCaretFeedbackInAFreshProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before = !SoType::fromName(SbName("KxTypeFeedback")).isBad();
            KxLetterAsset* t = text();
            std::_Exit(!before && t->getFeedback() != nullptr &&
                               t->getFeedback()->isOfType(KxTypeFeedback::getClassTypeId())
                           ? 0
                           : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(KxLetterAssetTest, LinesEndAfterTheirCarriageReturn) {
    struct Case {
        const char* text;
        std::vector<std::pair<long, long>> lines;
    };
    const Case cases[] = {
        {"", {}},         {"ab\rc", {{0, 3}, {3, 4}}},          {"ab\r", {{0, 3}}},
        {"\r", {{0, 1}}}, {"a\r\rb", {{0, 2}, {2, 3}, {3, 4}}},
    };
    for (const Case& c : cases) {
        KxLetterAsset* t = text();
        type(t, c.text);
        ASSERT_EQ(t->getNumLines(), c.lines.size()) << c.text;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(t->getLineSelection(long(i)),
                      KxTypeSelection(c.lines[i].first, c.lines[i].second))
                << c.text << " line " << i;
        }
    }
    KxLetterAsset* lone = text();
    type(lone, "\r");
    EXPECT_EQ(lone->getLineWidth(0), 0.0f);
    KxLetterAsset* empty = text();
    EXPECT_EQ(empty->getLineFromChar(0), 0u);
    EXPECT_TRUE(empty->getBoundingBox(-1).isEmpty());
}

TEST_F(KxLetterAssetTest, AlignmentPlacesTheLineStart) {
    for (auto align :
         {KxLetterAsset::AlignLeft, KxLetterAsset::AlignCenter, KxLetterAsset::AlignRight}) {
        KxLetterAsset* t = text(align);
        type(t, "ab\rc");
        const float w = t->getLineWidth(0);
        ASSERT_GT(w, 0.0f);
        const float expected = align == KxLetterAsset::AlignLeft     ? 0
                               : align == KxLetterAsset::AlignCenter ? -w / 2
                                                                     : -w;
        EXPECT_FLOAT_EQ(xOf(t, 0), expected) << align;
        // The next letter follows the first one's advance and the spacing.
        EXPECT_FLOAT_EQ(xOf(t, 1), expected + t->getChar(0)->getCharacterWidth() +
                                       t->getChar(1)->getHorizontalSpacing(t->getChar(0)));
        // The second line's baseline lies its own leading below the first.
        EXPECT_FLOAT_EQ(yOf(t, 3), -t->getChar(3)->getFormat().getLeading());
    }
}

TEST_F(KxLetterAssetTest, TheSecondLineTakesTheLargestLeadingOfItsOwnCharacters) {
    KxLetterAsset* t = text();
    type(t, "a\rbc");
    // A bigger carriage return on the second line would not count; a bigger
    // letter on it does.
    KxTypeFormat big = t->getChar(3)->getFormat();
    big.setFontSize(big.getFontSize() * 3);
    t->beginUpdate();
    t->getChar(3)->setFormat(big, true);
    t->setAlignment(KxLetterAsset::AlignLeft);
    t->endUpdate();
    EXPECT_FLOAT_EQ(yOf(t, 2), -t->getChar(3)->getFormat().getLeading());
}

TEST_F(KxLetterAssetTest, NestedBracketsLayOutOnlyWhenTheOutermostCloses) {
    KxLetterAsset* t = text();
    type(t, "ab");
    const float before = xOf(t, 0);
    t->beginUpdate();
    t->beginUpdate();
    t->setAlignment(KxLetterAsset::AlignRight);
    t->endUpdate();
    EXPECT_FLOAT_EQ(xOf(t, 0), before);
    EXPECT_FALSE(t->getTransform()->isNotifyEnabled());
    t->endUpdate();
    EXPECT_FLOAT_EQ(xOf(t, 0), -t->getLineWidth(0));
    EXPECT_TRUE(t->getTransform()->isNotifyEnabled());
    // An extra close is ignored.
    t->endUpdate();
    EXPECT_EQ(t->getUpdateCount(), 0);
}

TEST_F(KxLetterAssetTest, TrailingBlanksWidenTheLineBox) {
    KxLetterAsset* t = text();
    type(t, "a");
    const float narrow = t->getLineBoundingBox(0).getMax()[0];
    type(t, "  ");
    EXPECT_GT(t->getLineBoundingBox(0).getMax()[0], narrow);
    EXPECT_EQ(t->getBoundingBox(-1).getMax()[0], t->getLineBoundingBox(0).getMax()[0]);
    // Out of range asks answer an empty box.
    EXPECT_TRUE(t->getBoundingBox(17).isEmpty());
    EXPECT_TRUE(t->getLineBoundingBox(-3).isEmpty());
}

TEST_F(KxLetterAssetTest, TheRecordKeepsFormatAlignmentAndTextureCentre) {
    // Saved on its own, the text has no enclosing group to write.
    KxLetterAsset* t = text(KxLetterAsset::AlignRight, false);
    type(t, "ab");
    AssetRoundTrip trip;
    trip.save(t, &meta);
    for (int version : {23, 20}) {
        KxElement* read = trip.read(version);
        auto* back = dynamic_cast<KxLetterAsset*>(read);
        ASSERT_NE(back, nullptr) << version;
        EXPECT_EQ(back->getNumChars(), 2);
        EXPECT_EQ(back->getString()[1], uint32_t('b'));
        EXPECT_EQ(back->getInsertionFormat().write(), t->getInsertionFormat().write());
        EXPECT_EQ(back->getAlignment(),
                  version > 8 ? KxLetterAsset::AlignRight : KxLetterAsset::AlignCenter);
        const SbVec3f centre = version > 20 ? t->getTexCenterCoord() : SbVec3f(0, 0, 0);
        EXPECT_TRUE(back->getTexCenterCoord().equals(centre, 1e-5f)) << version;
        EXPECT_EQ(back->getSelection(), KxTypeSelection(0, 2));
        read->destroy();
        delete read;
    }
}

TEST_F(KxLetterAssetTest, ARecordOfVersionEightKeepsTheCentredAlignment) {
    KxLetterAsset* t = text(KxLetterAsset::AlignRight, false);
    type(t, "a");
    AssetRoundTrip trip;
    trip.save(t, &meta);
    // The same record as a version-8 file has it: no default-name numbers
    // after the element numbers, and nothing after the format.
    std::string record(static_cast<const char*>(QbCharString(trip.record)));
    record = withoutLastTokens(withoutDefaultNameNumbers(record), 4);
    trip.record = QbString(record.c_str());
    KxElement* read = trip.read(8);
    auto* back = dynamic_cast<KxLetterAsset*>(read);
    ASSERT_NE(back, nullptr) << record;
    EXPECT_EQ(back->getAlignment(), KxLetterAsset::AlignCenter);
    EXPECT_TRUE(back->getTexCenterCoord().equals(SbVec3f(0, 0, 0), 0));
    EXPECT_EQ(back->getNumChars(), 1);
    read->destroy();
    delete read;
}

TEST_F(KxLetterAssetTest, ARecordWithoutTheAlignmentItsVersionPromisesIsRefused) {
    KxLetterAsset* t = text(KxLetterAsset::AlignRight, false);
    type(t, "a");
    AssetRoundTrip trip;
    trip.save(t, &meta);
    std::string record(static_cast<const char*>(QbCharString(trip.record)));
    // Cut after the format: the alignment the version promises is missing.
    trip.record = QbString(withoutLastTokens(record, 4).c_str());
    EXPECT_EQ(trip.read(23), nullptr);
}

TEST_F(KxLetterAssetTest, ARecordWhoseMemberIsNoCharacterIsRefused) {
    KxLetterAsset* t = text(KxLetterAsset::AlignLeft, false);
    type(t, "a");
    auto* stray = new KxGroupAsset(&meta);
    stray->genVrml();
    t->append(stray);
    // The text itself copes with the stranger until it is saved.
    EXPECT_EQ(t->getChar(1), nullptr);
    EXPECT_EQ(t->getNumLines(), 1u);
    AssetRoundTrip trip;
    trip.save(t, &meta);
    EXPECT_EQ(trip.read(23), nullptr);
}

}  // namespace
