/*
 * Builds VRML worlds as text in memory and writes them to disk for timing. Two generators append
 * whole shapes until the text reaches the size asked for, so they overshoot by up to one shape;
 * the other two write one PROTO and then a given number of instances. The random numbers come from
 * fixed seeds, so repeated runs of one build get the same text. writeWorld takes the text of any
 * of them and returns the file's path and size with its name.
 */
#include "BenchWorlds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

// The size is tested only before a shape is begun, so a request just above the 16-byte header
// still gives a full shape of 4000 points, and one of 16 bytes or less gives the header alone.
std::string faceSetWorld(size_t bytes) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coord(-100.0f, 100.0f);
    std::string text = "#VRML V2.0 utf8\n";
    char buf[64];
    int shape = 0;
    while (text.size() < bytes) {
        text += "DEF Part" + std::to_string(shape++) +
                " Transform { translation 0 0 0 children Shape {\n"
                "  appearance Appearance { material Material { diffuseColor 0.8 0.6 0.2 } }\n"
                "  geometry IndexedFaceSet { solid FALSE creaseAngle 0.5\n"
                "    coord Coordinate { point [\n";
        const int points = 4000;
        for (int i = 0; i < points; ++i) {
            // snprintf returns the length without the closing null, which is what append needs.
            // The longest line, with three values such as -100.0000, is 37 characters and fits the
            // buffer.
            int n = std::snprintf(buf, sizeof buf, "      %.4f %.4f %.4f,\n", coord(random),
                                  coord(random), coord(random));
            text.append(buf, n);
        }
        text += "    ] }\n    coordIndex [\n";
        // Neighbouring triangles share two points, as in a strip: 0 1 2, then 1 2 3, up to 3997
        // 3998 3999. That makes 3998 faces, each ended by -1.
        for (int i = 0; i + 2 < points; ++i) {
            int n = std::snprintf(buf, sizeof buf, "      %d, %d, %d, -1,\n", i, i + 1, i + 2);
            text.append(buf, n);
        }
        text += "    ]\n  }\n} }\n";
    }
    return text;
}

std::string gridWorld(size_t bytes) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> height(-1.0f, 1.0f);
    std::string text = "#VRML V2.0 utf8\n";
    char buf[96];
    for (int i = 0; text.size() < bytes; ++i) {
        // Lays the grids out 50 to a row: number 123 stands at x 23, z 2.
        text += "DEF T" + std::to_string(i) + " Transform { translation " + std::to_string(i % 50) +
                " 0 " + std::to_string(i / 50) + "\n children Shape {\n";
        float r = unit(random), g = unit(random), b = unit(random);
        // The longest text made in this buffer: 81 characters and the null, so a longer format
        // needs more than the 96 bytes.
        int n = std::snprintf(buf, sizeof buf,
                              "  appearance Appearance { material Material { diffuseColor %.3f "
                              "%.3f %.3f } }\n",
                              r, g, b);
        text.append(buf, n);
        text += "  geometry IndexedFaceSet { coord Coordinate { point [ ";
        // The outer loop steps x and the inner one z, so point (a, c) has index 20 * a + c. The
        // faces below rely on that order.
        for (int a = 0; a < 20; ++a)
            for (int c = 0; c < 20; ++c) {
                n = std::snprintf(buf, sizeof buf, "%.4f %.4f %.4f, ", 0.1 * a, height(random),
                                  0.1 * c);
                text.append(buf, n);
            }
        text += "] }\n  coordIndex [ ";
        for (int row = 0; row < 19; ++row)
            for (int col = 0; col < 19; ++col) {
                // The corners go round the quad: row 2, column 3 gives 43 44 64 63. Both loops
                // stop at 18, so the largest index is 378 + 21 = 399, the last point.
                int k = 20 * row + col;
                n = std::snprintf(buf, sizeof buf, "%d %d %d %d -1, ", k, k + 1, k + 21, k + 20);
                text.append(buf, n);
            }
        text += "] } } }\n";
    }
    return text;
}

// The Script steps whichChoice through 1, 2, 0 on successive touches, so it does not reach the
// fourth Shape. The field unused, the function reset and the verbose branch are not used by
// anything in the world.
std::string protoWorld(int count) {
    std::string text =
        "#VRML V2.0 utf8\n"
        "PROTO Widget [ field SFVec3f at 0 0 0 field SFColor colour 1 0 0 field SFFloat size 1\n"
        "  exposedField SFInt32 mode 0 eventIn SFFloat set_fraction eventOut SFTime touched\n"
        "  field SFBool unused FALSE ] {\n"
        "  Transform { translation IS at children [\n"
        "    DEF T TouchSensor { touchTime IS touched }\n"
        "    DEF Sw Switch { whichChoice IS mode choice [\n"
        "      Shape { appearance Appearance { material Material { diffuseColor IS colour } }\n"
        "              geometry Sphere { radius IS size } }\n"
        "      Shape { geometry Box {} } Shape { geometry Cone {} } Shape { geometry Cylinder {} } "
        "] }\n"
        "    DEF Lift Transform { children Shape { geometry Cylinder { radius 0.1 } } } ] }\n"
        "  DEF Bob PositionInterpolator { set_fraction IS set_fraction key [ 0 0.5 1 ]\n"
        "    keyValue [ 0 0 0, 0 1 0, 0 0 0 ] }\n"
        "  DEF Counter Script { eventIn SFTime hit eventOut SFInt32 next field SFInt32 n 0\n"
        "    field SFBool verbose FALSE field SFInt32 limit 2\n"
        "    url \"javascript: function hit(t) { n = n + 1; if (n > limit) n = 0; next = n;\n"
        "      if (verbose) print(n); } function reset() { n = 0; }\" }\n"
        "  ROUTE Bob.value_changed TO Lift.set_translation\n"
        "  ROUTE T.touchTime TO Counter.hit\n"
        "  ROUTE Counter.next TO Sw.set_whichChoice\n"
        "}\n"
        "DEF Clock TimeSensor { loop TRUE cycleInterval 4 }\n";
    // Instance 100 gets position 20 0 2, a red of 2/7 and size 2. Colours repeat after 7 instances
    // and sizes after 3.
    for (int i = 0; i < count; ++i)
        text += "DEF W" + std::to_string(i) + " Widget { at " + std::to_string(i % 40) + " 0 " +
                std::to_string(i / 40) + " colour " + std::to_string((i % 7) / 7.0) +
                " 0.5 0.5 size " + std::to_string(1 + i % 3) + " }\n";
    // A ROUTE may only name nodes defined earlier in the text, so the clock and the instances come
    // first.
    for (int i = 0; i < count; ++i)
        text += "ROUTE Clock.fraction_changed TO W" + std::to_string(i) + ".set_fraction\n";
    return text;
}

std::string widgetWorld(int count, bool script) {
    std::string text =
        "#VRML V2.0 utf8\n"
        "PROTO W [ field SFVec3f at 0 0 0 ] { Transform { translation IS at children [\n"
        "  DEF T TouchSensor {} DEF S Switch { choice Shape { geometry Box {} } } ] }\n";
    // Added before the brace that closes the PROTO body, since the ROUTEs name T and S, which are
    // known only inside it. Each instance therefore carries its own Script and routes.
    if (script)
        text +=
            "  DEF C Script { eventIn SFTime hit eventOut SFInt32 next field SFInt32 n 0\n"
            "    url \"javascript: function hit(t) { n = n + 1; next = n; }\" }\n"
            "  ROUTE T.touchTime TO C.hit ROUTE C.next TO S.set_whichChoice\n";
    text += "}\n";
    for (int i = 0; i < count; ++i)
        text += "W { at " + std::to_string(i % 50) + " 0 " + std::to_string(i / 50) + " }\n";
    return text;
}

World writeWorld(const std::string& dir, const std::string& name, const std::string& text) {
    const std::filesystem::path p = std::filesystem::path(dir) / (name + ".wrl");
    // Binary mode keeps the bytes on disk equal to text.size(). The unnamed stream closes at the
    // end of the statement, so the file is finished before its path is returned. The folder must
    // already exist.
    std::ofstream(p, std::ios::binary) << text;
    return {name, p.string(), double(text.size()) / (1 << 20)};
}
