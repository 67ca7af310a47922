#pragma once
// The colour field of the spectrum page: saturated hues from left to right,
// fading to black towards the bottom and to white towards the top, and a
// grey bar at the right. Pressing and dragging the left button picks; a
// cross marks the current colour. The picture is computed once per size
// and every repaint only copies it and draws the marker.

#include <assetkit/OpenGLWnd.h>

#include <array>
#include <cstdint>
#include <vector>

class KxColorPicker : public OpenGLWnd {
public:
    using ColorCB = void(void* data, const float hsv[3]);

    // The picture for a window size: the layout and its RGB rows, bottom row
    // first. Empty (width 0) when the window is too narrow for a spectrum.
    struct Picture {
        int width = 0;   // spectrum width + 11
        int height = 0;  // window height rounded down to even
        int halfHeight = 0;
        int spectrumWidth = 0;  // a multiple of 6
        std::array<int, 7> hueStops{};
        std::vector<uint8_t> rgb;
        bool empty() const { return width == 0 || height == 0; }
    };
    // Pure: the picture of a window `width` × `height`; `quads` is the
    // interpolated variant.
    static Picture makePicture(int width, int height, bool quads);

    KxColorPicker();
    ~KxColorPicker() override;

    // Stores the colour clamped to [0, 1]; repaints when it changed. No
    // callback.
    void setHSVValue(const float hsv[3]);
    const float* getHSVValue() const { return hsv_; }
    // From RGB: a grey keeps the hue, black keeps hue and saturation.
    void setValue(const SbColor& color);

    void setPressCallback(ColorCB* callback, void* data) {
        pressCB_ = callback;
        pressData_ = data;
    }
    void setChangedCallback(ColorCB* callback, void* data) {
        changedCB_ = callback;
        changedData_ = data;
    }
    void setFinishCallback(ColorCB* callback, void* data) {
        finishCB_ = callback;
        finishData_ = data;
    }
    // Whether the left button is held after a press in the picker.
    bool isDragging() const { return dragging_ != 0; }
    // Whether the last pick landed in the spectrum (else on the grey bar).
    bool pickedInSpectrum() const { return pickedInSpectrum_ != 0; }
    const Picture& picture() const { return picture_; }
    static const std::array<SbColor, 7>& hueColors() { return hueColors_; }

    // Not a number gives `low`.
    static void clampToRange(float& value, float low, float high);
    static void clampToRange(int& value, int low, int high);

    // Where the marker is drawn for the current colour; false when the
    // colour is not on the picture.
    bool markerPosition(int& x, int& y) const;

protected:
    void redraw() override;
    void doResize(int width, int height) override;
    void doInitContext() override;
    int processEvent(const SoEvent* event) override;

private:
    static std::array<SbColor, 7> makeHueColors();
    void drawMarker();
    void moveMarker(int x, int y);

    float hsv_[3] = {0, 0, 1};
    Picture picture_;
    int pickedInSpectrum_ = 0;
    int dragging_ = 0;
    ColorCB* pressCB_ = nullptr;
    void* pressData_ = nullptr;
    ColorCB* changedCB_ = nullptr;
    void* changedData_ = nullptr;
    ColorCB* finishCB_ = nullptr;
    void* finishData_ = nullptr;
    static const std::array<SbColor, 7> hueColors_;
};
