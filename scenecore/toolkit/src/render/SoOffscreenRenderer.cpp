/*
 * Renders a scene into an offscreen surface and hands out the pixels as a buffer, raw bytes, an
 * image file or PostScript. Each render builds a fresh OpenGL context with its own cache context
 * number, and the readers then work on that context, so a successful render must come first. The
 * pixel buffer is read lazily and dropped at the next render. Without offscreen support in the
 * build, rendering returns FALSE.
 */
#include <cstdlib>
#include <cstring>
#include <vector>

#include <imageload/YpImage.h>
#include <platformgl/Gl.h>
#if NIMBRA_GL_OFFSCREEN
#include <platformgl/GlOffscreen.h>
#endif

#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoOffscreenRenderer.h>

namespace {
// Cache contexts of offscreen renders: numbers no window uses.
unsigned long nextCacheContext = 10000;

// Maps a component count to the OpenGL pixel format; the Components values are used directly as
// such counts.
GLenum formatOf(int numComponents) {
    switch (numComponents) {
        case 1: return GL_LUMINANCE;
        case 2: return GL_LUMINANCE_ALPHA;
        case 4: return GL_RGBA;
        default: return GL_RGB;
    }
}
}  // namespace

// The offscreen surface and its context, with the cache context rendered in.
struct SoOffscreenRenderer::Pixmap {
#if NIMBRA_GL_OFFSCREEN
    std::unique_ptr<plat::GlOffscreenSurface> surface;
#endif
    std::unique_ptr<plat::GlContext> context;
    int width = 0;
    int height = 0;
    unsigned long cacheContext = 0;

    // The context goes, and with it every display list and texture made in
    // it; the objects that named them are dropped without OpenGL calls.
    void dropContext() {
        context.reset();
        // Zero means nothing was rendered in this context yet, so there is nothing to release.
        if (cacheContext != 0)
            SoGLCacheContextElement::releaseContext(static_cast<int>(cacheContext));
        cacheContext = 0;
    }
    ~Pixmap() { dropContext(); }
};

SoOffscreenRenderer::SoOffscreenRenderer(const SbViewportRegion& viewportRegion)
    : ownAction(new SoGLRenderAction(viewportRegion)), pixmap(std::make_unique<Pixmap>()) {}

// The caller's action is used for rendering but not owned. The own action starts with the same
// region, or a default one if action is null.
SoOffscreenRenderer::SoOffscreenRenderer(SoGLRenderAction* action)
    : userAction(action),
      ownAction(new SoGLRenderAction(action != nullptr ? action->getViewportRegion()
                                                       : SbViewportRegion())),
      pixmap(std::make_unique<Pixmap>()) {}

SoOffscreenRenderer::~SoOffscreenRenderer() {
    pixmap.reset();
    delete ownAction;
    std::free(pixelBuffer);
}

// Values outside the enumeration's range are ignored. A buffer already read by getBuffer() keeps
// its layout until the next render.
void SoOffscreenRenderer::setComponents(Components newComponents) {
    if (newComponents >= LUMINANCE && newComponents <= RGB_TRANSPARENCY) components = newComponents;
}

// Applies to the renderer's own action; a render through a caller's action takes that action's
// region.
void SoOffscreenRenderer::setViewportRegion(const SbViewportRegion& viewportRegion) {
    ownAction->setViewportRegion(viewportRegion);
}

const SbViewportRegion& SoOffscreenRenderer::getViewportRegion() const {
    return ownAction->getViewportRegion();
}

// ---- rendering -----------------------------------------------------------------------

SbBool SoOffscreenRenderer::render(SoNode* scene) { return renderScene(scene, nullptr); }

SbBool SoOffscreenRenderer::render(SoPath* scene) { return renderScene(nullptr, scene); }

SbBool SoOffscreenRenderer::renderScene(SoNode* node, SoPath* path) {
    // A pointer obtained earlier from getBuffer() ends its life here.
    std::free(pixelBuffer);
    pixelBuffer = nullptr;
    SoGLRenderAction* action = userAction != nullptr ? userAction : ownAction;
    // Copied so that PostScript output later uses the size and resolution of this render, even if
    // the action's region changes.
    region = action->getViewportRegion();
    if (!setUpPixmap()) return FALSE;
    // A cache context of its own, so that no window's display lists are
    // called here; the action keeps its own afterwards.
    unsigned long saved = action->getCacheContext();
    // Recorded in the pixmap as well, so that dropContext() can release what the caches made under
    // this number.
    pixmap->cacheContext = nextCacheContext++;
    action->setCacheContext(pixmap->cacheContext);
    if (node != nullptr)
        action->apply(node);
    else if (path != nullptr)
        action->apply(path);
    action->setCacheContext(saved);
    return TRUE;
}

// Leaves a cleared, current context of the region's size, or returns false when the size is out of
// range or no context can be had.
bool SoOffscreenRenderer::setUpPixmap() {
#if NIMBRA_GL_OFFSCREEN
    const SbVec2s& size = region.getViewportSizePixels();
    int width = size[0], height = size[1];
    if (width < 1 || height < 1 || width > plat::GlOffscreenSurface::kMaxSide ||
        height > plat::GlOffscreenSurface::kMaxSide)
        return false;
    // Each render has its own context: the last one's lists and textures go with it.
    pixmap->dropContext();
    // The surface is kept only when its stored size is the one asked for.
    if (pixmap->surface == nullptr || pixmap->width != width || pixmap->height != height) {
        // The context drawn on the old surface has already been dropped, so replacing the surface
        // leaves none behind that refers to it.
        pixmap->surface = std::make_unique<plat::GlOffscreenSurface>(width, height);
        pixmap->width = width;
        pixmap->height = height;
    }
    pixmap->context = pixmap->surface->createContext(plat::GlOffscreenSurface::contextFormat());
    if (pixmap->context == nullptr || !pixmap->context->makeCurrent()) {
        pixmap->context.reset();
        return false;
    }
    // Rows are read without padding, matching buffers sized as width times components: 5 RGB
    // pixels take 15 bytes, not 16. The setting belongs to the context, so each new one needs it.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    // With alpha 0, pixels that nothing covers read back as transparent in the formats that carry
    // alpha.
    gl::ClearColor(backgroundColor[0], backgroundColor[1], backgroundColor[2], 0.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
#else
    return false;
#endif
}

// The readers call this first, because another context may have become current since the render.
// It is false before the first successful render.
bool SoOffscreenRenderer::makeCurrent() {
    return pixmap->context != nullptr && pixmap->context->makeCurrent();
}

// ---- reading back --------------------------------------------------------------------

unsigned char* SoOffscreenRenderer::getBuffer() {
    // Later calls return the same buffer, which stays owned by the renderer; the caller must not
    // free it.
    if (pixelBuffer != nullptr) return pixelBuffer;
    if (!makeCurrent()) return nullptr;
    size_t bytes = static_cast<size_t>(pixmap->width) * static_cast<size_t>(pixmap->height) *
                   static_cast<size_t>(components);
    pixelBuffer = static_cast<unsigned char*>(std::malloc(bytes));
    if (pixelBuffer == nullptr) return nullptr;
    gl::ReadPixels(0, 0, pixmap->width, pixmap->height, formatOf(components), GL_UNSIGNED_BYTE,
                   pixelBuffer);
    return pixelBuffer;
}

// The writers support only LUMINANCE and RGB; 0 stands for the formats with transparency and makes
// them refuse.
int SoOffscreenRenderer::writerComponents() const {
    return components == LUMINANCE ? 1 : components == RGB ? 3 : 0;
}

void SoOffscreenRenderer::readRow(int row, int numComponents, unsigned char* bytes) const {
    gl::ReadPixels(0, row, pixmap->width, 1, formatOf(numComponents), GL_UNSIGNED_BYTE, bytes);
}

// Writes bare pixel bytes with no header, bottom row first, since OpenGL counts rows from the
// bottom.
SbBool SoOffscreenRenderer::writeToRGB(FILE* fp) {
    int n = writerComponents();
    if (fp == nullptr || n == 0 || !makeCurrent()) return FALSE;
    std::vector<unsigned char> row(static_cast<size_t>(pixmap->width) * static_cast<size_t>(n));
    for (int y = 0; y < pixmap->height; ++y) {
        readRow(y, n, row.data());
        if (std::fwrite(row.data(), 1, row.size(), fp) != row.size()) return FALSE;
    }
    // Flushing brings out write errors that buffering would otherwise hide until after the return.
    return std::fflush(fp) == 0 ? TRUE : FALSE;
}

bool SoOffscreenRenderer::writeToFile(const std::string& fileName) {
    int n = writerComponents();
    if (n == 0 || !makeCurrent()) return false;
    // Holds the whole picture in OpenGL's bottom-up row order, which is the order the image is
    // told to expect. It must outlive the write below.
    std::vector<unsigned char> pixels(static_cast<size_t>(pixmap->width) *
                                      static_cast<size_t>(pixmap->height) * static_cast<size_t>(n));
    gl::ReadPixels(0, 0, pixmap->width, pixmap->height, formatOf(n), GL_UNSIGNED_BYTE,
                   pixels.data());
    // The image only borrows the pixels.
    YpImage image(YpRenderBottomUp, pixels.data(), pixmap->width, pixmap->height,
                  n == 1 ? YpLuminance : YpRGB, 0);
    return image.writeImage(fileName) == YpSuccess;
}

// Derives the print size in inches from the pixels: 720 pixels at 72 per inch print 10 inches
// wide.
SbBool SoOffscreenRenderer::writeToPostScript(FILE* fp) {
    float ppi = region.getPixelsPerInch();
    const SbVec2s& size = region.getViewportSizePixels();
    // The negated test also turns away a NaN, before the division.
    if (!(ppi > 0.0f)) return FALSE;
    return writeToPostScript(fp, SbVec2f(size[0] / ppi, size[1] / ppi));
}

SbBool SoOffscreenRenderer::writeToPostScript(FILE* fp, const SbVec2f& printSize) {
    int n = writerComponents();
    if (fp == nullptr || n == 0 || !makeCurrent()) return FALSE;
    int width = pixmap->width, height = pixmap->height;
    bool ok = true;
    // Every write counts: a failure anywhere answers FALSE.
    auto put = [&](int written) { ok = ok && written >= 0; };
    put(std::fprintf(fp, "%%!PS-Adobe-2.0 EPSF-1.2\n"));
    put(std::fprintf(fp, "%%%%Creator: TAVO program output\n"));
    put(std::fprintf(fp, "%%%%BoundingBox: 0 0 %d %d\n", width, height));
    put(std::fprintf(fp, "%%%%EndComments\n"));
    put(std::fprintf(fp, "gsave\n"));
    // Gray fallback for RGB data: it averages each three bytes into one, so 30, 60, 90 becomes 60.
    put(std::fprintf(fp, "/bwproc {\n"));
    put(std::fprintf(fp, "    rgbproc\n"));
    put(std::fprintf(fp, "    dup length 3 idiv string 0 3 0\n"));
    put(std::fprintf(fp, "    5 -1 roll {\n"));
    put(std::fprintf(fp, "    add 2 1 roll 1 sub dup 0 eq\n"));
    put(std::fprintf(fp, "    { pop 3 idiv 3 -1 roll dup 4 -1 roll dup\n"));
    put(std::fprintf(fp, "        3 1 roll 5 -1 roll put 1 add 3 0 }\n"));
    put(std::fprintf(fp, "    { 2 1 roll } ifelse\n"));
    put(std::fprintf(fp, "    } forall\n"));
    put(std::fprintf(fp, "    pop pop pop\n"));
    put(std::fprintf(fp, "} def\n"));
    // Defined only where the interpreter has no colorimage. The two pops discard the component
    // count and the false flag, leaving the operands that image expects.
    put(std::fprintf(fp, "systemdict /colorimage known not {\n"));
    put(std::fprintf(fp, "    /colorimage {\n"));
    put(std::fprintf(fp, "        pop\n"));
    put(std::fprintf(fp, "        pop\n"));
    put(std::fprintf(fp, "        /rgbproc exch def\n"));
    put(std::fprintf(fp, "        { bwproc } image\n"));
    put(std::fprintf(fp, "    } def\n"));
    put(std::fprintf(fp, "} if\n"));
    // Holds one row of samples, so each call of the reading procedure delivers a row: 640 RGB
    // pixels need 1920 bytes.
    put(std::fprintf(fp, "/picstr %d string def\n", width * n));
    // PostScript units are 72 to the inch, so 2.5 by 1.25 inches scales to 180 by 90.
    put(std::fprintf(fp, "%d %d scale\n", static_cast<int>(printSize[0] * 72.0f),
                     static_cast<int>(printSize[1] * 72.0f)));
    put(std::fprintf(fp, "%d %d %d\n", width, height, 8));
    // This matrix does not flip the image, so the first row of data lands at the bottom, as
    // readRow() delivers it.
    put(std::fprintf(fp, "[%d 0 0 %d 0 0]\n", width, height));
    put(std::fprintf(fp, "{currentfile picstr readhexstring pop}\n"));
    put(std::fprintf(fp, "false %d\n", n));
    put(std::fprintf(fp, "colorimage\n"));
    // The pixels in hexadecimal, 32 bytes a line across rows.
    std::vector<unsigned char> row(static_cast<size_t>(width) * static_cast<size_t>(n));
    int onLine = 0;
    for (int y = 0; y < height && ok; ++y) {
        readRow(y, n, row.data());
        // Line breaks may fall inside a row, because readhexstring skips characters that are not
        // hexadecimal digits.
        for (unsigned char byte : row) {
            put(std::fprintf(fp, "%02hx", static_cast<unsigned short>(byte)));
            if (++onLine == 32) {
                put(std::fprintf(fp, "\n"));
                onLine = 0;
            }
        }
    }
    // Ends a partly filled line, so that grestore does not run on from the hexadecimal digits. A 5
    // by 3 RGB image has 45 bytes and leaves 13 on its second line.
    if (onLine != 0) put(std::fprintf(fp, "\n"));
    put(std::fprintf(fp, "grestore\n"));
    put(std::fprintf(fp, "showpage\n"));
    return ok && std::fflush(fp) == 0 ? TRUE : FALSE;
}
