/*
 * Draws the backdrop of a frame: it clears the colour and depth buffers, then draws a list of face
 * sets, each with an optional material, under the background's own matrix and depth range.
 * addFaceSet fills the list and takes a reference on what it stores; reset and the destructor give
 * those references back. draw works between matching pushes and pops of the matrix stacks and the
 * depth attributes, so it must run with the view's context current.
 */
#include <render_gl/TeskGlBackground.h>

#include <render_gl/TeskGlTexture.h>
#include <render_gl/TeskGlView.h>
#include <render_gl/TeskGlWarnings.h>

#include <renderutil/TeskCamera.h>
#include <renderutil/TeskFaceSet.h>

#include <platformgl/Gl.h>

#include <cstring>

TeskGlBackground::TeskGlBackground() {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(matrix_, identity, sizeof matrix_);
    reset(0.5f, 2.0f);
}

TeskGlBackground::~TeskGlBackground() { releaseEntries(); }

void TeskGlBackground::releaseEntries() {
    for (int i = 0; i < entries_.getCount(); ++i) {
        entries_[i].faceSet->release();
        if (entries_[i].material) entries_[i].material->release();
    }
    // The flag goes with the list: draw pushes a texture matrix only while some entry has a
    // texture.
    entries_.clear();
    anyTextured_ = false;
}

void TeskGlBackground::reset(float nearDistance, float farDistance) {
    // An empty or reversed range keeps the former distances, so the divisor far_ - near_ in draw
    // stays above zero. The entries are dropped in either case.
    if (nearDistance < farDistance) {
        near_ = nearDistance;
        far_ = farDistance;
    }
    releaseEntries();
}

void TeskGlBackground::setColor(const float rgb[3]) {
    std::memcpy(color_, rgb, sizeof color_);
    // Only noted here, so a colour can be set without touching OpenGL; the next draw sends it.
    colorChanged_ = true;
}

void TeskGlBackground::setMatrix(const float m[16]) { std::memcpy(matrix_, m, sizeof matrix_); }

void TeskGlBackground::setMatrix43(const float f[12]) { teskExpandMatrix43(f, matrix_); }

void TeskGlBackground::addFaceSet(TeskFaceSet* faceSet, TeskMaterial* material) {
    if (!faceSet) return;
    // The references are taken only after the append succeeds; a refused entry leaves both counts
    // as they were.
    if (!entries_.append({faceSet, material})) {
        teskGlWarning("Unable to add FaceSet to background!");
        return;
    }
    faceSet->ref();
    if (material) material->ref();
    // Sky and ground textures are drawn unfiltered: their seams stay sharp.
    if (material && material->getTexture()) {
        anyTextured_ = true;
        // This changes the texture object itself, so any other material that shares it is drawn
        // with GL_NEAREST too.
        if (auto* texture = dynamic_cast<TeskGlTexture*>(material->getTexture()))
            texture->forceNearest();
    }
}

void TeskGlBackground::draw(TeskView* view) {
    auto* glView = dynamic_cast<TeskGlView*>(view);
    if (!glView) return;
    if (colorChanged_) {
        gl::ClearColor(color_[0], color_[1], color_[2], 1);
        colorChanged_ = false;
    }
    // Runs even with no entries, because this call also clears the depth buffer for the frame.
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (entries_.getCount() == 0) return;

    glView->setMatrixMode(GL_MODELVIEW);
    gl::PushMatrix();
    gl::LoadMatrixf(matrix_);

    // The view's projection with the background's own depth range.
    float projection[16];
    // Copied because two elements are replaced. With near 0.5 and far 2 they become -2.5 / 1.5 =
    // -1.667 and -2 / 1.5 = -1.333; in a perspective projection, depth -0.5 then lands on -1 and
    // depth -2 on 1.
    std::memcpy(projection, glView->updateProjection(), sizeof projection);
    projection[10] = -(far_ + near_) / (far_ - near_);
    projection[14] = -2 * far_ * near_ / (far_ - near_);
    glView->setMatrixMode(GL_PROJECTION);
    gl::PushMatrix();
    gl::LoadMatrixf(projection);

    // With the depth test off OpenGL writes no depth either, so the background cannot hide the
    // scene drawn after it.
    gl::PushAttrib(GL_DEPTH_BUFFER_BIT);
    gl::Disable(GL_DEPTH_TEST);
    // anyTextured_ must not change before the matching pop below, or the texture stack gets out of
    // balance.
    if (anyTextured_) {
        glView->setMatrixMode(GL_TEXTURE);
        gl::PushMatrix();
        gl::LoadIdentity();
    }
    drawEntries(glView);
    // Each stack is popped in its own mode, whatever the entries left.
    if (anyTextured_) {
        glView->setMatrixMode(GL_TEXTURE);
        gl::PopMatrix();
    }
    glView->setMatrixMode(GL_PROJECTION);
    gl::PopAttrib();
    gl::PopMatrix();
    glView->setMatrixMode(GL_MODELVIEW);
    gl::PopMatrix();
}

// Last entry first; textured entries wait while the view's textures are off.
void TeskGlBackground::drawEntries(TeskGlView* view) {
    // Without a depth test the later drawing covers the earlier, so entry 0 ends up in front.
    for (int i = entries_.getCount() - 1; i >= 0; --i) {
        const Entry& e = entries_[i];
        if (anyTextured_ && view->texturesOff && e.material && e.material->getTexture()) continue;
        // Set before the draw, since the face set takes its passes and colours from the view's
        // current material.
        view->setMaterial(e.material);
        const bool textured = e.material && e.material->getTexture();
        if (textured) {
            // A panorama's soft or clear texels show the sky behind.
            gl::PushAttrib(GL_COLOR_BUFFER_BIT);
            gl::Enable(GL_BLEND);
            gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        e.faceSet->draw(view);
        if (textured) gl::PopAttrib();
    }
}
