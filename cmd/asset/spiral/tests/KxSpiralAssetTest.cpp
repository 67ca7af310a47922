/*
 * Checks the spiral asset from three sides: the points createSpiralPath lays out, the text record
 * that write and readParameters exchange, and the update command with its undo. Each test takes
 * one spiral from the fixture and keeps changing that same object, so a case has to give all five
 * parameters and cannot lean on the case before it. The expected end radii follow from a start
 * radius of 0.5 and a taper amount in percent.
 */
#include <spiral/KxSpiralAsset.h>

#include <cmath>

#include "GeneratedPathFixture.h"

namespace {

class KxSpiralAssetTest : public GeneratedPathFixture<KxCreateSpiralAssetCommand, KxSpiralAsset> {
protected:
    // Distance from the origin, the centre of the spiral. The index is not checked here, so the
    // tests assert the point count first.
    static float radius(const KxPathAsset* path, int i) {
        return path->getPoint(i)->getPoint().length();
    }
};

TEST_F(KxSpiralAssetTest, PointsAndRadii) {
    KxSpiralAsset* spiral = created();
    ASSERT_NE(spiral, nullptr);
    // The defaults: 4 turns inward, linear, amount 0 used as 0.01.
    ASSERT_EQ(spiral->getNumPoints(), 17);
    // Point 0 lies on the positive y axis. Point 1 is a quarter turn on, and its positive x shows
    // that the default path runs clockwise.
    EXPECT_TRUE(spiral->getPoint(0)->getPoint().equals(SbVec3f(0, 0.5f, 0), 1e-10f));
    EXPECT_GT(spiral->getPoint(1)->getPoint()[0], 0.4f);
    // The amount is a percentage of the start radius: 0.5 * 0.01 / 100 = 0.00005.
    EXPECT_NEAR(radius(spiral, 16), 0.00005f, 1e-6);

    using S = KxSpiralAsset;
    struct Case {
        float turns;
        S::KxSpiralShape shape;
        S::KxSpiralTaper taper;
        float amount;
        int points;
        // Radius of the last point; a negative value skips that check.
        float last;
    };
    // Turns 0.1 and 0.2 would give one and two points and divide by zero.
    for (const Case& c : {Case{4, S::SPIRAL_LINEAR, S::SPIRAL_INWARD, 50, 17, 0.25f},
                          Case{4, S::SPIRAL_EXPONENTIAL, S::SPIRAL_INWARD, 0, 16, -1},
                          Case{1, S::SPIRAL_EXPONENTIAL, S::SPIRAL_INWARD, 0, 3, -1},
                          Case{4, S::SPIRAL_EXPONENTIAL, S::SPIRAL_OUTWARD, 0, 17, 0.5083f},
                          Case{4, S::SPIRAL_LINEAR, S::SPIRAL_INWARD, 100, 17, 0.5f},
                          Case{4, S::SPIRAL_EXPONENTIAL, S::SPIRAL_OUTWARD, 100, 17, 0.5f},
                          Case{0.1f, S::SPIRAL_LINEAR, S::SPIRAL_INWARD, 0, 5, 0.00005f},
                          Case{0.2f, S::SPIRAL_EXPONENTIAL, S::SPIRAL_OUTWARD, 100, 5, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.turns << " shape " << c.shape << " taper " << c.taper
                                        << " amount " << c.amount);
        spiral->createSpiralPath(c.turns, S::SPIRAL_COUNTER_CLOCKWISE, c.taper, c.amount, c.shape);
        // Stops the test on a wrong count, because the indexes below rely on it.
        ASSERT_EQ(spiral->getNumPoints(), c.points);
        if (c.last >= 0) {
            EXPECT_NEAR(radius(spiral, c.points - 1), c.last, 1e-4);
        }
        // Counter-clockwise mirrors the default path, so the first step goes to negative x.
        EXPECT_LT(spiral->getPoint(1)->getPoint()[0], 0);
        // A division by zero while placing points would reach the length as NaN.
        EXPECT_FALSE(std::isnan(spiral->getLength()));
        for (int i = 0; i < c.points; ++i) {
            const KxPathPoint* p = spiral->getPoint(i);
            EXPECT_EQ(p->getPoint()[2], 0);
            EXPECT_EQ(p->getLeftHandle()[2], 0);
            EXPECT_EQ(p->getRightHandle()[2], 0);
        }
    }
    spiral->createSpiralPath(4, S::SPIRAL_CLOCKWISE, S::SPIRAL_INWARD, 50, S::SPIRAL_LINEAR);
    // A linear taper loses the same radius at each step: (0.5 - 0.25) / 16 = 0.015625.
    for (int i = 1; i < 17; ++i)
        EXPECT_NEAR(radius(spiral, i - 1) - radius(spiral, i), 0.015625f, 1e-6) << i;
    EXPECT_TRUE(spiral->normalToPath().equals(SbVec3f(0, 0, 1), 0));
}

TEST_F(KxSpiralAssetTest, RecordTextBothWays) {
    KxSpiralAsset* spiral = created();
    ASSERT_NE(spiral, nullptr);
    QbString record;
    spiral->write(record);
    const std::string text(static_cast<const char*>(QbCharString(record)));
    // The spiral's parameters end the record in the order turns, direction, taper, amount, shape;
    // with the last blank and the line end they take 17 characters.
    EXPECT_EQ(text.substr(text.size() - 17), "4.00 0 0 0.00 0 \n") << text;

    struct Case {
        const char* text;
        float turns;
        int direction, taper;
        float amount;
        int shape;
    };
    // Direction 3 and shape 2 are read as 0, and turns of 0.10 and 0.20 as 1, while turns of 0.40
    // and 0.00 are kept as they stand.
    for (const Case& c :
         {Case{"4.25 1 0 12.50 1 \n", 4.25f, 1, 0, 12.5f, 1},
          Case{"2.00 3 1 0.00 2 \n", 2, 0, 1, 0, 0}, Case{"0.10 0 0 0.00 0 \n", 1, 0, 0, 0, 0},
          Case{"0.20 0 0 0.00 1 \n", 1, 0, 0, 0, 1}, Case{"0.40 0 0 0.00 1 \n", 0.4f, 0, 0, 0, 1},
          Case{"0.00 0 0 0.00 0 \n", 0, 0, 0, 0, 0}}) {
        QbString in(c.text);
        spiral->readParameters(in);
        EXPECT_FLOAT_EQ(spiral->getNumTurns(), c.turns) << c.text;
        EXPECT_EQ(spiral->getDirection(), c.direction) << c.text;
        EXPECT_EQ(spiral->getTaper(), c.taper) << c.text;
        EXPECT_FLOAT_EQ(spiral->getTaperAmount(), c.amount) << c.text;
        EXPECT_EQ(spiral->getShape(), c.shape) << c.text;
    }
}

TEST_F(KxSpiralAssetTest, UpdateChangesOnlyTheShape) {
    KxSpiralAsset* spiral = created();
    ASSERT_NE(spiral, nullptr);
    auto* update = new KxSpiralUpdateCmd(QbString(), nullptr);
    EXPECT_TRUE(update->isOfType(QbString("KxSpiralUpdateCmd")));
    update->setAssetId(spiral->getId());
    update->setShape(KxSpiralAsset::SPIRAL_EXPONENTIAL);
    ASSERT_EQ(run(update), QbCmd::Executed);
    EXPECT_EQ(spiral->getShape(), KxSpiralAsset::SPIRAL_EXPONENTIAL);
    EXPECT_EQ(spiral->getNumPoints(), 16);
    // Changed directly, after the command ran, so that undo shows whether it puts back the shape
    // alone or a whole saved set of parameters.
    spiral->setTaperAmount(50);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(spiral->getShape(), KxSpiralAsset::SPIRAL_LINEAR);
    EXPECT_FLOAT_EQ(spiral->getTaperAmount(), 50);
    // Undo rebuilt the 17 linear points with the amount of 50 still in force: 0.5 * 50 / 100 =
    // 0.25.
    EXPECT_NEAR(radius(spiral, 16), 0.25f, 1e-5);
}

}  // namespace
