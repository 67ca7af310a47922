/*
 * Checks the shared font factory: how a language decides what a missing glyph looks like, how
 * outlines are scaled, and what happens without a context or a face. Every factory call takes the
 * lock as proof that the caller holds it, and works on whichever context was made current last.
 * The fixture therefore locks, creates a context and makes it current before a test opens faces.
 * The last test hands the lock over to two threads to show that contexts do not disturb each
 * other.
 */
#include <playercore/YpFontFactory.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// A context made current and the faces opened in it, given back at the end.
class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = factory.createContext(lock);
        factory.makeCurrentContext(lock, context);
    }
    void TearDown() override {
        // Faces go before the context they were opened in.
        for (YpFontHandle* font : fonts) factory.deleteFont(lock, font);
        factory.destroyContext(lock, context);
    }
    YpFontHandle* open(const char* name, const char* language = "") {
        YpFontHandle* font = factory.createFont(lock, name, language);
        // Only faces that were really opened are kept for deletion, so a failed open leaves
        // nothing to clean up.
        if (font) fonts.push_back(font);
        return font;
    }
    std::unique_ptr<YpFontOutline> outline(YpFontHandle* font, uint16_t code) {
        return factory.getOutline(lock, font, code);
    }

    YpFontFactory& factory = ypGetFontFactory();
    // Taken when the fixture is built and held until it is destroyed, so the factory stays locked
    // for the whole test unless the test lets go. It is initialised from the factory and has to be
    // declared after it.
    YpFontFactory::Lock lock = factory.lock();
    YpFontContext* context = nullptr;
    std::vector<YpFontHandle*> fonts;
};

// Exact comparison of floats is enough here, because the same glyph of the same face is expected
// to give the same numbers.
bool sameShape(const YpFontOutline& a, const YpFontOutline& b) {
    return a.advanceX == b.advanceX && a.contours == b.contours;
}

}  // namespace

class YpFontFactoryTest : public FactoryTest {};

TEST_F(YpFontFactoryTest, TheLanguageSetsHowMissingGlyphsAreLookedUp) {
    struct Case {
        const char* language;
        bool narrow;
    } cases[] = {
        {"", true},   {"en", true}, {"e", true},   {"ja", false}, {"RU-ru", false},
        {"el", true}, {"iw", true}, {"zh", false}, {"l2", true},  {"de", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Cleared before every row, so a true flag can only come from the open that follows.
        context->narrowGlyphCalls = false;
        ASSERT_TRUE(open("Arial", c.language));
        EXPECT_EQ(context->narrowGlyphCalls, c.narrow);
    }
    // XX clears the flag that another language set.
    open("Arial", "en");
    // The rows above start with a cleared flag and cannot tell "cleared" from "not touched". Here
    // "en" has set it first, so a false afterwards shows that "xx" clears it.
    open("Arial", "xx");
    EXPECT_FALSE(context->narrowGlyphCalls);
}

// Full codes everywhere: 'ł' is not the 'B' of its low byte. A code the
// face lacks is '-' for narrow languages and the missing glyph otherwise.
TEST_F(YpFontFactoryTest, GlyphsAreLookedUpByTheirFullCode) {
    YpFontHandle* english = open("Arial", "en");
    ASSERT_TRUE(english);
    auto dash = outline(english, '-');
    auto b = outline(english, 'B');
    auto l = outline(english, 0x0142);
    auto e = outline(english, 0x00E9);
    auto missing = outline(english, 0x4E00);
    ASSERT_TRUE(dash && b && l && e && missing);
    EXPECT_FALSE(sameShape(*l, *b));
    EXPECT_FALSE(sameShape(*l, *dash));
    EXPECT_FALSE(sameShape(*e, *dash));
    // The face has no glyph for 0x4E00, and with the narrow flag set by "en" the dash takes its
    // place.
    EXPECT_TRUE(sameShape(*missing, *dash));

    // The flags belong to the context: a new one for Japanese.
    YpFontContext* other = factory.createContext(lock);
    factory.makeCurrentContext(lock, other);
    YpFontHandle* japanese = open("Arial", "ja");
    ASSERT_TRUE(japanese);
    auto wide = outline(japanese, 0x4E00);
    ASSERT_TRUE(wide);
    // The same missing code now gives the face's own missing glyph. Codes the face does have, such
    // as 0x0142 below, look the same under either language.
    EXPECT_FALSE(sameShape(*wide, *dash));
    EXPECT_TRUE(sameShape(*outline(japanese, 0x0142), *l));
    factory.destroyContext(lock, other);
    factory.makeCurrentContext(lock, context);
}

TEST_F(YpFontFactoryTest, OutlinesAreInUnitsOfTheFontSize) {
    YpFontHandle* font = open("Arial");
    ASSERT_TRUE(font);
    auto space = outline(font, ' ');
    ASSERT_TRUE(space);
    // A space has no contours but must still move the pen.
    EXPECT_GT(space->advanceX, 0.2f);
    EXPECT_TRUE(space->contours.empty());

    auto h = outline(font, 'H');
    ASSERT_TRUE(h);
    EXPECT_NEAR(h->advanceX, 0.64f, 0.05f);
    EXPECT_EQ(h->advanceY, 0);
    ASSERT_EQ(h->contours.size(), 1u);
    float top = 0;
    // A contour is a flat list of x and y in turn, so starting at 1 and stepping by 2 visits only
    // the heights.
    for (size_t i = 1; i < h->contours[0].size(); i += 2) top = std::max(top, h->contours[0][i]);
    // The cap height of a face whose cell is 1 high.
    EXPECT_GT(top, 0.55f);
    EXPECT_LT(top, 0.75f);

    auto metrics = factory.getFontMetrics(lock, font);
    ASSERT_TRUE(metrics);
    EXPECT_GT(metrics->ascentPercent, metrics->descentPercent);
    EXPECT_GE(metrics->ascentPercent + metrics->descentPercent, 98);
    EXPECT_LE(metrics->ascentPercent + metrics->descentPercent, 100);
}

TEST_F(YpFontFactoryTest, UnknownNamesAndMissingContextsGiveNothing) {
    EXPECT_EQ(open("NoSuchFace"), nullptr);
    EXPECT_EQ(factory.createFont(lock, nullptr, "en"), nullptr);
    YpFontHandle* font = open("Times New Roman");
    ASSERT_TRUE(font);
    EXPECT_TRUE(factory.makeCurrentFont(lock, font));
    EXPECT_EQ(factory.getCurrentFont(lock), font);
    factory.makeCurrentContext(lock, nullptr);
    // A valid face is of no use without a current context: selecting it fails and its outline is
    // null. The fixture's context is made current again before the test goes on.
    EXPECT_FALSE(factory.makeCurrentFont(lock, font));
    EXPECT_EQ(outline(font, 'A'), nullptr);
    factory.makeCurrentContext(lock, context);
    // Deleting the current font clears it.
    factory.deleteFont(lock, font);
    // Taken out of the fixture's list as well, or TearDown would delete it a second time.
    fonts.erase(std::find(fonts.begin(), fonts.end(), font));
    EXPECT_EQ(factory.getCurrentFont(lock), nullptr);
}

// Scenes on their own threads share the library: each holds the lock from
// making its context current to the outline it needs, so another's language
// never decides its lookup.
TEST_F(YpFontFactoryTest, ContextsOfOtherThreadsNeverDecideALookup) {
    YpFontContext* japaneseContext = factory.createContext(lock);
    YpFontHandle* english = open("Arial", "en");
    factory.makeCurrentContext(lock, japaneseContext);
    YpFontHandle* japanese = open("Arial", "ja");
    ASSERT_TRUE(english && japanese);
    // Fetched before the threads start and only read by them.
    const auto dash = outline(english, '-');
    // The threads take the same lock, so they would wait forever if the test kept it.
    lock.unlock();
    std::atomic<int> wrong{0};
    auto run = [&](YpFontContext* own, YpFontHandle* font, bool wantDash) {
        for (int i = 0; i < 200; ++i) {
            // Held from choosing the context to the end of the lookup, and released after every
            // pass so that the two threads can take turns.
            YpFontFactory::Lock held = factory.lock();
            factory.makeCurrentContext(held, own);
            auto got = factory.getOutline(held, font, 0x4E00);
            // The English thread must always get the dash and the Japanese one never. A null
            // outline counts as wrong for both.
            if (!got || sameShape(*got, *dash) != wantDash) ++wrong;
        }
    };
    std::thread a(run, context, english, true);
    std::thread b(run, japaneseContext, japanese, false);
    a.join();
    b.join();
    // Taken again after the joins, because the calls below and TearDown pass this lock to the
    // factory.
    lock.lock();
    EXPECT_EQ(wrong, 0);
    factory.destroyContext(lock, japaneseContext);
}
