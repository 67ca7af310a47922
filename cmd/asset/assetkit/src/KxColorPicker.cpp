/*
 * Paints a colour chart with a grey bar at its right and turns clicks and drags on it into hue,
 * saturation and value. A resize renders the chart into a byte picture, a redraw copies that
 * picture and puts a marker over it, and mouse events end in moveMarker, which stores the picked
 * colour and reports it. makePicture, markerPosition and moveMarker share one layout, with hue
 * across and black to full colour to white going up, so they must be changed together. Setting a
 * colour from code repaints but calls no callback.
 */
#include <assetkit/KxColorPicker.h>

#include <platformgl/Gl.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Width of the grey bar and height of its black and white squares.
constexpr int kBar = 11;

uint8_t pickerByte(float c) { return uint8_t(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Pixels outside the picture are dropped, which lets makePicture draw its separator lines
// unchecked: at height 8, rows 11 and -3 both miss.
void putPickerPixel(KxColorPicker::Picture& p, int x, int y, const SbColor& c) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
    uint8_t* at = &p.rgb[(size_t(y) * size_t(p.width) + size_t(x)) * 3];
    at[0] = pickerByte(c[0]);
    at[1] = pickerByte(c[1]);
    at[2] = pickerByte(c[2]);
}

SbColor mixPickerColors(const SbColor& a, const SbColor& b, float t) { return a + (b - a) * t; }

// The grey bar's value at a row: black below the black square's top,
// white from the white square's bottom, a ramp between.
float greyBarValue(float y, int height) {
    const int ramp = height - 2 * kBar;
    if (y < kBar) return 0;
    if (y > height - kBar) return 1;
    // Reached only at height 22 with y exactly 11, where both squares meet, as the tests above
    // settle all smaller heights. It keeps a zero ramp out of the division and gives 1.
    if (ramp <= 0) return y * 2 >= height ? 1.0f : 0.0f;
    return std::clamp((y - kBar) / float(ramp), 0.0f, 1.0f);
}
}  // namespace

const std::array<SbColor, 7> KxColorPicker::hueColors_ = KxColorPicker::makeHueColors();

// Six hue segments need seven stops, so red stands at both ends and segment 5 can still read its
// right neighbour at index 6.
std::array<SbColor, 7> KxColorPicker::makeHueColors() {
    return {SbColor(1, 0, 0), SbColor(1, 1, 0), SbColor(0, 1, 0), SbColor(0, 1, 1),
            SbColor(0, 0, 1), SbColor(1, 0, 1), SbColor(1, 0, 0)};
}

KxColorPicker::Picture KxColorPicker::makePicture(int width, int height, bool quads) {
    Picture p;
    // Narrower than the grey bar there is no room for a picture at all.
    if (width < kBar || height < 2) return p;
    // Rounding down makes both halves equally high and the six hue segments equally wide. A 200 by
    // 101 window gives height 100, halfHeight 50, spectrumWidth 186 and width 197, with hue stops
    // 31 apart.
    p.height = height / 2 * 2;
    p.halfHeight = p.height / 2;
    p.spectrumWidth = (width - kBar) / 6 * 6;
    p.width = p.spectrumWidth + kBar;
    for (int i = 0; i < 7; ++i) p.hueStops[size_t(i)] = p.spectrumWidth / 6 * i;
    p.rgb.assign(size_t(p.width) * size_t(p.height) * 3, 0);

    const int sw = p.spectrumWidth, hh = p.halfHeight;
    // At widths 11 to 16 the spectrum is 0 wide and this loop does not run, so sw / 6 is never a
    // zero divisor.
    for (int x = 0; x < sw; ++x) {
        SbColor hue;
        if (quads) {
            // Colours interpolated between the hue stops at pixel centres.
            const int seg = std::min(x / (sw / 6), 5);
            const float t = (x + 0.5f - float(p.hueStops[size_t(seg)])) / float(sw / 6);
            hue = mixPickerColors(hueColors_[size_t(seg)], hueColors_[size_t(seg) + 1], t);
        }
        for (int y = 0; y < p.height; ++y) {
            SbColor c;
            if (quads) {
                c = y >= hh ? mixPickerColors(hue, SbColor(1, 1, 1), (y + 0.5f - hh) / float(hh))
                            : mixPickerColors(SbColor(0, 0, 0), hue, (y + 0.5f) / float(hh));
            } else if (y >= hh) {
                c.setHSVValue(float(x) / float(sw), 2.0f - float(y) / float(hh), 1.0f);
            } else {
                c.setHSVValue(float(x) / float(sw), 1.0f, float(y) / float(hh));
            }
            putPickerPixel(p, x, y, c);
        }
    }
    // The grey bar, with the lines that set off its squares and the
    // spectrum.
    for (int x = sw; x < p.width; ++x)
        for (int y = 0; y < p.height; ++y) {
            const float v = greyBarValue(y + 0.5f, p.height);
            putPickerPixel(p, x, y, SbColor(v, v, v));
        }
    for (int x = sw; x < p.width; ++x) {
        putPickerPixel(p, x, kBar, SbColor(0.6f, 0.6f, 0.6f));
        putPickerPixel(p, x, p.height - kBar, SbColor(0, 0, 0));
    }
    for (int y = 0; y < p.height; ++y) putPickerPixel(p, sw, y, SbColor(0.4f, 0.4f, 0.4f));
    // The outline.
    for (int x = 0; x < p.width; ++x) {
        putPickerPixel(p, x, 0, SbColor(0, 0, 0));
        putPickerPixel(p, x, p.height - 1, SbColor(0, 0, 0));
    }
    for (int y = 0; y < p.height; ++y) {
        putPickerPixel(p, 0, y, SbColor(0, 0, 0));
        putPickerPixel(p, p.width - 1, y, SbColor(0, 0, 0));
    }
    return p;
}

KxColorPicker::KxColorPicker() { bufferMode_ = 3; }

KxColorPicker::~KxColorPicker() = default;

void KxColorPicker::clampToRange(float& value, float low, float high) {
    // The negated test is also true for NaN, so NaN becomes low instead of slipping through both
    // comparisons.
    if (!(value >= low))
        value = low;
    else if (value > high)
        value = high;
}

void KxColorPicker::clampToRange(int& value, int low, int high) {
    if (value < low)
        value = low;
    else if (value > high)
        value = high;
}

void KxColorPicker::setHSVValue(const float hsv[3]) {
    if (hsv[0] == hsv_[0] && hsv[1] == hsv_[1] && hsv[2] == hsv_[2]) return;
    for (int i = 0; i < 3; ++i) {
        hsv_[i] = hsv[i];
        clampToRange(hsv_[i], 0, 1);
    }
    updateWindow();
}

void KxColorPicker::setValue(const SbColor& color) {
    float hsv[3];
    color.getHSVValue(hsv);
    // A grey has no hue of its own and black no saturation, so the old ones are kept. The hue test
    // must come first, while hsv[1] still holds the new colour's saturation.
    if (hsv[1] == 0) hsv[0] = hsv_[0];
    if (hsv[2] == 0) hsv[1] = hsv_[1];
    setHSVValue(hsv);
}

void KxColorPicker::doInitContext() { initFlatContext(); }

void KxColorPicker::doResize(int width, int height) {
    setOrthoProjection();
    // The variable only has to exist, whatever its value, to select the interpolated colours; it
    // is read again at each resize.
    picture_ = makePicture(width, height, std::getenv("TARNEL_AI_CUSTOM_QUAD") != nullptr);
}

void KxColorPicker::redraw() {
    const SbColor back = getSchemeBackgroundColor();
    if (!dragging_) {
        gl::ClearColor(back[0], back[1], back[2], 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    }
    if (!picture_.empty()) {
        // Picture rows are packed without padding. With GL's default alignment of 4, a 197 pixel
        // row of 591 bytes would be read as 592 and the image would slant.
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::RasterPos2f(0, 0);
        gl::DrawPixels(picture_.width, picture_.height, GL_RGB, GL_UNSIGNED_BYTE,
                       picture_.rgb.data());
        if (isWindowEnabled())
            drawMarker();
        else
            drawDisabled(0);
    }
    swapBuffers();
}

bool KxColorPicker::markerPosition(int& x, int& y) const {
    if (picture_.empty()) return false;
    const float h = hsv_[0], s = hsv_[1], v = hsv_[2];
    const int sw = picture_.spectrumWidth, ph = picture_.height;
    // White lies both on the spectrum's top edge and on the bar; pickedInSpectrum_ decides which
    // one gets the marker. Other greys go to the bar: with ph 100, v 0.5 gives row 11 + 39 = 50.
    if (s == 0 && !(v == 1 && pickedInSpectrum_)) {
        x = sw + 5;
        y = v == 0 ? 5 : v == 1 ? ph - 5 : kBar + int(float(ph - 2 * kBar) * v);
    } else if (v == 1) {
        x = int(float(sw) * h);
        y = int(float(picture_.halfHeight) * (2 - s));
    } else if (s == 1) {
        x = int(float(sw) * h);
        y = int(float(picture_.halfHeight) * v);
    } else {
        // A colour with saturation between 0 and 1 and value below 1 has no place on the chart, so
        // no marker is drawn.
        return false;
    }
    return true;
}

void KxColorPicker::drawMarker() {
    int x = 0, y = 0;
    if (!markerPosition(x, y)) return;
    const float v = hsv_[2];
    const bool white = v < 0.6f || (x < picture_.spectrumWidth && v < 0.7f);
    const float c = white ? 1.0f : 0.0f;
    gl::Color3f(c, c, c);
    gl::LineWidth(1);
    // Pixel centres, so each arm covers whole pixels.
    const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
    gl::Begin(GL_LINES);
    gl::Vertex2f(cx - 3, cy);
    gl::Vertex2f(cx - 9, cy);
    gl::Vertex2f(cx + 3, cy);
    gl::Vertex2f(cx + 9, cy);
    gl::Vertex2f(cx, cy - 3);
    gl::Vertex2f(cx, cy - 9);
    gl::Vertex2f(cx, cy + 3);
    gl::Vertex2f(cx, cy + 9);
    gl::End();
}

int KxColorPicker::processEvent(const SoEvent* event) {
    if (event->isOfType(SoLocation2Event::getClassTypeId())) {
        if (!dragging_) return 0;
        moveMarker(event->getPosition()[0], event->getPosition()[1]);
        return 1;
    }
    if (SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1)) {
        // Without a picture there is nothing to pick from.
        if (picture_.empty()) return 0;
        dragging_ = 1;
        // Called before moveMarker, so the callback still sees the colour from before the drag.
        if (pressCB_ != nullptr) pressCB_(pressData_, hsv_);
        moveMarker(event->getPosition()[0], event->getPosition()[1]);
        return 1;
    }
    if (SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1) && dragging_) {
        dragging_ = 0;
        if (finishCB_ != nullptr) finishCB_(finishData_, hsv_);
        return 1;
    }
    return 0;
}

void KxColorPicker::moveMarker(int x, int y) {
    if (picture_.empty()) return;
    const Picture& p = picture_;
    // The upper limits are the full sizes, not one less, so that dragging past the top gives y
    // equal to the height, where saturation comes out as exactly 0 or the bar as 1.
    clampToRange(x, 0, p.width);
    clampToRange(y, 0, p.height);
    float hsv[3];
    if (x < p.spectrumWidth) {
        pickedInSpectrum_ = 1;
        hsv[0] = float(x) / float(p.spectrumWidth);
        if (y < p.halfHeight) {
            hsv[1] = 1;
            hsv[2] = float(y) / float(p.halfHeight);
        } else {
            hsv[1] = 2.0f - float(y) / float(p.halfHeight);
            hsv[2] = 1;
        }
    } else {
        pickedInSpectrum_ = 0;
        hsv[0] = 0;
        hsv[1] = 0;
        hsv[2] = greyBarValue(float(y), p.height);
    }
    if (hsv[0] == hsv_[0] && hsv[1] == hsv_[1] && hsv[2] == hsv_[2]) return;
    std::copy(hsv, hsv + 3, hsv_);
    updateWindow();
    if (changedCB_ != nullptr) changedCB_(changedData_, hsv_);
}
