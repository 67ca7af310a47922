#pragma once
// Views of the OpenGL back-end attached to a recording surface or to an
// offscreen one, with the face sets and materials the tests draw.

#include <render_gl/TeskGlFaceSet.h>
#include <render_gl/TeskGlFactory.h>
#include <render_gl/TeskGlMaterial.h>
#include <render_gl/TeskGlWin32View.h>

#include <platformgl/GlRecorder.h>
#if NIMBRA_GL_OFFSCREEN
#include <platformgl/GlOffscreen.h>
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the view reported to the player.
struct LogEntry {
    int32_t code, kind;
    std::string text;
};

class TestLogger : public TeskLogger {
public:
    std::vector<LogEntry> entries;
    void log(int32_t code, int32_t kind, TeskView*, const char* text) override {
        entries.push_back({code, kind, text ? text : ""});
    }
};

// Releases a render object at the end of a scope.
template <class T>
struct Held {
    T* object;
    explicit Held(T* o) : object(o) {}
    ~Held() {
        if (object) object->release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    T* get() const { return object; }
};

// A view attached to a recording surface, current, with the attach's own
// calls cleared from the record.
struct RecordingView {
    plat::GlRecordingSurface surface{64, 64};
    Held<TeskGlWin32View> view{static_cast<TeskGlWin32View*>(StaticTeskFactory.create(TESK_VIEW))};

    RecordingView() {
        EXPECT_EQ(view->attachWindow(&surface, 0, false), 0);
        EXPECT_TRUE(view->makeCurrent());
        surface.recorder().clear();
    }
    plat::GlRecorder& rec() { return surface.recorder(); }
    std::vector<std::string> lines(const std::string& prefix) {
        return rec().linesStartingWith(prefix);
    }
    bool has(const std::string& line) {
        for (const std::string& l : rec().lines())
            if (l == line) return true;
        return false;
    }
};

// A square of two triangles from -s to s in x and y at depth z, facing +z,
// with the arrays the face set holds.
struct Square {
    std::vector<float> points;
    std::vector<int32_t> index{0, 1, 2, -1, 0, 2, 3, -1};
    Held<TeskCoordArray> coords{new TeskCoordArray};
    Held<TeskGlFaceSet> faces{new TeskGlFaceSet};

    explicit Square(float s = 0.5f, float z = -2) {
        points = {-s, -s, z, s, -s, z, s, s, z, -s, s, z};
        coords->setData(points.data(), 4);
        faces->setCoords(coords.get());
        faces->setCoordIndex(index.data(), int32_t(index.size()));
    }
};

#if NIMBRA_GL_OFFSCREEN
// A view attached to a 64 × 64 offscreen surface, its viewport the whole.
struct OffscreenView {
    plat::GlOffscreenSurface surface{64, 64};
    Held<TeskGlWin32View> view{static_cast<TeskGlWin32View*>(StaticTeskFactory.create(TESK_VIEW))};

    OffscreenView() {
        EXPECT_EQ(view->attachWindow(&surface, 0, false), 0);
        EXPECT_EQ(view->setWindowSize(64, 64, 0, 0), 0);
    }
};
#endif
