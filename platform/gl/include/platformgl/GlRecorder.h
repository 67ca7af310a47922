#pragma once
// The recording GL backend, for tests: a context that needs no GL at all and
// turns every call into one text line with its arguments, such as
// "glLightfv(GL_LIGHT0, GL_POSITION, 0 0 1 0)". Queries answer from a table
// the test can set (GL_MAX_LIGHTS, GL_DEPTH_BITS, GL_RGBA_MODE, strings);
// glGenLists can be made to fail; glIsEnabled follows glEnable/glDisable.
// GLU calls go to libGLU unrecorded (they issue no GL of their own).

#include <platformgl/Gl.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class GlRecorder : public GlContext {
public:
    GlRecorder();
    ~GlRecorder() override;

    // Another context writing to the same lines and answering from the same
    // table (what a recording surface hands out).
    std::unique_ptr<GlRecorder> share() const;

    bool swapBuffers() override;
    GlFormat format() const override;
    void setFormat(const GlFormat& format);

    const std::vector<std::string>& lines() const;
    // The lines joined with newlines.
    std::string text() const;
    // The lines that start with `prefix` (a call name, say "glEnable(").
    std::vector<std::string> linesStartingWith(const std::string& prefix) const;
    void clear();

    // What glGetIntegerv, glGetFloatv, glGetBooleanv and glGetDoublev answer
    // for `pname` (further values of a multi-value query stay 0).
    void setValue(GLenum pname, std::initializer_list<double> values);
    void setString(GLenum name, const std::string& text);
    // glGenLists answers 0 while set.
    void setGenListsFails(bool fails);
    // The next glGetError answers `error` (queued in order).
    void pushError(GLenum error);
    // makeCurrent answers false while set.
    void setMakeCurrentFails(bool fails);

    struct State;

protected:
    bool bind() override;
    void unbind() override {}

private:
    explicit GlRecorder(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

// A surface whose contexts all record into one recorder.
class GlRecordingSurface : public GlSurface {
public:
    explicit GlRecordingSurface(int width = 64, int height = 64);

    int width() const override { return width_; }
    int height() const override { return height_; }
    std::unique_ptr<GlContext> createContext(const GlFormat& wish,
                                             std::string* error = nullptr) override;

    // The lines and the answers of every context made here.
    GlRecorder& recorder() { return recorder_; }
    // createContext answers null while set.
    void setCreateFails(bool fails) { createFails_ = fails; }

private:
    int width_, height_;
    bool createFails_ = false;
    GlRecorder recorder_;
};

}  // namespace plat
