#pragma once
// A window that shows frames rendered elsewhere (Offscreen mode): a render
// thread draws through the platform GL layer into its own surface and hands
// each finished frame to present(), which is thread-safe; the window paints
// the last frame with the feedback marks over it. The player's render window
// is one. Direct rendering into the window is not offered here.

#include <platformui/Canvas.h>
#include <platformui/Window.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace plat::ui {

class GlWindow : public Window {
public:
    using Window::Window;

    // Any thread: `rgba` (width x height RGBA rows, top row first) becomes the
    // frame shown, a repaint is posted to the UI thread, and the marks drawn
    // over the old frame go with it, as an XOR drawing goes with the picture
    // it was drawn on. False (nothing changes) when the size does not match
    // the pixels.
    bool present(const std::vector<uint8_t>& rgba, int width, int height);
    // Any thread: toggles a mark over the frame; the same mark twice removes
    // it.
    void toggleFeedback(const Feedback& mark);

    // The frame shown, the marks over it and the frames presented so far.
    Image frame() const;
    std::vector<Feedback> feedback() const;
    int framesPresented() const;

protected:
    void onPaint(Canvas& canvas) override;

private:
    void repaintLater();

    mutable std::mutex mutex_;
    Image frame_;
    std::map<std::tuple<int, int, int, int, int>, Feedback> marks_;
    int presented_ = 0;
    std::atomic<bool> repaintPosted_{false};
};

}  // namespace plat::ui
