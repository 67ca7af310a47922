/*
 * Feeds the same contours and settings to our tessellator and to libGLU's, and gathers both
 * outputs in one form. Each run has its own Recorder, whose address goes in as the polygon data
 * and comes back as the last argument of the callbacks. A vertex gets an index into run.points
 * when it is fed in or combined, and a pointer to that index is its vertex data, so primitives end
 * up as index lists. Those lists can be compared between runs or expanded into triangles and
 * areas.
 */
#include "TessOracle.h"

#include <tessellator/Tessellator.h>

#include <GL/glu.h>

#include <cmath>
#include <deque>

namespace {

// Collects the output of one run; vertex data are pointers into ids.
struct Recorder {
    TessRun run;
    const TessSetup* setup;
    // A deque leaves its elements in place on push_back; a growing vector would move them and
    // break the pointers already handed out.
    std::deque<int> ids;
    // The callback sets this and vertex() copies it, so a value holds until the next change.
    bool flag = true;

    // The index is the size before the push: after four input points the first combined one gets
    // 4.
    void* newId(const std::array<double, 3>& p) {
        ids.push_back(static_cast<int>(run.points.size()));
        run.points.push_back(p);
        return &ids.back();
    }
    void begin(int type) {
        if (setup->record) run.primitives.push_back({type, {}, {}});
    }
    void vertex(void* data) {
        ++run.vertexCalls;
        // Without recording, begin() adds no primitive, so back() would have nothing to refer to.
        if (!setup->record) return;
        run.primitives.back().vertices.push_back(*static_cast<int*>(data));
        run.primitives.back().edgeFlags.push_back(flag);
    }
    void combine(const double coords[3], void** out) {
        ++run.combines;
        *out = newId({coords[0], coords[1], coords[2]});
    }
};

void beginData(int type, void* r) { static_cast<Recorder*>(r)->begin(type); }
void vertexData(void* v, void* r) { static_cast<Recorder*>(r)->vertex(v); }
void endData(void*) {}
void edgeFlagData(int flag, void* r) { static_cast<Recorder*>(r)->flag = flag != 0; }
void errorData(int code, void* r) { static_cast<Recorder*>(r)->run.errors.push_back(code); }
void combineData(const double* coords, void**, const float*, void** out, void* r) {
    static_cast<Recorder*>(r)->combine(coords, out);
}

// GLU passes GLenum and GLboolean where our callbacks take int, so these need their own
// signatures; vertexData and endData fit both.
void gluBeginData(GLenum type, void* r) {
    static_cast<Recorder*>(r)->begin(static_cast<int>(type));
}
void gluEdgeFlagData(GLboolean flag, void* r) { static_cast<Recorder*>(r)->flag = flag != 0; }
void gluErrorData(GLenum code, void* r) {
    static_cast<Recorder*>(r)->run.errors.push_back(static_cast<int>(code));
}
void gluCombineData(GLdouble coords[3], void**, GLfloat*, void** out, void* r) {
    static_cast<Recorder*>(r)->combine(coords, out);
}

using Fn = TessCallback;
using GluFn = void(GLAPIENTRY*)();

}  // namespace

TessRun runOurs(const std::vector<TessContour>& contours, const TessSetup& setup) {
    Recorder rec;
    rec.setup = &setup;
    Tessellator* tess = tessNew();
    tessCallback(tess, TESS_BEGIN_DATA, reinterpret_cast<Fn>(beginData));
    tessCallback(tess, TESS_VERTEX_DATA, reinterpret_cast<Fn>(vertexData));
    tessCallback(tess, TESS_END_DATA, reinterpret_cast<Fn>(endData));
    tessCallback(tess, TESS_ERROR_DATA, reinterpret_cast<Fn>(errorData));
    // The next two callbacks are installed only on request because their presence changes the
    // result: without combine an intersection is an error, and with edge flags the output is
    // separate triangles.
    if (setup.combine) tessCallback(tess, TESS_COMBINE_DATA, reinterpret_cast<Fn>(combineData));
    if (setup.edgeFlag) tessCallback(tess, TESS_EDGE_FLAG_DATA, reinterpret_cast<Fn>(edgeFlagData));
    if (setup.noFans) tessEnable(tess, TESS_NO_FANS);
    tessProperty(tess, TESS_WINDING_RULE, setup.windingRule);
    tessProperty(tess, TESS_BOUNDARY_ONLY, setup.boundaryOnly ? 1 : 0);
    tessNormal(tess, setup.normal[0], setup.normal[1], setup.normal[2]);

    size_t total = 0;
    for (const TessContour& c : contours) total += c.size();
    rec.run.points.reserve(total);
    tessBeginPolygon(tess, &rec);
    for (const TessContour& c : contours) {
        tessBeginContour(tess);
        for (const TessPoint& p : c) {
            float xyz[3] = {p.x, p.y, p.z};
            tessVertex(tess, xyz, rec.newId({p.x, p.y, p.z}));
        }
        tessEndContour(tess);
    }
    tessEndPolygon(tess);
    tessDelete(tess);
    // rec.run is a member, not a local, so a plain return would copy it.
    return std::move(rec.run);
}

TessRun runGlu(const std::vector<TessContour>& contours, const TessSetup& setup) {
    Recorder rec;
    rec.setup = &setup;
    GLUtesselator* tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<GluFn>(gluBeginData));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<GluFn>(vertexData));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<GluFn>(endData));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<GluFn>(gluErrorData));
    if (setup.combine)
        gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<GluFn>(gluCombineData));
    if (setup.edgeFlag)
        gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<GluFn>(gluEdgeFlagData));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, setup.windingRule);
    gluTessProperty(tess, GLU_TESS_BOUNDARY_ONLY, setup.boundaryOnly ? 1 : 0);
    gluTessNormal(tess, setup.normal[0], setup.normal[1], setup.normal[2]);

    size_t total = 0;
    for (const TessContour& c : contours) total += c.size();
    std::vector<std::array<double, 3>> coords;
    coords.reserve(total);  // GLU keeps the pointers until the polygon ends
    rec.run.points.reserve(total);
    gluTessBeginPolygon(tess, &rec);
    for (const TessContour& c : contours) {
        gluTessBeginContour(tess);
        for (const TessPoint& p : c) {
            // The total counted above covers these pushes, so coords does not reallocate under the
            // pointers.
            coords.push_back({p.x, p.y, p.z});
            gluTessVertex(tess, coords.back().data(), rec.newId(coords.back()));
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    return std::move(rec.run);
}

// Line loops add nothing here, so a boundary-only run has no triangles and no area.
std::vector<std::array<int, 3>> TessRun::triangles() const {
    std::vector<std::array<int, 3>> out;
    for (const Primitive& p : primitives) {
        const std::vector<int>& v = p.vertices;
        if (p.type == TESS_TRIANGLES) {
            for (size_t i = 0; i + 2 < v.size(); i += 3) out.push_back({v[i], v[i + 1], v[i + 2]});
        } else if (p.type == TESS_TRIANGLE_FAN) {
            // Vertices 0 1 2 3 give (0, 1, 2) and (0, 2, 3).
            for (size_t i = 1; i + 1 < v.size(); ++i) out.push_back({v[0], v[i], v[i + 1]});
        } else if (p.type == TESS_TRIANGLE_STRIP) {
            for (size_t i = 0; i + 2 < v.size(); ++i) {
                // Direction alternates along a strip, so odd triangles swap their first two
                // corners: 0 1 2 3 gives (0, 1, 2) and (2, 1, 3).
                if (i % 2 == 0)
                    out.push_back({v[i], v[i + 1], v[i + 2]});
                else
                    out.push_back({v[i + 1], v[i], v[i + 2]});
            }
        }
    }
    return out;
}

double TessRun::signedArea() const {
    double area = 0;
    for (const auto& t : triangles()) {
        const auto& a = points[t[0]];
        const auto& b = points[t[1]];
        const auto& c = points[t[2]];
        // Half the cross product, positive for counter-clockwise: (0, 0), (4, 0), (4, 4) gives 0.5
        // * (4 * 4 - 4 * 0) = 8.
        area += 0.5 * ((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]));
    }
    return area;
}

TessContour regularPolygon(int n, float radius, float cx, float cy, bool reversed) {
    TessContour c;
    for (int i = 0; i < n; ++i) {
        // Reversed counts down from a full turn: n = 4 gives 360, 270, 180 and 90 degrees, so both
        // directions start at the same corner.
        double a = 2 * M_PI * (reversed ? n - i : i) / n;
        c.push_back({cx + radius * float(std::cos(a)), cy + radius * float(std::sin(a)), 0});
    }
    return c;
}
