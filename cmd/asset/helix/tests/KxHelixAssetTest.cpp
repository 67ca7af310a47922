/*
 * Checks the helix through its points, its record text and its undoable commands. Each test starts
 * from a helix made by the create command, then either regenerates it directly with
 * createHelixPath or changes it through an update command and undo. The geometry checks rely on
 * the fixed quarter-turn layout: point 0 lies at -Z, and the sign of point 1's x tells the
 * direction.
 */
#include <helix/KxHelixAsset.h>

#include <cmath>

#include "AssetRoundTrip.h"
#include "GeneratedPathFixture.h"

namespace {

class KxHelixAssetTest : public GeneratedPathFixture<KxCreateHelixAssetCommand, KxHelixAsset> {
protected:
    // Distance from the Y axis; the height is left out because it changes from point to point even
    // without a taper.
    static float radius(const KxPathAsset* path, int i) {
        const SbVec3f p = path->getPoint(i)->getPoint();
        return std::sqrt(p[0] * p[0] + p[2] * p[2]);
    }
};

TEST_F(KxHelixAssetTest, PointsPerQuarterTurn) {
    KxHelixAsset* helix = created();
    ASSERT_NE(helix, nullptr);
    // The defaults: four turns, clockwise seen from +Y, no taper.
    ASSERT_EQ(helix->getNumPoints(), 17);
    EXPECT_TRUE(helix->getPoint(0)->getPoint().equals(SbVec3f(0, 0.5f, -0.5f), 1e-10f));
    // Clockwise puts the first quarter turn at x = 0.5; counter-clockwise would put it at -0.5.
    EXPECT_GT(helix->getPoint(1)->getPoint()[0], 0.49f);
    EXPECT_NEAR(helix->getPoint(16)->getPoint()[1], -0.5f, 1e-5);
    EXPECT_TRUE(helix->normalToPath().equals(SbVec3f(0, 1, 0), 0));

    struct Case {
        float turns;
        int points;
    };
    // Turns between -0.125 and 0.125 other than 0 would leave one point and
    // divide by zero: they generate one turn.
    for (const Case& c : {Case{0, 5}, Case{1, 5}, Case{1.12f, 5}, Case{1.125f, 6}, Case{4.25f, 18},
                          Case{99, 397}, Case{0.1f, 5}, Case{-0.1f, 5}}) {
        // The cases sit on both sides of the rounding step: 1.12 turns give floor(4.98) + 1 = 5
        // points, while 1.125 give floor(5.0) + 1 = 6. The path is rebuilt on the same helix each
        // time, so points left from the case before would show in the count.
        helix->createHelixPath(c.turns, KxHelixAsset::HELIX_COUNTER_CLOCKWISE, false,
                               KxHelixAsset::HELIX_TAPER_IN, 0, KxHelixAsset::HELIX_SHAPE_0);
        ASSERT_EQ(helix->getNumPoints(), c.points) << c.turns;
        EXPECT_LT(helix->getPoint(1)->getPoint()[0], -0.49f) << c.turns;
        EXPECT_FALSE(std::isnan(helix->getLength())) << c.turns;
    }
}

TEST_F(KxHelixAssetTest, TaperRunsFromTheFullRadiusToTheEndRadius) {
    KxHelixAsset* helix = created();
    ASSERT_NE(helix, nullptr);
    struct Case {
        KxHelixAsset::KxHelixTaper taper;
        float amount, first, last;
    };
    // An amount of 50 ends at half the full radius. An amount of 0 is raised to 0.01, which ends
    // at 0.00005; the tolerance of 1e-5 is tight enough to tell that from a radius of zero.
    for (const Case& c : {Case{KxHelixAsset::HELIX_TAPER_IN, 50, 0.5f, 0.25f},
                          Case{KxHelixAsset::HELIX_TAPER_IN, 0, 0.5f, 0.00005f},
                          Case{KxHelixAsset::HELIX_TAPER_OUT, 50, 0.25f, 0.5f}}) {
        helix->createHelixPath(4, KxHelixAsset::HELIX_CLOCKWISE, true, c.taper, c.amount,
                               KxHelixAsset::HELIX_SHAPE_0);
        ASSERT_EQ(helix->getNumPoints(), 17);
        EXPECT_NEAR(radius(helix, 0), c.first, 1e-5) << c.amount;
        EXPECT_NEAR(radius(helix, 16), c.last, 1e-5) << c.amount;
    }
}

TEST_F(KxHelixAssetTest, RecordTextBothWays) {
    KxHelixAsset* helix = created();
    ASSERT_NE(helix, nullptr);
    QbString record;
    helix->write(record);
    const std::string text(static_cast<const char*>(QbCharString(record)));
    // The base asset writes its own text first, so only the last 19 characters, the parameter line
    // with its newline, are compared.
    EXPECT_EQ(text.substr(text.size() - 19), "4.00 0 0 0 0.00 0 \n") << text;

    struct Case {
        const char* text;
        float turns;
        int direction;
        bool taperEnabled;
        int taper;
        float amount;
        int shape;
    };
    // Direction 2 falls back to 0, whereas any nonzero switch such as 7 turns the taper on. Turns
    // of 0.10 and -0.12 would each give one point and become 1, but 0.00 stays as it is because it
    // already counts as five points. The last record stops after the turns, so the rest read as
    // zero. All cases share one helix, so each read must also overwrite what the previous one
    // left.
    for (const Case& c : {Case{"2.50 1 1 0 30.00 0 \n", 2.5f, 1, true, 0, 30, 0},
                          Case{"4.25 2 7 1 0.00 1 \n", 4.25f, 0, true, 1, 0, 1},
                          Case{"0.10 0 0 0 0.00 0 \n", 1, 0, false, 0, 0, 0},
                          Case{"-0.12 0 0 0 0.00 0 \n", 1, 0, false, 0, 0, 0},
                          Case{"0.00 0 0 0 0.00 0 \n", 0, 0, false, 0, 0, 0},
                          Case{"1.50", 1.5f, 0, false, 0, 0, 0}}) {
        QbString in(c.text);
        helix->readParameters(in);
        EXPECT_FLOAT_EQ(helix->getNumTurns(), c.turns) << c.text;
        EXPECT_EQ(helix->getDirection(), c.direction) << c.text;
        EXPECT_EQ(helix->getTaperEnabled(), c.taperEnabled) << c.text;
        EXPECT_EQ(helix->getTaper(), c.taper) << c.text;
        EXPECT_FLOAT_EQ(helix->getTaperAmount(), c.amount) << c.text;
        EXPECT_EQ(helix->getShape(), c.shape) << c.text;
    }
}

TEST_F(KxHelixAssetTest, SavedHelixReadsBackWithItsParametersAndPoints) {
    KxHelixAsset* helix = created();
    ASSERT_NE(helix, nullptr);
    helix->setNumTurns(2.5f);
    helix->setDirection(KxHelixAsset::HELIX_COUNTER_CLOCKWISE);
    helix->enableTaper(true);
    helix->setTaperAmount(30);
    // The setters alone do not move the points, so the path is regenerated before it is saved.
    helix->createHelixPath();
    AssetRoundTrip saved;
    saved.save(helix, &meta);
    auto* again = dynamic_cast<KxHelixAsset*>(saved.read());
    ASSERT_NE(again, nullptr) << static_cast<const char*>(QbCharString(saved.record));
    EXPECT_FLOAT_EQ(again->getNumTurns(), 2.5f);
    EXPECT_EQ(again->getDirection(), KxHelixAsset::HELIX_COUNTER_CLOCKWISE);
    EXPECT_TRUE(again->getTaperEnabled());
    EXPECT_FLOAT_EQ(again->getTaperAmount(), 30);
    // The points come back with the path's own data, not generated again.
    ASSERT_EQ(again->getNumPoints(), helix->getNumPoints());
    // With 2.5 turns there are 11 points, and the taper to 0.15 takes 0.035 off the radius at each
    // step. Point 3 therefore has radius 0.395 and height 0.2, a place that depends on turns,
    // direction and taper together.
    EXPECT_TRUE(again->getPoint(3)->getPoint().equals(helix->getPoint(3)->getPoint(), 1e-10f));
    // The asset read back belongs to the test, which has to destroy it before deleting it.
    again->destroy();
    delete again;
}

TEST_F(KxHelixAssetTest, UpdateChangesOnlyTheParametersSetOnIt) {
    KxHelixAsset* helix = created();
    ASSERT_NE(helix, nullptr);
    auto* update = new KxHelixUpdateCmd(QbString(), nullptr);
    EXPECT_TRUE(update->isOfType(QbString("KxHelixUpdateCmd")));
    EXPECT_TRUE(update->isOfType(QbString("KxCreateAssetCommand")));
    update->setAssetId(helix->getId());
    update->setDirection(KxHelixAsset::HELIX_COUNTER_CLOCKWISE);
    ASSERT_EQ(run(update), QbCmd::Executed);
    EXPECT_EQ(helix->getDirection(), KxHelixAsset::HELIX_COUNTER_CLOCKWISE);
    // The command regenerates the path as well as setting the parameter: point 1 has moved to the
    // other side.
    EXPECT_LT(helix->getPoint(1)->getPoint()[0], -0.49f);
    EXPECT_EQ(update->getAsset(), nullptr);

    // Changed behind the command's back, so that undo can show it restores the direction alone.
    // The path is then rebuilt from the current turns: 2 turns give floor(8.5) + 1 = 9 points.
    helix->setNumTurns(2);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(helix->getDirection(), KxHelixAsset::HELIX_CLOCKWISE);
    EXPECT_FLOAT_EQ(helix->getNumTurns(), 2);
    EXPECT_EQ(helix->getNumPoints(), 9);
    EXPECT_GT(helix->getPoint(1)->getPoint()[0], 0.49f);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(helix->getDirection(), KxHelixAsset::HELIX_COUNTER_CLOCKWISE);

    // Undoing the creation and redoing it brings the same helix back,
    // generated from its current parameters.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // The first undo took back the redone update; this one takes back the creation. The helix
    // leaves the document but the object stays alive, which is why its id can still be asked for
    // and the redo can return the same pointer.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(assets.findAsset(helix->getId()), nullptr);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(assets.findAsset(helix->getId()), helix);
    EXPECT_EQ(helix->getNumPoints(), 9);

    // A command whose helix is gone changes nothing.
    auto* orphan = new KxHelixUpdateCmd(QbString(), nullptr);
    // No asset id is set, so the command has no helix to find and must fail.
    orphan->setNumTurns(3);
    EXPECT_EQ(run(orphan), QbCmd::Failed);
}

}  // namespace
