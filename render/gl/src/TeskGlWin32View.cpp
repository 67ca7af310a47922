/*
 * Ties a view to the OpenGL context of a window surface. Attaching creates the context, reads its
 * limits, sets the first GL state and then lets the context go, so a caller has to make it current
 * again before drawing. Resizing and the driver query borrow the context: they take it only if it
 * was not current and give it back only in that case, so a caller in the middle of a frame keeps
 * it.
 */
#include <render_gl/TeskGlWin32View.h>

#include <platformgl/Gl.h>

TeskGlWin32View::TeskGlWin32View(TeskFactory* factory) : factory_(factory) {}

TeskGlWin32View::~TeskGlWin32View() { releaseContext(); }

void TeskGlWin32View::releaseContext() {
    // Deleting a context unbinds it first.
    context_.reset();
    ready_ = false;
}

int32_t TeskGlWin32View::attachWindow(void* window, uint32_t, bool) {
    // A view attached again lets its earlier context go first.
    if (context_) releaseContext();
    surface_ = static_cast<plat::GlSurface*>(window);

    plat::GlFormat wish;
    wish.colorBits = 24;
    wish.alphaBits = 8;
    wish.depthBits = 24;
    wish.stencilBits = 0;
    wish.accumBits = 0;
    std::string error;
    // A null window skips this call and leaves context_ empty, so it ends in the same report and
    // -1 as a failed creation.
    if (surface_) context_ = surface_->createContext(wish, &error);
    if (!context_) {
        report(1, 4, kCreateContextError);
        return -1;
    }
    plat::GlFormat format = context_->format();
    chooseFilterHint(format.generic, format.accelerated);
    if (!context_->makeCurrent()) {
        // Without a context, makeCurrent(), isCurrent() and swapBuffers() all return false.
        context_.reset();
        report(1, 3, kMakeCurrentError);
        return -1;
    }

    GLint lights = 0;
    gl::GetIntegerv(GL_MAX_LIGHTS, &lights);
    // A query that writes nothing leaves 0 here, and the earlier limit stays.
    if (lights > 0) lightLimit_ = lights;
    initializeGlState();
    context_->releaseCurrent();
    ready_ = true;
    return 0;
}

int32_t TeskGlWin32View::setWindowSize(uint32_t width, uint32_t height, int32_t x, int32_t y) {
    bool wasCurrent = isCurrent();
    // On failure neither the viewport nor the size kept by the base class changes.
    if (!wasCurrent && !makeCurrent()) return 1;
    gl::Viewport(x, y, GLsizei(width), GLsizei(height));
    TeskView::setWindowSize(width, height, x, y);
    if (!wasCurrent) releaseCurrent();
    return 0;
}

const char* TeskGlWin32View::getDriverInfo(const char** renderer, const char** vendor,
                                           const char** version) {
    bool wasCurrent = isCurrent();
    if (wasCurrent || makeCurrent()) {
        auto text = [](GLenum name) {
            const GLubyte* s = gl::GetString(name);
            // glGetString may return null, from which a std::string must not be built.
            return std::string(s ? reinterpret_cast<const char*>(s) : "");
        };
        renderer_ = text(GL_RENDERER);
        vendor_ = text(GL_VENDOR);
        version_ = text(GL_VERSION);
        extensions_ = text(GL_EXTENSIONS);
        if (!wasCurrent) releaseCurrent();
    }
    // The pointers lead into the view's own strings: a later query can invalidate them, and they
    // end with the view. If the context could not be taken, they give the text of the last
    // successful query.
    if (renderer) *renderer = renderer_.c_str();
    if (vendor) *vendor = vendor_.c_str();
    if (version) *version = version_.c_str();
    return extensions_.c_str();
}

bool TeskGlWin32View::makeCurrent() { return context_ && context_->makeCurrent(); }

bool TeskGlWin32View::releaseCurrent() {
    if (!isCurrent()) return false;
    context_->releaseCurrent();
    return true;
}

bool TeskGlWin32View::isCurrent() const { return context_ && context_->isCurrent(); }

bool TeskGlWin32View::swapBuffers() { return context_ && context_->swapBuffers(); }
