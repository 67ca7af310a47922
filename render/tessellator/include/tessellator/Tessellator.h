#pragma once
// Polygon tessellator with the GLU 1.2 tessellation interface: contours in,
// triangles (or boundaries, or a mesh) out through callbacks. The face sets
// of the render back-ends use it for concave faces and faces with holes.
// Differences from GLU: vertex coordinates are three floats, tessEnable
// (TESS_NO_FANS) keeps triangle fans out of the output, and a mesh handed to
// the mesh callback is freed with tessDeleteMesh.

struct Tessellator;
struct TessMesh;

// Every callback is installed through this type and cast back by its kind:
//   begin (int primitive)                      begin data (int, void* polygonData)
//   edge flag (int flag)                       edge flag data (int, void*)
//   vertex (void* vertexData)                  vertex data (void*, void*)
//   end ()                                     end data (void*)
//   error (int code)                           error data (int, void*)
//   combine (const double coords[3], void* data[4], const float weight[4], void** out)
//   combine data (..., void* polygonData)      mesh (TessMesh*)
using TessCallback = void (*)();

// Properties.
constexpr int TESS_WINDING_RULE = 100140;
constexpr int TESS_BOUNDARY_ONLY = 100141;
constexpr int TESS_TOLERANCE = 100142;

// Winding rules.
constexpr int TESS_WINDING_ODD = 100130;
constexpr int TESS_WINDING_NONZERO = 100131;
constexpr int TESS_WINDING_POSITIVE = 100132;
constexpr int TESS_WINDING_NEGATIVE = 100133;
constexpr int TESS_WINDING_ABS_GEQ_TWO = 100134;

// Callbacks.
constexpr int TESS_BEGIN = 100100;
constexpr int TESS_VERTEX = 100101;
constexpr int TESS_END = 100102;
constexpr int TESS_ERROR = 100103;
constexpr int TESS_EDGE_FLAG = 100104;
constexpr int TESS_COMBINE = 100105;
constexpr int TESS_BEGIN_DATA = 100106;
constexpr int TESS_VERTEX_DATA = 100107;
constexpr int TESS_END_DATA = 100108;
constexpr int TESS_ERROR_DATA = 100109;
constexpr int TESS_EDGE_FLAG_DATA = 100110;
constexpr int TESS_COMBINE_DATA = 100111;
constexpr int TESS_MESH = 100112;

// Errors.
constexpr int TESS_INVALID_ENUM = 100900;
constexpr int TESS_INVALID_VALUE = 100901;
constexpr int TESS_OUT_OF_MEMORY = 100902;
constexpr int TESS_MISSING_BEGIN_POLYGON = 100151;
constexpr int TESS_MISSING_BEGIN_CONTOUR = 100152;
constexpr int TESS_MISSING_END_POLYGON = 100153;
constexpr int TESS_MISSING_END_CONTOUR = 100154;
constexpr int TESS_COORD_TOO_LARGE = 100155;
constexpr int TESS_NEED_COMBINE_CALLBACK = 100156;

// Option of tessEnable.
constexpr int TESS_NO_FANS = 100600;

// Primitives given to the begin callback.
constexpr int TESS_LINE_LOOP = 2;
constexpr int TESS_TRIANGLES = 4;
constexpr int TESS_TRIANGLE_STRIP = 5;
constexpr int TESS_TRIANGLE_FAN = 6;

// Largest coordinate magnitude; larger ones are clamped and reported.
constexpr double TESS_MAX_COORD = 1.0e150;

// A new tessellator, or null when memory runs out.
Tessellator* tessNew();
// Leaves any open contour and polygon (reporting the missing calls), then frees it.
void tessDelete(Tessellator* tess);
void tessProperty(Tessellator* tess, int which, double value);
void tessGetProperty(Tessellator* tess, int which, double* value);
// All zero (the default) means the normal is computed from the vertices.
void tessNormal(Tessellator* tess, double x, double y, double z);
// Null installs the do-nothing default.
void tessCallback(Tessellator* tess, int which, TessCallback fn);
void tessBeginPolygon(Tessellator* tess, void* polygonData);
void tessBeginContour(Tessellator* tess);
void tessVertex(Tessellator* tess, const float coords[3], void* vertexData);
void tessEndContour(Tessellator* tess);
// Tessellates the polygon and delivers the result through the callbacks.
void tessEndPolygon(Tessellator* tess);
void tessDeleteMesh(TessMesh* mesh);
void tessEnable(Tessellator* tess, int code);
