/*
 * Checks what is remembered per OpenGL context: which extensions it has and whether mipmaps are
 * fast on it. The recording stands in for OpenGL, giving out preset strings and keeping the calls
 * made, so the tests can count how often a string was asked for. A unique context starts with
 * nothing remembered, and rendering in a context again reuses the earlier answers.
 */
#include "RenderTestSupport.h"

#include <scenecore/SoGLCacheContextElement.h>

#include <platform/Registry.h>

namespace {

class SoGLCacheContextElementTest : public RenderTest {
protected:
    Recording gl;
};

}  // namespace

TEST_F(SoGLCacheContextElementTest, ExtensionsAreAskedOncePerContextByWholeName) {
    gl.recorder.setString(GL_EXTENSIONS, "GL_EXT_abgr GL_ARB_multitexture_more");
    const int abgr = SoGLCacheContextElement::getExtID("GL_EXT_abgr");
    const int multi = SoGLCacheContextElement::getExtID("GL_ARB_multitexture");
    EXPECT_EQ(SoGLCacheContextElement::getExtID("GL_EXT_abgr"), abgr);
    const unsigned long context = uniqueContext();
    renderInContext(context, [&](SoState* state) {
        EXPECT_TRUE(SoGLCacheContextElement::extSupported(state, abgr));
        // Only the beginning of a longer name: not there.
        EXPECT_FALSE(SoGLCacheContextElement::extSupported(state, multi));
        EXPECT_TRUE(SoGLCacheContextElement::extSupported(state, abgr));
        EXPECT_FALSE(SoGLCacheContextElement::extSupported(state, -1));
    });
    // One query for each of the two names; the repeated id and the id -1 add none. The count then
    // stays at 2 for a second render in this context and rises to 3 in a new one.
    EXPECT_EQ(gl.count("glGetString(GL_EXTENSIONS)"), 2u);
    renderInContext(context,
                    [&](SoState* state) { SoGLCacheContextElement::extSupported(state, abgr); });
    EXPECT_EQ(gl.count("glGetString(GL_EXTENSIONS)"), 2u);
    renderInContext(uniqueContext(),
                    [&](SoState* state) { SoGLCacheContextElement::extSupported(state, abgr); });
    EXPECT_EQ(gl.count("glGetString(GL_EXTENSIONS)"), 3u);
}

// The configured tag is looked for in the vendor string and the semicolon-separated boards in the
// renderer, where "Entry" is enough to catch "Entry 2".
TEST_F(SoGLCacheContextElementTest, MipmapsAreFastOnlyOnTheConfiguredVendorsBoards) {
    const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Nimbra\\SceneToolkit\\OpenGL";
    struct Case {
        const char* name;
        const char* tag;
        const char* slowBoards;
        const char* vendor;
        const char* renderer;
        bool fast;
    };
    const Case cases[] = {
        {"nothing configured", nullptr, nullptr, "Acme Graphics", "Turbo", false},
        {"tagged vendor", "Acme", nullptr, "Acme Graphics", "Turbo", true},
        {"slow board", "Acme", "Lite;Entry", "Acme Graphics", "Entry 2", false},
        {"other vendor", "Acme", nullptr, "Other Inc", "Turbo", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::Registry registry("");
        if (c.tag != nullptr) registry.setString(key, "MipMapVendorTag", c.tag);
        if (c.slowBoards != nullptr) registry.setString(key, "MipMapSlowBoards", c.slowBoards);
        plat::Registry::setInstance(&registry);
        gl.recorder.setString(GL_VENDOR, c.vendor);
        gl.recorder.setString(GL_RENDERER, c.renderer);
        // The answer is kept per context, so reusing one would give this row the result of an
        // earlier row.
        renderInContext(uniqueContext(), [&](SoState* state) {
            EXPECT_EQ(SoGLCacheContextElement::areMipMapsFast(state), c.fast ? TRUE : FALSE);
            // Kept for the context: the strings are not asked again.
            gl.take();
            SoGLCacheContextElement::areMipMapsFast(state);
            EXPECT_EQ(gl.count("glGetString("), 0u);
        });
        // The registry is local to the loop body, so the global pointer to it has to be cleared
        // before it goes.
        plat::Registry::setInstance(nullptr);
    }
}
