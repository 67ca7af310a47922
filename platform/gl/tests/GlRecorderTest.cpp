/*
 * Checks the recording context, which turns each GL call made while it is current into a line of
 * text and answers queries from values a test can set. The tests make a recorder current, issue gl
 * calls, then read the recorder's lines or the answers. Which context is current is state shared
 * by the whole program, so the tests also cover switching, releasing and destroying contexts, and
 * calls made with none current. The last test covers matching of extension names, which needs no
 * context.
 */
#include <platformgl/GlRecorder.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Case {
    const char* name;
    // Runs only when the loop invokes it, after the recorder has been made current and cleared.
    std::function<void()> call;
    const char* line;
};

}  // namespace

TEST(GlRecorderTest, EachCallIsOneLineWithItsArguments) {
    // The arrays are static so that the lambdas below can use them without capturing anything.
    static const GLfloat position[] = {0, 0, 1, 0};
    static const GLfloat direction[] = {0, -1, 0};
    static const GLuint indices[] = {0, 1, 2, 2, 3, 0};
    static const GLubyte color[] = {0x00, 0xff, 0x00, 0x80};
    static const GLubyte texels[] = {1, 2, 3, 4, 5, 6, 7, 8};
    static GLubyte stipple[128];
    for (int i = 0; i < 128; ++i) stipple[i] = 0x55;
    const Case cases[] = {
        {"vector parameter counted by name", [] { gl::Lightfv(GL_LIGHT0, GL_POSITION, position); },
         "glLightfv(GL_LIGHT0, GL_POSITION, 0 0 1 0)"},
        {"three-value parameter", [] { gl::Lightfv(GL_LIGHT2, GL_SPOT_DIRECTION, direction); },
         "glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, 0 -1 0)"},
        {"blend factors", [] { gl::BlendFunc(GL_SRC_ALPHA, GL_ONE); },
         "glBlendFunc(GL_SRC_ALPHA, GL_ONE)"},
        {"clear bits", [] { gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); },
         "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)"},
        {"boolean", [] { gl::DepthMask(GL_FALSE); }, "glDepthMask(GL_FALSE)"},
        {"primitive mode", [] { gl::Begin(GL_TRIANGLES); }, "glBegin(GL_TRIANGLES)"},
        {"no arguments", [] { gl::End(); }, "glEnd()"},
        {"fraction", [] { gl::Accum(GL_LOAD, 1.0f / 3); }, "glAccum(GL_LOAD, 0.333333)"},
        {"integer carrying an enum",
         [] { gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST); },
         "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST)"},
        {"integer carrying a number", [] { gl::LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1); },
         "glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1)"},
        {"index list", [] { gl::DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, indices); },
         "glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, 0 1 2 2 3 0)"},
        {"vertex array pointer", [] { gl::VertexPointer(3, GL_FLOAT, 0, indices); },
         "glVertexPointer(3, GL_FLOAT, 0, ptr)"},
        {"colour bytes in memory order", [] { gl::Color4ubv(color); }, "glColor4ubv(00 ff 00 80)"},
        {"texture pixels",
         [] { gl::TexImage2D(GL_TEXTURE_2D, 0, 4, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels); },
         "glTexImage2D(GL_TEXTURE_2D, 0, 4, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, "
         "01 02 03 04 05 06 07 08)"},
        {"unknown enum in hex", [] { gl::Enable(0x9999); }, "glEnable(0x9999)"},
        {"query names its parameter only",
         [] {
             // Left unset on purpose: the expected line holds only the parameter's name, so
             // neither the pointer nor the answer appears in it.
             GLint value;
             gl::GetIntegerv(GL_MAX_LIGHTS, &value);
         },
         "glGetIntegerv(GL_MAX_LIGHTS)"},
    };
    plat::GlRecorder recorder;
    ASSERT_TRUE(recorder.makeCurrent());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's line, so the count of one below belongs to this call alone.
        recorder.clear();
        c.call();
        // Stops the test when nothing was recorded, because the next check reads the first line.
        ASSERT_EQ(recorder.lines().size(), 1u);
        EXPECT_EQ(recorder.lines()[0], c.line);
    }

    // A stipple pattern shows its 128 bytes; longer data is cut.
    recorder.clear();
    gl::PolygonStipple(stipple);
    // With a start position of 0, rfind can match only at the very beginning, so a result of 0
    // means the line has this prefix.
    EXPECT_EQ(recorder.lines()[0].rfind("glPolygonStipple(55 55 55 55 ", 0), 0u);
    EXPECT_EQ(recorder.lines()[0].find("..."), std::string::npos);
}

TEST(GlRecorderTest, QueriesAnswerFromTheTable) {
    plat::GlRecorder recorder;
    ASSERT_TRUE(recorder.makeCurrent());
    // No glGet answer here is -1, so a query that wrote nothing would be noticed.
    GLint value = -1;
    gl::GetIntegerv(GL_MAX_LIGHTS, &value);
    EXPECT_EQ(value, 8);
    gl::GetIntegerv(GL_DEPTH_BITS, &value);
    EXPECT_EQ(value, 24);
    GLboolean rgba = GL_FALSE;
    gl::GetBooleanv(GL_RGBA_MODE, &rgba);
    EXPECT_EQ(rgba, GL_TRUE);

    // Values set here replace the defaults checked above: GL_MAX_LIGHTS goes from 8 to 2.
    recorder.setValue(GL_MAX_LIGHTS, {2});
    recorder.setValue(GL_VIEWPORT, {1, 2, 30, 40});
    recorder.setString(GL_EXTENSIONS, "GL_EXT_bgra GL_EXT_texture");
    gl::GetIntegerv(GL_MAX_LIGHTS, &value);
    EXPECT_EQ(value, 2);
    GLfloat viewport[4];
    gl::GetFloatv(GL_VIEWPORT, viewport);
    // The viewport was set as integers and is read as floats; index 3 is the height, 40.
    EXPECT_EQ(viewport[3], 40.0f);
    EXPECT_STREQ(reinterpret_cast<const char*>(gl::GetString(GL_EXTENSIONS)),
                 "GL_EXT_bgra GL_EXT_texture");
    // A value never set answers 0, and a matrix query fills all 16.
    GLfloat matrix[16];
    // Filled with 9 first, so a 0 in the last element proves that the query wrote that far.
    std::fill(matrix, matrix + 16, 9.0f);
    gl::GetFloatv(GL_MODELVIEW_MATRIX, matrix);
    EXPECT_EQ(matrix[15], 0.0f);

    EXPECT_FALSE(gl::IsEnabled(GL_LIGHTING));
    gl::Enable(GL_LIGHTING);
    EXPECT_TRUE(gl::IsEnabled(GL_LIGHTING));
    gl::Disable(GL_LIGHTING);
    EXPECT_FALSE(gl::IsEnabled(GL_LIGHTING));

    recorder.pushError(GL_OUT_OF_MEMORY);
    // Reading the error also removes it, so the second call finds none.
    EXPECT_EQ(gl::GetError(), GLenum(GL_OUT_OF_MEMORY));
    EXPECT_EQ(gl::GetError(), GLenum(GL_NO_ERROR));

    // A block of 65 lists takes the names first to first + 64, so the next block has to start at
    // first + 65.
    GLuint first = gl::GenLists(65);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(gl::GenLists(1), first + 65);
    EXPECT_TRUE(gl::IsList(first + 64));
    recorder.setGenListsFails(true);
    EXPECT_EQ(gl::GenLists(1), 0u);
    // The three calls are those for 65 lists, for 1 list, and the one made to fail: a failing call
    // is recorded too.
    EXPECT_EQ(recorder.linesStartingWith("glGenLists(").size(), 3u);

    GLuint names[2] = {0, 0};
    gl::GenTextures(2, names);
    EXPECT_NE(names[0], 0u);
    EXPECT_NE(names[0], names[1]);
}

TEST(GlRecorderTest, WithoutACurrentContextCallsDoNothing) {
    plat::GlRecorder recorder;
    // Constructing a recorder does not make it current.
    EXPECT_EQ(plat::GlContext::current(), nullptr);
    gl::Enable(GL_FOG);
    // The 7 is a marker: with no current context the query must leave the caller's variable as it
    // was.
    GLint value = 7;
    gl::GetIntegerv(GL_MAX_LIGHTS, &value);
    EXPECT_EQ(value, 7);  // untouched
    EXPECT_EQ(gl::GenLists(1), 0u);
    EXPECT_EQ(gl::GetString(GL_VENDOR), nullptr);
    EXPECT_TRUE(recorder.lines().empty());
    // GLU works without a context: it draws nothing itself.
    EXPECT_NE(glu::ErrorString(GL_INVALID_ENUM), nullptr);

    ASSERT_TRUE(recorder.makeCurrent());
    EXPECT_TRUE(recorder.isCurrent());
    // After the release the recorder still exists, but calls no longer reach it, so its lines stay
    // empty.
    recorder.releaseCurrent();
    EXPECT_FALSE(recorder.isCurrent());
    gl::Enable(GL_FOG);
    EXPECT_TRUE(recorder.lines().empty());
}

TEST(GlRecorderTest, ContextsSwitchAndDestroyedOnesLetGo) {
    plat::GlRecordingSurface surface(32, 16);
    std::unique_ptr<plat::GlContext> a = surface.createContext(plat::GlFormat{});
    ASSERT_TRUE(a);
    plat::GlRecorder other;
    ASSERT_TRUE(a->makeCurrent());
    gl::Flush();
    // Takes over from the first context without a release in between; from here on calls go to the
    // other recorder.
    ASSERT_TRUE(other.makeCurrent());
    EXPECT_FALSE(a->isCurrent());
    gl::Finish();
    // The surface's recorder holds just the call made while its context was current, and the other
    // recorder just the later one.
    EXPECT_EQ(surface.recorder().lines(), std::vector<std::string>{"glFlush()"});
    EXPECT_EQ(other.lines(), std::vector<std::string>{"glFinish()"});
    GLint viewport[4];
    ASSERT_TRUE(a->makeCurrent());
    gl::GetIntegerv(GL_VIEWPORT, viewport);
    // Index 2 is the width, which comes from the 32 by 16 surface.
    EXPECT_EQ(viewport[2], 32);
    // The context is current when it is destroyed, so it has to clear the current pointer or later
    // calls would go through a dangling one.
    a.reset();
    EXPECT_EQ(plat::GlContext::current(), nullptr);

    // Refusals the view must notice.
    surface.setCreateFails(true);
    std::string error;
    EXPECT_FALSE(surface.createContext(plat::GlFormat{}, &error));
    EXPECT_FALSE(error.empty());
    surface.setCreateFails(false);
    plat::GlFormat deep;
    // A depth of 32 is refused although creation is no longer set to fail, while the default
    // format is accepted just below.
    deep.depthBits = 32;
    EXPECT_FALSE(surface.createContext(deep));
    auto b = surface.createContext(plat::GlFormat{});
    surface.recorder().setMakeCurrentFails(true);
    EXPECT_FALSE(b->makeCurrent());
    // Nothing was current before the failed attempt, and the failure must not leave this context
    // installed.
    EXPECT_EQ(plat::GlContext::current(), nullptr);
}

TEST(GlRecorderTest, ExtensionNamesMatchWhole) {
    const char* list = "GL_EXT_texture3D GL_EXT_bgra GL_EXT_texture_object";
    EXPECT_TRUE(plat::glHasExtension(list, "GL_EXT_bgra"));
    EXPECT_TRUE(plat::glHasExtension(list, "GL_EXT_texture_object"));
    // This name is the start of two entries in the list, GL_EXT_texture3D and
    // GL_EXT_texture_object, but equals neither, so a plain substring search would wrongly accept
    // it.
    EXPECT_FALSE(plat::glHasExtension(list, "GL_EXT_texture"));
    EXPECT_FALSE(plat::glHasExtension(list, "GL_EXT"));
    // A null list, which a string query returns when no context is current, holds no extensions,
    // and an empty name matches nothing.
    EXPECT_FALSE(plat::glHasExtension(nullptr, "GL_EXT_bgra"));
    EXPECT_FALSE(plat::glHasExtension(list, ""));
}
