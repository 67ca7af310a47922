#pragma once
// The parts every geometry's locate-highlight graph shares: the graph, the
// switched point marker and the scale of its lines, fetched by name from the
// built-in highlight scene once per class, and the helpers that configure
// them for one request. Geometry sources only.

#include <initializer_list>

#include <scenecore/SbVec3f.h>
#include <scenecore/SoType.h>

class JwBitmap;
class SoCoordinate3;
class SoIndexedLineSet;
class SoNode;
class SoScale;
class SoSeparator;
class SoSwitch;

class ZvHighlightGraph {
public:
    // Fetches "<prefix>LocateHighlightGraph", "<prefix>LocHighPointSwitch",
    // "<prefix>LocHighPointCoordinate", "<prefix>LocHighPointBitmap" and
    // "<prefix><scaleName>" once and gives the bitmap its marker. FALSE (and
    // reported once) when the scene lacks any of them.
    bool fetch(const char* prefix, const char* scaleName);
    // A further node of the class's graph by its full name, of `type`.
    static SoNode* find(const char* name, SoType type);

    // The marker at `point` (object space), or no marker for null.
    void showPoint(const SbVec3f* point);
    // Resets materialIndex 0 .. count-1 to 1 (white) and sets the listed lines to 0 (yellow).
    static void colourLines(SoIndexedLineSet* lines, int count, std::initializer_list<int> yellow);
    // Child 0 (yellow) when `on`, else child 1 (white).
    static void colourCircle(SoSwitch* rgbSwitch, bool on);

    SoSeparator* graph = nullptr;
    SoSwitch* pointSwitch = nullptr;
    SoCoordinate3* pointCoordinate = nullptr;
    JwBitmap* pointBitmap = nullptr;
    SoScale* linesScale = nullptr;

private:
    bool fetched = false;
    bool complete = false;
};
