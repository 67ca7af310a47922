/*
 * Builds the locate-highlight scene from text compiled into the program and hands out its nodes by
 * name. The first ZvHighlightGraph::find parses the text through
 * ZvGeometry::readHighlightGeometries and keeps the result, with a reference, in highlightScene();
 * later searches run in that one scene. A geometry class calls fetch on its own ZvHighlightGraph,
 * which stores raw pointers into the scene, and may use showPoint only after fetch has returned
 * true. The nodes are shared, so configuring them for one request overwrites the state left by the
 * one before.
 */
#include <cstring>
#include <string>

#include <scenecore/JwBitmap.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoError.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoScale.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGeometry.h>

#include "ZvHighlightGraph.h"

namespace {

// The built-in highlight scene: shared colours and the unit circle, then one
// graph per geometry class. Lines of the graphs are unit-sized; each request
// scales them to the shape and picks their colours through materialIndex
// (0 yellow, 1 white) and the circles' colour switches.
const char* const shapeHighlightGeomBuffer = R"(#Ostrel V2.1 ascii

Separator {
  DEF ZV_SHAPE_UNPICKABLE_0 PickStyle { style UNPICKABLE }
  DEF ZV_SHAPE_BASE_LIGHT_MODEL_1 LightModel { model BASE_COLOR }
  DEF ZV_SHAPE_TWO_COLOR_RGB_2 BaseColor { rgb [ 1 1 0, 1 1 1 ] }
  DEF ZV_SHAPE_YELLOW_RGB_3 BaseColor { rgb 1 1 0 }
  DEF ZV_SHAPE_WHITE_RGB_4 BaseColor { rgb 1 1 1 }
  DEF ZV_SHAPE_UNIT_CIRCLE_5 Group {
    MaterialBinding { value OVERALL }
    Coordinate3 {
      point [
        1 0 0, 0.980785 0 0.19509, 0.92388 0 0.382683,
        0.83147 0 0.55557, 0.707107 0 0.707107, 0.55557 0 0.83147,
        0.382683 0 0.92388, 0.19509 0 0.980785, 0 0 1,
        0 0 1, -0.19509 0 0.980785, -0.382683 0 0.92388,
        -0.55557 0 0.83147, -0.707107 0 0.707107, -0.83147 0 0.55557,
        -0.92388 0 0.382683, -0.980785 0 0.19509, -1 0 0,
        -1 0 0, -0.980785 0 -0.19509, -0.92388 0 -0.382683,
        -0.83147 0 -0.55557, -0.707107 0 -0.707107, -0.55557 0 -0.83147,
        -0.382683 0 -0.92388, -0.19509 0 -0.980785, 0 0 -1,
        0 0 -1, 0.19509 0 -0.980785, 0.382683 0 -0.92388,
        0.55557 0 -0.83147, 0.707107 0 -0.707107, 0.83147 0 -0.55557,
        0.92388 0 -0.382683, 0.980785 0 -0.19509, 1 0 0
      ]
    }
    LineSet { numVertices 36 }
  }
  DEF zvBoxLocateHighlightGraph Separator {
    USE ZV_SHAPE_UNPICKABLE_0
    USE ZV_SHAPE_BASE_LIGHT_MODEL_1
    USE ZV_SHAPE_TWO_COLOR_RGB_2
    DEF zvBoxLocHighPointSwitch Switch {
      whichChild -1
      JwProscenium {
        DEF zvBoxLocHighPointCoordinate Coordinate3 { point 0 0 0 }
        DEF zvBoxLocHighPointBitmap JwBitmap { coordIndex 0 }
      }
    }
    DEF zvBoxLocHighLinesScale Scale {}
    DEF zvBoxLocHighLinesRot RotationXYZ {}
    MaterialBinding { value PER_FACE_INDEXED }
    Coordinate3 {
      point [
        -1 1 1, 0 1 1, 1 1 1, -1 0 1, 0 0 1, 1 0 1, -1 -1 1, 0 -1 1, 1 -1 1,
        -1 1 0, 0 1 0, 1 1 0, -1 0 0, 0 0 0, 1 0 0, -1 -1 0, 0 -1 0, 1 -1 0,
        -1 1 -1, 0 1 -1, 1 1 -1, -1 0 -1, 0 0 -1, 1 0 -1, -1 -1 -1, 0 -1 -1, 1 -1 -1
      ]
    }
    DEF zvBoxLocHighLineSet IndexedLineSet {
      coordIndex [
        6 8 -1, 3 5 -1, 0 2 -1, 6 0 -1, 7 1 -1, 8 2 -1,
        24 26 -1, 18 20 -1, 24 18 -1, 26 20 -1,
        0 18 -1, 2 20 -1, 6 24 -1, 8 26 -1,
        21 23 -1, 25 19 -1, 3 21 -1, 15 9 -1, 5 23 -1, 17 11 -1,
        9 11 -1, 1 19 -1, 15 17 -1, 7 25 -1
      ]
      materialIndex [ 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 ]
    }
  }
  DEF zvConeLocateHighlightGraph Separator {
    USE ZV_SHAPE_UNPICKABLE_0
    USE ZV_SHAPE_BASE_LIGHT_MODEL_1
    USE ZV_SHAPE_TWO_COLOR_RGB_2
    DEF zvConeLocHighPointSwitch Switch {
      whichChild -1
      JwProscenium {
        DEF zvConeLocHighPointCoordinate Coordinate3 { point 0 0 0 }
        DEF zvConeLocHighPointBitmap JwBitmap { coordIndex 0 }
      }
    }
    DEF zvConeLocHighLinesScale Scale {}
    Separator {
      DEF zvConeLocHighMidCircleRgbSwitch Switch {
        whichChild 1
        USE ZV_SHAPE_YELLOW_RGB_3
        USE ZV_SHAPE_WHITE_RGB_4
      }
      Scale { scaleFactor 0.5 0.5 0.5 }
      USE ZV_SHAPE_UNIT_CIRCLE_5
    }
    Separator {
      DEF zvConeLocHighBotCircleRgbSwitch Switch {
        whichChild 1
        USE ZV_SHAPE_YELLOW_RGB_3
        USE ZV_SHAPE_WHITE_RGB_4
      }
      Translation { translation 0 -1 0 }
      USE ZV_SHAPE_UNIT_CIRCLE_5
    }
    MaterialBinding { value PER_FACE_INDEXED }
    Coordinate3 { point [ 0 1 0, 0 -1 1, 0 -1 -1, -1 -1 0, 1 -1 0, 0 -1 0 ] }
    DEF zvConeLocHighLineSet IndexedLineSet {
      coordIndex [ 0 1 -1, 0 2 -1, 0 3 -1, 0 4 -1, 5 1 -1, 5 2 -1, 5 3 -1, 5 4 -1 ]
      materialIndex [ 1 1 1 1 1 1 1 1 ]
    }
  }
  DEF zvCylLocateHighlightGraph Separator {
    USE ZV_SHAPE_UNPICKABLE_0
    USE ZV_SHAPE_BASE_LIGHT_MODEL_1
    USE ZV_SHAPE_TWO_COLOR_RGB_2
    DEF zvCylLocHighPointSwitch Switch {
      whichChild -1
      JwProscenium {
        DEF zvCylLocHighPointCoordinate Coordinate3 { point 0 0 0 }
        DEF zvCylLocHighPointBitmap JwBitmap { coordIndex 0 }
      }
    }
    DEF zvCylLocHighLinesScale Scale {}
    Separator {
      DEF zvCylLocHighTopCircleRgbSwitch Switch {
        whichChild 1
        USE ZV_SHAPE_YELLOW_RGB_3
        USE ZV_SHAPE_WHITE_RGB_4
      }
      Translation { translation 0 1 0 }
      USE ZV_SHAPE_UNIT_CIRCLE_5
    }
    Separator {
      DEF zvCylLocHighMidCircleRgbSwitch Switch {
        whichChild 1
        USE ZV_SHAPE_YELLOW_RGB_3
        USE ZV_SHAPE_WHITE_RGB_4
      }
      USE ZV_SHAPE_UNIT_CIRCLE_5
    }
    Separator {
      DEF zvCylLocHighBotCircleRgbSwitch Switch {
        whichChild 1
        USE ZV_SHAPE_YELLOW_RGB_3
        USE ZV_SHAPE_WHITE_RGB_4
      }
      Translation { translation 0 -1 0 }
      USE ZV_SHAPE_UNIT_CIRCLE_5
    }
    MaterialBinding { value PER_FACE_INDEXED }
    Coordinate3 {
      point [
        0 1 0, 0 1 1, 0 1 -1, -1 1 0, 1 1 0,
        0 -1 1, 0 -1 -1, -1 -1 0, 1 -1 0, 0 -1 0
      ]
    }
    DEF zvCylLocHighLineSet IndexedLineSet {
      coordIndex [
        0 1 -1, 0 2 -1, 0 3 -1, 0 4 -1,
        1 5 -1, 2 6 -1, 3 7 -1, 4 8 -1,
        9 5 -1, 9 6 -1, 9 7 -1, 9 8 -1
      ]
      materialIndex [ 1 1 1 1 1 1 1 1 1 1 1 1 ]
    }
  }
  DEF zvIFSLocateHighlightGraph Separator {
    USE ZV_SHAPE_UNPICKABLE_0
    USE ZV_SHAPE_BASE_LIGHT_MODEL_1
    USE ZV_SHAPE_TWO_COLOR_RGB_2
    DEF zvIFSLocHighPointSwitch Switch {
      whichChild -1
      JwProscenium {
        DEF zvIFSLocHighPointCoordinate Coordinate3 { point 0 0 0 }
        DEF zvIFSLocHighPointBitmap JwBitmap { coordIndex 0 }
      }
    }
    DEF zvIFSLocHighPolyScale Scale {}
    MaterialBinding { value PER_FACE_INDEXED }
    DEF zvIFSLocHighPolyCoordinate Coordinate3 { point [ 0 0 0, 1 0 0 ] }
    DEF zvIFSLocHighPolyLineSet IndexedLineSet {
      coordIndex [ 0 1 -1 ]
      materialIndex [ 1 ]
    }
  }
  DEF zvSphereLocateHighlightGraph Separator {
    USE ZV_SHAPE_UNPICKABLE_0
    USE ZV_SHAPE_BASE_LIGHT_MODEL_1
    USE ZV_SHAPE_TWO_COLOR_RGB_2
    DEF zvSphereLocHighPointSwitch Switch {
      whichChild -1
      JwProscenium {
        DEF zvSphereLocHighPointCoordinate Coordinate3 { point 0 0 0 }
        DEF zvSphereLocHighPointBitmap JwBitmap { coordIndex 0 }
      }
    }
    DEF zvSphereLocHighLinesScale Scale {}
    Separator {
      DEF zvSphereLocHighXCircleRgbSwitch Switch {
        whichChild 1
        USE ZV_SHAPE_YELLOW_RGB_3
        USE ZV_SHAPE_WHITE_RGB_4
      }
      RotationXYZ { axis Z angle 1.57079 }
      USE ZV_SHAPE_UNIT_CIRCLE_5
    }
    Separator {
      DEF zvSphereLocHighYCircleRgbSwitch Switch {
        whichChild 1
        USE ZV_SHAPE_YELLOW_RGB_3
        USE ZV_SHAPE_WHITE_RGB_4
      }
      USE ZV_SHAPE_UNIT_CIRCLE_5
    }
    Separator {
      DEF zvSphereLocHighZCircleRgbSwitch Switch {
        whichChild 1
        USE ZV_SHAPE_YELLOW_RGB_3
        USE ZV_SHAPE_WHITE_RGB_4
      }
      RotationXYZ { axis X angle 1.57079 }
      USE ZV_SHAPE_UNIT_CIRCLE_5
    }
  }
}
)";

// The marker: a 7 x 7 filled disc, one byte a row, bit 0 leftmost.
const unsigned char kHighlightMarker[7] = {0x08, 0x3E, 0x3E, 0x7F, 0x3E, 0x3E, 0x08};

// Switch choices: no child, every child.
constexpr int kShowNone = -1;
constexpr int kShowAll = -3;

// Returns a reference to the pointer so that readHighlightGeometries can assign through it. The
// value stays null until a read has succeeded, and find tests for that.
SoSeparator*& highlightScene() {
    static SoSeparator* scene = nullptr;
    return scene;
}

// The scene text as this program can read it: while the proscenium class is
// not registered its children draw in a plain group, unlifted.
std::string readableHighlightText() {
    std::string text = shapeHighlightGeomBuffer;
    if (!SoType::fromName("JwProscenium").isBad()) return text;
    const std::string from = "JwProscenium {", to = "Group {";
    // The search resumes at the replaced spot and still ends, because the new text does not
    // contain the searched one. Both strings end in an opening brace, so the braces keep their
    // pairs. The DEF names inside are untouched, and fetch finds the same nodes in either form.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

void ZvGeometry::readHighlightGeometries() {
    static bool tried = false;
    if (tried) return;
    // Set before the read, so that a failed read is neither repeated nor reported a second time;
    // highlightScene() then stays null and find returns null.
    tried = true;
    const std::string text = readableHighlightText();
    SoInput in;
    in.setBuffer(text.data(), text.size());
    // Node names of both layers resolve to the toolkit's classes meanwhile.
    ZvDB::beginOstrelReading();
    // No return may be put between the begin and end calls. The null check waits until after
    // endOstrelReading, so that a failed read closes the pair too.
    SoSeparator* scene = SoDB::readAll(&in);
    ZvDB::endOstrelReading();
    if (scene == nullptr) {
        SoDebugError::post("ZvGeometry::readHighlightGeometries",
                           "the built-in highlight scene could not be read");
        return;
    }
    // The scene comes back from readAll with no reference held. Without this one, an action that
    // refs and unrefs the scene, such as the search in find, could delete it. No matching unref
    // follows, which keeps the pointers stored by fetch valid.
    scene->ref();
    highlightScene() = scene;
}

// Returns the first node in the scene that has both this name and this type, or null if there is
// none or the scene could not be read. The caller gets no reference of its own; the node lives
// because the scene holds it.
SoNode* ZvHighlightGraph::find(const char* name, SoType type) {
    ZvGeometry::readHighlightGeometries();
    SoSeparator* scene = highlightScene();
    if (scene == nullptr) return nullptr;
    // Searched within the scene, not by global name: a world may name its
    // own nodes alike.
    SoSearchAction search;
    search.setName(SbName(name));
    search.setType(type);
    search.setInterest(SoSearchAction::SEARCH_FIRST);
    // Without this the search follows only the children a switch has chosen. The marker switches
    // start at whichChild -1, so the coordinate and bitmap nodes under them would not be found.
    search.setSearchingAll(TRUE);
    search.apply(scene);
    const SoPath* path = search.getPath();
    // The last node on the path is the match itself, and those before it are its ancestors.
    // getFullLength also counts hidden children, which getLength leaves out.
    return path != nullptr ? path->getNode(path->getFullLength() - 1) : nullptr;
}

// Fills the pointers from names made of the prefix and an ending: with "zvIFS" and
// "LocHighPolyScale" the scale is looked up as "zvIFSLocHighPolyScale". The outcome is kept after
// the first call, so later calls ignore their arguments, and one object can serve one class only.
bool ZvHighlightGraph::fetch(const char* prefix, const char* scaleName) {
    if (fetched) return complete;
    fetched = true;
    const auto named = [prefix](const char* suffix) { return std::string(prefix) + suffix; };
    // The static casts rest on the type passed to find, which admits only nodes of that type or of
    // one derived from it. A null from find stays null through the cast and is caught by the check
    // below.
    graph = static_cast<SoSeparator*>(
        find(named("LocateHighlightGraph").c_str(), SoSeparator::getClassTypeId()));
    pointSwitch = static_cast<SoSwitch*>(
        find(named("LocHighPointSwitch").c_str(), SoSwitch::getClassTypeId()));
    pointCoordinate = static_cast<SoCoordinate3*>(
        find(named("LocHighPointCoordinate").c_str(), SoCoordinate3::getClassTypeId()));
    pointBitmap = static_cast<JwBitmap*>(
        find(named("LocHighPointBitmap").c_str(), JwBitmap::getClassTypeId()));
    linesScale = static_cast<SoScale*>(find(named(scaleName).c_str(), SoScale::getClassTypeId()));
    complete = graph != nullptr && pointSwitch != nullptr && pointCoordinate != nullptr &&
               pointBitmap != nullptr && linesScale != nullptr;
    if (!complete) {
        SoDebugError::post("ZvGeometry::getLocateHighlightSceneGraph",
                           "the highlight scene has no complete %sLocateHighlightGraph", prefix);
        return false;
    }
    pointBitmap->setXBitmap(kHighlightMarker, 7, 7);
    return true;
}

// Needs a fetch that returned true, as the pointers are null before it. Hiding the marker only
// closes the switch; the coordinate keeps its old value, which does not show because nothing below
// the switch is drawn.
void ZvHighlightGraph::showPoint(const SbVec3f* point) {
    if (point == nullptr) {
        pointSwitch->whichChild.setValue(kShowNone);
        return;
    }
    pointSwitch->whichChild.setValue(kShowAll);
    pointCoordinate->point.set1Value(0, *point);
}

void ZvHighlightGraph::colourLines(SoIndexedLineSet* lines, int count,
                                   std::initializer_list<int> yellow) {
    // White is written to the whole range first so that yellow left by an earlier request
    // disappears; in the other order it would wipe out the new choice. With count 4 and yellow {2}
    // the field reads 1 1 0 1. The materials are bound per line, so count is the number of
    // polylines, not of points.
    for (int i = 0; i < count; ++i) lines->materialIndex.set1Value(i, 1);
    for (int line : yellow) lines->materialIndex.set1Value(line, 0);
}

// The child numbers follow the order in which the scene text lists the colours under these
// switches: yellow first, white second. Swapping them there would swap the colours here too.
void ZvHighlightGraph::colourCircle(SoSwitch* rgbSwitch, bool on) {
    rgbSwitch->whichChild.setValue(on ? 0 : 1);
}
