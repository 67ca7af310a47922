/*
 * Tests the colour picker by driving it with mouse events in a real window and comparing its HSV
 * value, its callbacks, its marker and the pixels it draws. Coordinates grow upwards from the
 * bottom left. The picture is a hue spectrum with a grey bar 11 pixels wide on its right; the
 * lower half of the spectrum varies value at full saturation, the upper half varies saturation at
 * full value. Most expected numbers come from a 200 by 101 window, where the spectrum is 186 wide
 * and each half is 50 high.
 */
#include "GlWindowFixture.h"

#include <assetkit/KxColorPicker.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Records what the picker reports, one list per callback. The callbacks are static and get the log
// back through the void pointer given at registration; each copies the three floats, so an entry
// does not change when the picker's colour does.
struct PickerLog {
    std::vector<std::array<float, 3>> changed, finished, pressed;
    static void onChanged(void* d, const float hsv[3]) {
        static_cast<PickerLog*>(d)->changed.push_back({hsv[0], hsv[1], hsv[2]});
    }
    static void onFinish(void* d, const float hsv[3]) {
        static_cast<PickerLog*>(d)->finished.push_back({hsv[0], hsv[1], hsv[2]});
    }
    static void onPress(void* d, const float hsv[3]) {
        static_cast<PickerLog*>(d)->pressed.push_back({hsv[0], hsv[1], hsv[2]});
    }
};

class KxColorPickerTest : public GlWindowFixture {
protected:
    // The callbacks are attached after creation, so the log holds only what happens from then on.
    void open(int width, int height) {
        ASSERT_TRUE(picker.Create(&parent, {0, 0, width, height}));
        ASSERT_TRUE(picker.setContext());
        picker.setChangedCallback(&PickerLog::onChanged, &log);
        picker.setFinishCallback(&PickerLog::onFinish, &log);
        picker.setPressCallback(&PickerLog::onPress, &log);
    }
    void expectHsv(float h, float s, float v) {
        const float* hsv = picker.getHSVValue();
        EXPECT_FLOAT_EQ(hsv[0], h);
        EXPECT_FLOAT_EQ(hsv[1], s);
        EXPECT_FLOAT_EQ(hsv[2], v);
    }
    void setHsv(float h, float s, float v) {
        const float hsv[3] = {h, s, v};
        picker.setHSVValue(hsv);
    }

    KxColorPicker picker;
    PickerLog log;
};

TEST_F(KxColorPickerTest, LayoutFollowsTheWindowSize) {
    struct Case {
        int w, h, spectrum, width, height;
    } cases[] = {{200, 101, 186, 197, 100}, {17, 4, 6, 17, 4}, {11, 3, 0, 11, 2}};
    // The spectrum gets what the 11-pixel bar leaves, rounded down to a multiple of 6 so that the
    // hue stops fall on whole pixels; the height is rounded down to even so that it halves
    // exactly. For 200 by 101: 189 becomes 186, the width is 186 + 11 = 197 and the height 100. At
    // width 11 the spectrum is 0 but the bar still fits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        const KxColorPicker::Picture p = KxColorPicker::makePicture(c.w, c.h, false);
        EXPECT_EQ(p.spectrumWidth, c.spectrum);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        EXPECT_EQ(p.halfHeight, c.height / 2);
        EXPECT_EQ(p.rgb.size(), size_t(c.width) * size_t(c.height) * 3);
    }
    const KxColorPicker::Picture p = KxColorPicker::makePicture(200, 101, false);
    // Six equal steps of 186 / 6 = 31 pixels, with both ends included.
    const std::array<int, 7> stops{0, 31, 62, 93, 124, 155, 186};
    EXPECT_EQ(p.hueStops, stops);
}

TEST_F(KxColorPickerTest, PressesPickByPosition) {
    open(200, 101);
    // At (93, 25) hue is 93 / 186 = 0.5 and value 25 / 50 = 0.5. At (93, 75) saturation is 1 - 25
    // / 50 = 0.5. From x 186 on, the grey bar is picked, which sets hue and saturation to 0.
    // Points outside are pulled to the nearest edge: (250, 150) ends in the white square, (-5, -5)
    // at hue 0 and value 0.
    struct Case {
        int x, y;
        float h, s, v;
    } cases[] = {{93, 25, 0.5f, 1, 0.5f}, {93, 75, 0.5f, 0.5f, 1}, {190, 5, 0, 0, 0},
                 {190, 95, 0, 0, 1},      {190, 50, 0, 0, 0.5f},   {250, 150, 0, 0, 1},
                 {-5, -5, 0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        click(picker, c.x, c.y);
        expectHsv(c.h, c.s, c.v);
        EXPECT_FALSE(picker.isDragging());
    }
}

TEST_F(KxColorPickerTest, TheShownPictureHasTheSpectrumAndTheGreyBar) {
    open(200, 101);
    setHsv(0.5f, 0.25f, 0.25f);  // off the picture: no marker in the way
    ASSERT_TRUE(picker.paintNow());
    ASSERT_EQ(picker.frame().width(), 200);
    ASSERT_EQ(picker.frame().height(), 101);
    // The yellow stop at x 31 is read in row 49, where value is 49 / 50, so the channels are 250
    // and not 255. The picture covers columns 0 to 196 and rows 0 to 99, which puts x 198 and y
    // 100 on the background.
    struct Case {
        int x, y, r, g, b;
    } cases[] = {
        {93, 25, 0, 128, 128},     // hue 0.5, value 0.5
        {93, 75, 128, 255, 255},   // hue 0.5, saturation 0.5
        {31, 49, 250, 250, 0},     // the yellow stop near the middle
        {190, 5, 0, 0, 0},         // black square
        {190, 95, 255, 255, 255},  // white square
        {198, 50, 192, 192, 192},  // right of the picture: the background
        {50, 100, 192, 192, 192},  // above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        const auto p = pixel(picker, c.x, c.y);
        EXPECT_NEAR(p[0], c.r, 6);
        EXPECT_NEAR(p[1], c.g, 6);
        EXPECT_NEAR(p[2], c.b, 6);
    }
    // The grey bar ramps from black to white between its squares.
    const auto mid = pixel(picker, 191, 50);
    EXPECT_NEAR(mid[0], 128, 4);
    EXPECT_EQ(mid[0], mid[1]);
    EXPECT_LT(pixel(picker, 191, 20)[0], pixel(picker, 191, 80)[0]);
}

TEST_F(KxColorPickerTest, TheMarkerFollowsTheColour) {
    open(200, 101);
    // The spectrum holds only colours with saturation or value at 1, and the bar only greys, so a
    // colour with both at 0.25 has no marker. Greys are marked at the middle column of the bar,
    // 186 + 5 = 191.
    struct Case {
        float h, s, v;
        bool shown;
        int x, y;
    } cases[] = {
        {0.5f, 1, 0.5f, true, 93, 25}, {0.5f, 0.5f, 1, true, 93, 75},
        {0, 0, 0, true, 191, 5},       {0, 0, 0.5f, true, 191, 50},
        {0, 0, 1, true, 191, 95},      {0.5f, 0.25f, 0.25f, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.h << "," << c.s << "," << c.v);
        setHsv(c.h, c.s, c.v);
        int x = -1, y = -1;
        EXPECT_EQ(picker.markerPosition(x, y), c.shown);
        if (c.shown) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
    // White picked in the spectrum stays at its top edge at the picked hue.
    click(picker, 62, 100);
    expectHsv(62.0f / 186.0f, 0, 1);
    int x = 0, y = 0;
    ASSERT_TRUE(picker.markerPosition(x, y));
    EXPECT_EQ(x, 62);
    EXPECT_EQ(y, 100);

    // Drawn: white arms on a dark colour, a gap in the middle.
    setHsv(0.5f, 1, 0.5f);
    ASSERT_TRUE(picker.paintNow());
    // Probed five pixels from the centre, on an arm; the probe one pixel away falls in the gap.
    EXPECT_EQ(pixel(picker, 93 + 5, 25), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixel(picker, 93, 25 - 5), (std::array<int, 3>{255, 255, 255}));
    EXPECT_NE(pixel(picker, 93 + 1, 25), (std::array<int, 3>{255, 255, 255}));
    // Black arms on the light grey of the bar.
    setHsv(0, 0, 0.75f);
    ASSERT_TRUE(picker.paintNow());
    // Value 0.75 puts the marker's centre at row 69 of the bar's ramp.
    EXPECT_EQ(pixel(picker, 191, 69 + 5), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(KxColorPickerTest, ADragReportsEachChangeAndOneFinish) {
    open(200, 101);
    press(picker, 93, 25);
    EXPECT_TRUE(picker.isDragging());
    ASSERT_EQ(log.pressed.size(), 1u);
    // The press callback runs before the pick is applied, so it sees the starting colour, white.
    EXPECT_EQ(log.pressed[0], (std::array<float, 3>{0, 0, 1}));  // before the move
    move(picker, 93, 25);                                        // same place: no change
    move(picker, 124, 25);
    release(picker, 124, 25);
    // One change from the press and one from the move to x 124; the move in place adds none.
    ASSERT_EQ(log.changed.size(), 2u);
    EXPECT_FLOAT_EQ(log.changed[1][0], 124.0f / 186.0f);
    ASSERT_EQ(log.finished.size(), 1u);
    EXPECT_EQ(log.finished[0], log.changed[1]);
    // Motion without a press picks nothing.
    move(picker, 10, 10);
    EXPECT_EQ(log.changed.size(), 2u);
    // A press on the current colour changes nothing, the release still
    // finishes.
    click(picker, 124, 25);
    EXPECT_EQ(log.changed.size(), 2u);
    EXPECT_EQ(log.finished.size(), 2u);
}

TEST_F(KxColorPickerTest, SetValueKeepsWhatAGreyCannotTell) {
    open(200, 101);
    setHsv(0.25f, 0.75f, 0.5f);
    // A grey has no hue of its own, so the old hue 0.25 stays and only saturation and value are
    // replaced.
    picker.setValue(SbColor(0.5f, 0.5f, 0.5f));
    expectHsv(0.25f, 0, 0.5f);
    setHsv(0.25f, 0.75f, 0.5f);
    // Black tells nothing of saturation either, so both hue and saturation survive and only value
    // drops to 0.
    picker.setValue(SbColor(0, 0, 0));
    expectHsv(0.25f, 0.75f, 0);
    picker.setValue(SbColor(0, 0, 1));
    expectHsv(2.0f / 3.0f, 1, 1);
    // Colours set by the program are not reported; the changed callback is for picks with the
    // mouse.
    EXPECT_TRUE(log.changed.empty());
    // Out of range is clamped.
    setHsv(-1, 2, 0.5f);
    expectHsv(0, 1, 0.5f);
}

TEST_F(KxColorPickerTest, ClampToRange) {
    struct Case {
        // NaN compares false with both bounds, yet it must come out as the lower bound and not
        // pass through.
        float in, out;
    } cases[] = {{-1, 0}, {0.5f, 0.5f}, {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        float v = c.in;
        KxColorPicker::clampToRange(v, 0, 1);
        EXPECT_EQ(v, c.out);
    }
    int i = 12;
    KxColorPicker::clampToRange(i, 0, 10);
    EXPECT_EQ(i, 10);
}

// Narrower than the grey bar the layout has no room: nothing is drawn and
// nothing picked until the window grows.
TEST_F(KxColorPickerTest, ATooNarrowPickerDrawsNothingUntilResized) {
    // 8 is less than the bar's 11 pixels, so the picture is empty, unlike at width 11, where the
    // bar remains.
    open(8, 101);
    EXPECT_TRUE(picker.picture().empty());
    ASSERT_TRUE(picker.paintNow());
    const plat::ui::Image frame = picker.frame();
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) ASSERT_EQ(pixel(picker, x, y), background());
    click(picker, 4, 50);
    EXPECT_TRUE(log.changed.empty());
    EXPECT_TRUE(log.finished.empty());
    EXPECT_FALSE(picker.isDragging());

    // Resizing alone must rebuild the picture; the picker is not created again.
    picker.setRect({0, 0, 200, 101});
    EXPECT_EQ(picker.picture().spectrumWidth, 186);
    click(picker, 93, 25);
    expectHsv(0.5f, 1, 0.5f);
}

TEST_F(KxColorPickerTest, TheInterpolatedVariantMatchesTheStops) {
    const KxColorPicker::Picture p = KxColorPicker::makePicture(200, 101, true);
    ASSERT_EQ(p.width, 197);
    auto at = [&](int x, int y) {
        // Pixels are three bytes each in rows without padding, the bottom row first.
        const uint8_t* px = &p.rgb[(size_t(y) * size_t(p.width) + size_t(x)) * 3];
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    // Near the green stop in the middle row: green; at the top: near white.
    const auto green = at(62, 50);
    // Row 50 is where the halves meet, with saturation and value both full, so the stop at x 62
    // shows pure green.
    EXPECT_LT(green[0], 10);
    EXPECT_GT(green[1], 245);
    // In row 98 saturation is down to 1 - 48 / 50 = 0.04, which lifts red to about 245; in row 1
    // value is 0.02, which leaves green at about 5.
    EXPECT_GT(at(62, 98)[0], 240);
    EXPECT_LT(at(62, 1)[1], 10);
}

}  // namespace
