/*
 * Draws through an offscreen surface's context and checks the pixels read back, the requests the
 * surface refuses, and that its dispatch table is not the real GL one. Each drawing test makes a
 * surface, gets a context from it and makes that context current before any gl call, since those
 * calls go to the current context. Without NIMBRA_GL_OFFSCREEN a single skipped test stands in,
 * and the table comparison also needs NIMBRA_GL_REAL.
 */
#include <gtest/gtest.h>

#if NIMBRA_GL_OFFSCREEN
#include <platformgl/GlOffscreen.h>
#if NIMBRA_GL_REAL
#include <platformgl/GlReal.h>
#endif

TEST(GlOffscreenSurfaceTest, DrawsAndReadsBackPixels) {
    plat::GlOffscreenSurface surface(64, 64);
    std::string error;
    auto context = surface.createContext(plat::GlFormat{}, &error);
    ASSERT_TRUE(context) << error;
    ASSERT_TRUE(context->makeCurrent());
    gl::Viewport(0, 0, 64, 64);
    gl::ClearColor(1, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::MatrixMode(GL_PROJECTION);
    gl::LoadIdentity();
    gl::MatrixMode(GL_MODELVIEW);
    gl::LoadIdentity();
    gl::Color3f(0, 1, 0);
    // The lower half of the surface.
    gl::Begin(GL_QUADS);
    // With both matrices at identity these are clip coordinates: y from -1 to 0 covers rows 0 to
    // 31 of the 64.
    gl::Vertex2f(-1, -1);
    gl::Vertex2f(1, -1);
    gl::Vertex2f(1, 0);
    gl::Vertex2f(-1, 0);
    gl::End();
    // Rows count from the bottom, so row 10 is inside the green quad and row 50 still shows the
    // red clear. Column 64 is one past the last, and answers zeros, alpha included.
    EXPECT_EQ(surface.pixel(10, 10), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(surface.pixel(10, 50), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(surface.pixel(64, 0), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(gl::GetError(), GLenum(GL_NO_ERROR));

    // The buffers asked for: depth, stencil and accumulation.
    GLint bits = 0;
    gl::GetIntegerv(GL_DEPTH_BITS, &bits);
    EXPECT_GE(bits, 24);
    gl::GetIntegerv(GL_STENCIL_BITS, &bits);
    EXPECT_EQ(bits, 8);
    gl::GetIntegerv(GL_ACCUM_RED_BITS, &bits);
    EXPECT_GE(bits, 16);
    EXPECT_TRUE(context->swapBuffers());
    EXPECT_TRUE(context->format().generic);
    EXPECT_FALSE(context->format().accelerated);
}

TEST(GlOffscreenSurfaceTest, RefusesWhatItCannotMake) {
    struct Case {
        const char* name;
        int width, height;
        int depthWish;
    };
    const Case cases[] = {
        {"empty surface", 0, 64, 24},
        {"negative side", 64, -1, 24},
        {"side too large", plat::GlOffscreenSurface::kMaxSide + 1, 4, 24},
        {"deeper depth than offered", 16, 16, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::GlOffscreenSurface surface(c.width, c.height);
        plat::GlFormat wish;
        // The first three cases keep a depth of 24, so only their size can cause the refusal.
        wish.depthBits = c.depthWish;
        std::string error;
        EXPECT_FALSE(surface.createContext(wish, &error));
        EXPECT_FALSE(error.empty());
    }
}

#if NIMBRA_GL_REAL
// libGL and libOSMesa both define every gl* name; each table must hold its
// own backend's entry points, whatever the process resolved globally.
TEST(GlOffscreenSurfaceTest, TableIsOSMesasOwnBesideLibGL) {
    ASSERT_NE(plat::glRealDispatch(), nullptr);
    plat::GlOffscreenSurface surface(8, 8);
    auto context = surface.createContext(plat::GlFormat{});
    ASSERT_TRUE(context);
    // Different addresses for the same call show that neither backend picked up the other's
    // symbol.
    EXPECT_NE(context->dispatch().Clear, plat::glRealDispatch()->Clear);
    ASSERT_TRUE(context->makeCurrent());
    gl::ClearColor(0, 0, 1, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(surface.pixel(4, 4), (std::array<uint8_t, 4>{0, 0, 255, 255}));
}
#endif

#else
TEST(GlOffscreenSurfaceTest, DrawsAndReadsBackPixels) { GTEST_SKIP() << "built without OSMesa"; }
#endif
