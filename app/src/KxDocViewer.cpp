// The document's side of its 3D viewer: zoom levels, the page viewpoint and
// the commands the viewer sends.

#include <app/KxDoc.h>
#include <scenecore/ZvViewpoint.h>

#include <array>
#include <cmath>

namespace {
// Percentages run from closest to widest. A falling percentage means a growing field of view, and
// snapFieldOfView depends on that order.
constexpr std::array<float, 17> kxDocZoomTable = {1600.0f, 1200.0f, 800.0f, 600.0f, 400.0f, 300.0f,
                                                  200.0f,  150.0f,  100.0f, 66.67f, 50.0f,  33.33f,
                                                  25.0f,   16.67f,  12.5f,  8.33f,  6.25f};
}  // namespace

float KxDoc::zoomLevelPercent(int index) {
    if (index < 0) index = 0;
    if (index > 16) index = 16;
    return kxDocZoomTable[std::size_t(index)];
}

// Turns a zoom level into a camera angle in radians. With a short window side of 720 pixels, a
// page distance of 10 and index 8 (100 %), 720 / 144 = 5, 5 / 10 = 0.5, and 2 * atan(0.5) is about
// 0.927.
float KxDoc::getZoomFieldOfView(int index) {
    if (viewer == nullptr) return 0.0f;
    const SbVec2s size = viewer->getWindowSize();
    const float m = float(std::min(size[0], size[1]));
    const float d = viewer->getPageViewDistance();
    // A camera on the page has no zoom to speak of: keep what it shows.
    if (d <= 0.0f) return viewer->getFieldOfView();
    // 72 pixels per unit on the page at 100 %.
    return 2.0f * std::atan((m / 144.0f) * (100.0f / zoomLevelPercent(index)) / d);
}

int KxDoc::getZoomIndex(float fieldOfView) {
    if (viewer == nullptr) return 0;
    int best = 0;
    float bestDiff = 1e8f;
    for (int i = 0; i <= 16; ++i) {
        const float diff = std::fabs(getZoomFieldOfView(i) - fieldOfView);
        // The strict comparison lets the lower index win a tie, so index 0 results when all levels
        // give the same angle.
        if (diff < bestDiff) {
            bestDiff = diff;
            best = i;
        }
    }
    return best;
}

float KxDoc::snapFieldOfView(float fieldOfView) {
    if (viewer == nullptr) return 0.0f;
    float previous = 0.0f;
    for (int i = 0; i <= 16; ++i) {
        const float g = getZoomFieldOfView(i);
        // Picks the upper end of the interval holding the angle, unless the angle sits almost on
        // the lower end. With the window above, 0.7 lies between 150 % (0.6435) and 100 % (0.927)
        // and becomes 0.927, while 0.64355 falls back to the 150 % angle.
        if (fieldOfView <= g && fieldOfView >= previous)
            return std::fabs(fieldOfView - previous) < 0.0001f ? previous : g;
        previous = g;
    }
    // Reached when the angle is wider than the last level or negative.
    return 1.0f;
}

bool KxDoc::getDefaultViewpoint(SbVec3f& position, SbRotation& orientation, float& fieldOfView) {
    if (defaultViewpoint == nullptr) return false;
    position = defaultViewpoint->position.getValue();
    orientation = defaultViewpoint->orientation.getValue();
    fieldOfView = defaultViewpoint->fieldOfView.getValue();
    return true;
}

void KxDoc::doCommand(int command) {
    if (viewer == nullptr) return;
    if (plat::ui::Window* top = viewer->topLevel()) top->command(command, 0);
}
