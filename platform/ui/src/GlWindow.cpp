/*
 * Takes finished RGBA frames and feedback marks, keeps the latest of them under a mutex, and
 * paints them when the window is next drawn. present() and toggleFeedback() change the state and
 * then ask for a repaint through post(), so they need not run where painting does. The readers
 * return copies made under the same mutex.
 */
#include <platformui/GlWindow.h>

namespace plat::ui {

bool GlWindow::present(const std::vector<uint8_t>& rgba, int width, int height) {
    // The buffer must hold exactly four bytes a pixel; anything else is refused and the old frame
    // stays.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        return false;
    // Built before the lock is taken, so a paint waits for the move alone and not for the pixel
    // loop. The alpha byte is dropped.
    Image next(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            next.setPixel(x, y, rgb(p[0], p[1], p[2]));
        }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        frame_ = std::move(next);
        // Marks belong to the frame they were drawn over, so a new frame starts without them.
        marks_.clear();
        ++presented_;
    }
    repaintLater();
    return true;
}

void GlWindow::toggleFeedback(const Feedback& mark) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // erase() returns 0 when the key was absent, and then the mark is added; toggling the same
        // key twice removes it.
        if (!marks_.erase(mark.key())) marks_.emplace(mark.key(), mark);
    }
    repaintLater();
}

// One repaint waits at a time, however many frames arrive meanwhile.
void GlWindow::repaintLater() {
    if (repaintPosted_.exchange(true)) return;
    post([this] {
        // Cleared before invalidate(), so a frame that arrives from here on posts a repaint of its
        // own.
        repaintPosted_ = false;
        invalidate();
    });
}

Image GlWindow::frame() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return frame_;
}

std::vector<Feedback> GlWindow::feedback() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Feedback> out;
    for (const auto& [key, mark] : marks_) out.push_back(mark);
    return out;
}

int GlWindow::framesPresented() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return presented_;
}

void GlWindow::onPaint(Canvas& canvas) {
    // Held for the whole paint. The mutex is not recursive, so nothing called from here may use
    // frame() or feedback().
    std::lock_guard<std::mutex> lock(mutex_);
    if (!frame_.empty()) canvas.maskedImage(frame_, Image(frame_.width(), frame_.height()), {0, 0});
    for (const auto& [key, mark] : marks_) canvas.toggleFeedback(mark);
}

}  // namespace plat::ui
