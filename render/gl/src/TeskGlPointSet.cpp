#include <render_gl/TeskGlPointSet.h>

#include <render_gl/TeskGlView.h>

#include <platformgl/Gl.h>

TeskGlPointSet::~TeskGlPointSet() { TeskGlPointSet::releaseArrays(); }

void TeskGlPointSet::releaseArrays() {
    teskAssign(coords_, static_cast<TeskCoordArray*>(nullptr));
    teskAssign(colors_, static_cast<TeskColorArray*>(nullptr));
}

void TeskGlPointSet::setCoords(TeskCoordArray* coords) { teskAssign(coords_, coords); }

void TeskGlPointSet::setColors(TeskColorArray* colors) { teskAssign(colors_, colors); }

bool TeskGlPointSet::draw(TeskView* view) {
    auto* glView = dynamic_cast<TeskGlView*>(view);
    if (!glView || !glView->isMaterialDrawn()) return false;
    // Pointer and count are read together now: the player may have given
    // the arrays new data since they were set.
    int32_t count = coords_ && coords_->getData() ? coords_->getCount() : 0;
    // Colours only when every point has one; fewer would be read past.
    bool colors = colors_ && colors_->getData() && colors_->getCount() >= count;
    glView->beginShape(0, 0x10);
    if (count <= 0) return true;
    gl::EnableClientState(GL_VERTEX_ARRAY);
    gl::VertexPointer(3, GL_FLOAT, 0, coords_->getData());
    if (colors) {
        gl::EnableClientState(GL_COLOR_ARRAY);
        gl::ColorPointer(3, GL_FLOAT, 0, colors_->getData());
    }
    gl::DrawArrays(GL_POINTS, 0, count);
    gl::DisableClientState(GL_VERTEX_ARRAY);
    if (colors) gl::DisableClientState(GL_COLOR_ARRAY);
    return true;
}
