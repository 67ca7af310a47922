/*
 * Holds the declarations of the standard VRML97 nodes as seven string constants and hands them out
 * as one list of views. Each constant is a VRML text of its own, with the header line first and
 * then a run of EXTERNPROTO declarations in alphabetical order, and vpBuiltinTexts lists the
 * constants in that same order. A declaration gives a node's fields and events with their types,
 * and a default for each field and exposedField. The event cascade depends on these classes and
 * types to decide which fields can fire, take events or hold nodes.
 */
#include "VPBuiltins.h"

// Each URL names the node's native class; the optimiser never reads it.
#define VP_URN(name) "\"urn:nimbra-software.com:#Yp" name "\""

namespace {

// The raw literal is closed before each VP_URN and a new one opened after it, because a macro is
// not expanded inside a literal; the compiler joins the neighbouring pieces into one text. A new
// node needs the same closing and reopening around its name. Anchor, Billboard and Collision
// declare addChildren next to an MFNode field named children, the pair of names the cascade looks
// for when it adds the nodes of such an event to the possible children. With either one renamed,
// those nodes would not be recorded.
const char kAnchorToCollision[] = R"(#VRML V2.0 utf8
EXTERNPROTO Anchor [
eventIn MFNode addChildren
eventIn MFNode removeChildren
exposedField MFNode children = []
field SFVec3f bboxCenter = 0 0 0
field SFVec3f bboxSize = -1 -1 -1
exposedField SFString description = ""
exposedField MFString parameter = []
exposedField MFString url = []
] )" VP_URN("Anchor") R"(
EXTERNPROTO Appearance [
exposedField SFNode material = NULL
exposedField SFNode texture = NULL
exposedField SFNode textureTransform = NULL
] )" VP_URN("Appearance") R"(
EXTERNPROTO AudioClip [
exposedField SFString description = ""
exposedField SFBool loop = FALSE
exposedField SFFloat pitch = 1.0
exposedField SFTime startTime = 0
exposedField SFTime stopTime = 0
exposedField MFString url = []
eventOut SFTime duration_changed
eventOut SFBool isActive
] )" VP_URN("AudioClip") R"(
EXTERNPROTO Background [
eventIn SFBool set_bind
eventOut SFBool isBound
exposedField MFFloat groundAngle = []
exposedField MFColor groundColor = []
exposedField MFString backUrl = []
exposedField MFString bottomUrl = []
exposedField MFString frontUrl = []
exposedField MFString leftUrl = []
exposedField MFString rightUrl = []
exposedField MFString topUrl = []
exposedField MFFloat skyAngle = []
exposedField MFColor skyColor = [ 0 0 0 ]
] )" VP_URN("Background") R"(
EXTERNPROTO Billboard [
eventIn MFNode addChildren
eventIn MFNode removeChildren
exposedField MFNode children = []
field SFVec3f bboxCenter = 0 0 0
field SFVec3f bboxSize = -1 -1 -1
exposedField SFVec3f axisOfRotation = 0 1 0
] )" VP_URN("Billboard") R"(
EXTERNPROTO Box [
field SFVec3f size = 2 2 2
] )" VP_URN("Box") R"(
EXTERNPROTO Collision [
eventIn MFNode addChildren
eventIn MFNode removeChildren
exposedField MFNode children = []
field SFVec3f bboxCenter = 0 0 0
field SFVec3f bboxSize = -1 -1 -1
exposedField SFBool collide = TRUE
field SFNode proxy = NULL
eventOut SFTime collideTime
] )" VP_URN("Collision") "\n";

// ColorInterpolator and CoordinateInterpolator declare value_changed as an eventOut, so the
// cascade fires it with an unknown value wherever it is routed and does not work it out from
// set_fraction, which ends at the node. The two types differ: a colour goes out as one SFColor,
// coordinates as an MFVec3f list. In ElevationGrid the fields color, normal and texCoord start at
// NULL, and it is their type SFNode that makes the walks look in them for further nodes.
const char kColorToElevationGrid[] = R"(#VRML V2.0 utf8
EXTERNPROTO Color [
exposedField MFColor color = []
] )" VP_URN("Color") R"(
EXTERNPROTO ColorInterpolator [
eventIn SFFloat set_fraction
exposedField MFFloat key = []
exposedField MFColor keyValue = []
eventOut SFColor value_changed
] )" VP_URN("ColorInterpolator") R"(
EXTERNPROTO Cone [
field SFFloat bottomRadius = 1
field SFFloat height = 2
field SFBool side = TRUE
field SFBool bottom = TRUE
] )" VP_URN("Cone") R"(
EXTERNPROTO Coordinate [
exposedField MFVec3f point = []
] )" VP_URN("Coordinate") R"(
EXTERNPROTO CoordinateInterpolator [
eventIn SFFloat set_fraction
exposedField MFFloat key = []
exposedField MFVec3f keyValue = []
eventOut MFVec3f value_changed
] )" VP_URN("CoordinateInterpolator") R"(
EXTERNPROTO Cylinder [
field SFBool bottom = TRUE
field SFFloat height = 2
field SFFloat radius = 1
field SFBool side = TRUE
field SFBool top = TRUE
] )" VP_URN("Cylinder") R"(
EXTERNPROTO CylinderSensor [
exposedField SFBool enabled = TRUE
eventOut SFBool isActive
exposedField SFBool autoOffset = TRUE
exposedField SFFloat diskAngle = 0.262
exposedField SFFloat maxAngle = -1
exposedField SFFloat minAngle = 0
exposedField SFFloat offset = 0
eventOut SFRotation rotation_changed
eventOut SFVec3f trackPoint_changed
] )" VP_URN("CylinderSensor") R"(
EXTERNPROTO DirectionalLight [
exposedField SFFloat ambientIntensity = 0
exposedField SFColor color = 1 1 1
exposedField SFFloat intensity = 1
exposedField SFBool on = TRUE
exposedField SFVec3f direction = 0 0 -1
] )" VP_URN("DirectionalLight") R"(
EXTERNPROTO ElevationGrid [
eventIn MFFloat set_height
exposedField SFNode color = NULL
exposedField SFNode normal = NULL
exposedField SFNode texCoord = NULL
field MFFloat height = []
field SFBool ccw = TRUE
field SFBool colorPerVertex = TRUE
field SFFloat creaseAngle = 0
field SFBool normalPerVertex = TRUE
field SFBool solid = TRUE
field SFInt32 xDimension = 0
field SFFloat xSpacing = 1.0
field SFInt32 zDimension = 0
field SFFloat zSpacing = 1.0
] )" VP_URN("ElevationGrid") "\n";

// A multiple-value field with just one value may be written without brackets: justify = "BEGIN" is
// a list of one string, and scale = 1 1 is a list of one SFVec2f. Commas count as blanks in VRML,
// so the default crossSection holds five points, the last repeating the first to close the square,
// and the default spine holds two. The set_ events of Extrusion and IndexedFaceSet are
// declarations of their own, so their types have to be kept equal to those of the plain fields by
// hand.
const char kExtrusionToIndexedFaceSet[] = R"(#VRML V2.0 utf8
EXTERNPROTO Extrusion [
eventIn MFVec2f set_crossSection
eventIn MFRotation set_orientation
eventIn MFVec2f set_scale
eventIn MFVec3f set_spine
field SFBool beginCap = TRUE
field SFBool ccw = TRUE
field SFBool convex = TRUE
field SFFloat creaseAngle = 0
field MFVec2f crossSection = [ 1 1, 1 -1, -1 -1, -1 1, 1 1 ]
field SFBool endCap = TRUE
field MFRotation orientation = 0 0 1 0
field MFVec2f scale = 1 1
field SFBool solid = TRUE
field MFVec3f spine = [ 0 0 0, 0 1 0 ]
] )" VP_URN("Extrusion") R"(
EXTERNPROTO Fog [
eventIn SFBool set_bind
eventOut SFBool isBound
exposedField SFColor color = 1 1 1
exposedField SFString fogType = "LINEAR"
exposedField SFFloat visibilityRange = 0
] )" VP_URN("Fog") R"(
EXTERNPROTO FontStyle [
field MFString family = [ "SERIF" ]
field SFBool horizontal = TRUE
field MFString justify = "BEGIN"
field SFString language = ""
field SFBool leftToRight = TRUE
field SFFloat size = 1.0
field SFFloat spacing = 1.0
field SFString style = "PLAIN"
field SFBool topToBottom = TRUE
] )" VP_URN("FontStyle") R"(
EXTERNPROTO Group [
eventIn MFNode addChildren
eventIn MFNode removeChildren
exposedField MFNode children = []
field SFVec3f bboxCenter = 0 0 0
field SFVec3f bboxSize = -1 -1 -1
] )" VP_URN("Group") R"(
EXTERNPROTO ImageTexture [
field SFBool repeatS = TRUE
field SFBool repeatT = TRUE
exposedField MFString url = []
] )" VP_URN("ImageTexture") R"(
EXTERNPROTO IndexedFaceSet [
eventIn MFInt32 set_colorIndex
eventIn MFInt32 set_coordIndex
eventIn MFInt32 set_normalIndex
eventIn MFInt32 set_texCoordIndex
exposedField SFNode color = NULL
exposedField SFNode coord = NULL
exposedField SFNode normal = NULL
exposedField SFNode texCoord = NULL
field SFBool ccw = TRUE
field MFInt32 colorIndex = []
field SFBool colorPerVertex = TRUE
field SFBool convex = TRUE
field MFInt32 coordIndex = []
field SFFloat creaseAngle = 0
field MFInt32 normalIndex = []
field SFBool normalPerVertex = TRUE
field SFBool solid = TRUE
field MFInt32 texCoordIndex = []
] )" VP_URN("IndexedFaceSet") "\n";

// LOD keeps its nodes in level and declares no addChildren, so nodes routed to it arrive through
// the exposedField and join the recorded set beside the initial ones. MovieTexture shows both
// kinds of output: duration_changed and isActive are eventOuts and fire by themselves in the
// simulation, while loop or speed pass on just what an event brings in. NormalInterpolator sends
// an MFVec3f list, unlike OrientationInterpolator, which sends a single SFRotation although its
// keyValue is a list.
const char kIndexedLineSetToOrientationInterpolator[] = R"(#VRML V2.0 utf8
EXTERNPROTO IndexedLineSet [
eventIn MFInt32 set_colorIndex
eventIn MFInt32 set_coordIndex
exposedField SFNode color = NULL
exposedField SFNode coord = NULL
field MFInt32 colorIndex = []
field SFBool colorPerVertex = TRUE
field MFInt32 coordIndex = []
] )" VP_URN("IndexedLineSet") R"(
EXTERNPROTO Inline [
exposedField MFString url = []
field SFVec3f bboxCenter = 0 0 0
field SFVec3f bboxSize = -1 -1 -1
] )" VP_URN("Inline") R"(
EXTERNPROTO LOD [
exposedField MFNode level = []
field SFVec3f center = 0 0 0
field MFFloat range = []
] )" VP_URN("LOD") R"(
EXTERNPROTO Material [
exposedField SFFloat ambientIntensity = 0.2
exposedField SFColor diffuseColor = 0.8 0.8 0.8
exposedField SFColor emissiveColor = 0 0 0
exposedField SFFloat shininess = 0.2
exposedField SFColor specularColor = 0 0 0
exposedField SFFloat transparency = 0
] )" VP_URN("Material") R"(
EXTERNPROTO MovieTexture [
field SFBool repeatS = TRUE
field SFBool repeatT = TRUE
exposedField SFBool loop = FALSE
exposedField SFFloat speed = 1.0
exposedField SFTime startTime = 0
exposedField SFTime stopTime = 0
exposedField MFString url = []
eventOut SFTime duration_changed
eventOut SFBool isActive
] )" VP_URN("MovieTexture") R"(
EXTERNPROTO NavigationInfo [
eventIn SFBool set_bind
eventOut SFBool isBound
exposedField MFFloat avatarSize = [ 0.25, 1.6, 0.75 ]
exposedField SFBool headlight = TRUE
exposedField SFFloat speed = 1.0
exposedField MFString type = [ "WALK", "ANY" ]
exposedField SFFloat visibilityLimit = 0.0
] )" VP_URN("NavigationInfo") R"(
EXTERNPROTO Normal [
exposedField MFVec3f vector = []
] )" VP_URN("Normal") R"(
EXTERNPROTO NormalInterpolator [
eventIn SFFloat set_fraction
exposedField MFFloat key = []
exposedField MFVec3f keyValue = []
eventOut MFVec3f value_changed
] )" VP_URN("NormalInterpolator") R"(
EXTERNPROTO OrientationInterpolator [
eventIn SFFloat set_fraction
exposedField MFFloat key = []
exposedField MFRotation keyValue = []
eventOut SFRotation value_changed
] )" VP_URN("OrientationInterpolator") "\n";

// The script pass of the cascade looks up url by name among a Script's fields and fails a check
// when it is not found, so that name has to stay. The fields a world adds to a script are kept
// apart from these three, in scriptFields. PlaneSensor and ProximitySensor send mostly vectors and
// rotations, types whose values are not tracked one by one: a field that receives them is recorded
// as unknown from its first event.
const char kPixelTextureToShape[] = R"(#VRML V2.0 utf8
EXTERNPROTO PixelTexture [
field SFBool repeatS = TRUE
field SFBool repeatT = TRUE
exposedField SFImage image = 0 0 0
] )" VP_URN("PixelTexture") R"(
EXTERNPROTO PlaneSensor [
exposedField SFBool enabled = TRUE
eventOut SFBool isActive
exposedField SFBool autoOffset = TRUE
exposedField SFVec2f maxPosition = -1 -1
exposedField SFVec2f minPosition = 0 0
exposedField SFVec3f offset = 0 0 0
eventOut SFVec3f trackPoint_changed
eventOut SFVec3f translation_changed
] )" VP_URN("PlaneSensor") R"(
EXTERNPROTO PointLight [
exposedField SFFloat ambientIntensity = 0
exposedField SFColor color = 1 1 1
exposedField SFFloat intensity = 1
exposedField SFBool on = TRUE
exposedField SFVec3f attenuation = 1 0 0
exposedField SFVec3f location = 0 0 0
exposedField SFFloat radius = 100
] )" VP_URN("PointLight") R"(
EXTERNPROTO PointSet [
exposedField SFNode color = NULL
exposedField SFNode coord = NULL
] )" VP_URN("PointSet") R"(
EXTERNPROTO PositionInterpolator [
eventIn SFFloat set_fraction
exposedField MFFloat key = []
exposedField MFVec3f keyValue = []
eventOut SFVec3f value_changed
] )" VP_URN("PositionInterpolator") R"(
EXTERNPROTO ProximitySensor [
exposedField SFVec3f center = 0 0 0
exposedField SFVec3f size = 0 0 0
exposedField SFBool enabled = TRUE
eventOut SFBool isActive
eventOut SFVec3f position_changed
eventOut SFRotation orientation_changed
eventOut SFTime enterTime
eventOut SFTime exitTime
] )" VP_URN("ProximitySensor") R"(
EXTERNPROTO ScalarInterpolator [
eventIn SFFloat set_fraction
exposedField MFFloat key = []
exposedField MFFloat keyValue = []
eventOut SFFloat value_changed
] )" VP_URN("ScalarInterpolator") R"(
EXTERNPROTO Script [
exposedField MFString url = []
field SFBool directOutput = FALSE
field SFBool mustEvaluate = FALSE
] )" VP_URN("Script") R"(
EXTERNPROTO Shape [
exposedField SFNode appearance = NULL
exposedField SFNode geometry = NULL
] )" VP_URN("Shape") "\n";

// Declarations cannot inherit from one another, so shared fields are repeated: SpotLight lists the
// seven fields of PointLight with the same defaults and adds beamWidth, cutOffAngle and direction.
// A change to one has to be made in the other as well. The offset field has another type in each
// drag sensor, SFRotation in SphereSensor against SFFloat in CylinderSensor and SFVec3f in
// PlaneSensor. Switch holds its nodes in choice and, like LOD, has no addChildren.
const char kSoundToTextureTransform[] = R"(#VRML V2.0 utf8
EXTERNPROTO Sound [
exposedField SFVec3f direction = 0 0 1
exposedField SFFloat intensity = 1
exposedField SFVec3f location = 0 0 0
exposedField SFFloat maxBack = 10
exposedField SFFloat maxFront = 10
exposedField SFFloat minBack = 1
exposedField SFFloat minFront = 1
exposedField SFFloat priority = 0
exposedField SFNode source = NULL
field SFBool spatialize = TRUE
] )" VP_URN("Sound") R"(
EXTERNPROTO Sphere [
field SFFloat radius = 1
] )" VP_URN("Sphere") R"(
EXTERNPROTO SphereSensor [
exposedField SFBool enabled = TRUE
eventOut SFBool isActive
exposedField SFBool autoOffset = TRUE
exposedField SFRotation offset = 0 1 0 0
eventOut SFRotation rotation_changed
eventOut SFVec3f trackPoint_changed
] )" VP_URN("SphereSensor") R"(
EXTERNPROTO SpotLight [
exposedField SFFloat ambientIntensity = 0
exposedField SFColor color = 1 1 1
exposedField SFFloat intensity = 1
exposedField SFBool on = TRUE
exposedField SFVec3f attenuation = 1 0 0
exposedField SFVec3f location = 0 0 0
exposedField SFFloat radius = 100
exposedField SFFloat beamWidth = 1.570796
exposedField SFFloat cutOffAngle = 0.785398
exposedField SFVec3f direction = 0 0 -1
] )" VP_URN("SpotLight") R"(
EXTERNPROTO Switch [
exposedField MFNode choice = []
exposedField SFInt32 whichChoice = -1
] )" VP_URN("Switch") R"(
EXTERNPROTO Text [
exposedField MFString string = []
exposedField SFNode fontStyle = NULL
exposedField MFFloat length = []
exposedField SFFloat maxExtent = 0.0
] )" VP_URN("Text") R"(
EXTERNPROTO TextureCoordinate [
exposedField MFVec2f point = []
] )" VP_URN("TextureCoordinate") R"(
EXTERNPROTO TextureTransform [
exposedField SFVec2f center = 0 0
exposedField SFFloat rotation = 0
exposedField SFVec2f scale = 1 1
exposedField SFVec2f translation = 0 0
] )" VP_URN("TextureTransform") "\n";

// Transform repeats the five entries of Group, including the addChildren and children pair, and
// adds five exposedFields for the placement. TimeSensor is the plainest case of a node that fires
// by itself: a routed fraction_changed carries an unknown value, so a script behind it is analysed
// for whatever number may come. Viewpoint declares description as a field, not an exposedField as
// in Anchor and AudioClip, so it can neither receive nor send events.
const char kTimeSensorToWorldInfo[] = R"(#VRML V2.0 utf8
EXTERNPROTO TimeSensor [
exposedField SFTime cycleInterval = 1
exposedField SFBool enabled = TRUE
exposedField SFBool loop = FALSE
exposedField SFTime startTime = 0
exposedField SFTime stopTime = 0
eventOut SFTime cycleTime
eventOut SFFloat fraction_changed
eventOut SFBool isActive
eventOut SFTime time
] )" VP_URN("TimeSensor") R"(
EXTERNPROTO TouchSensor [
exposedField SFBool enabled = TRUE
eventOut SFBool isActive
eventOut SFVec3f hitNormal_changed
eventOut SFVec3f hitPoint_changed
eventOut SFVec2f hitTexCoord_changed
eventOut SFBool isOver
eventOut SFTime touchTime
] )" VP_URN("TouchSensor") R"(
EXTERNPROTO Transform [
eventIn MFNode addChildren
eventIn MFNode removeChildren
exposedField MFNode children = []
field SFVec3f bboxCenter = 0 0 0
field SFVec3f bboxSize = -1 -1 -1
exposedField SFVec3f center = 0 0 0
exposedField SFRotation rotation = 0 0 1 0
exposedField SFVec3f scale = 1 1 1
exposedField SFRotation scaleOrientation = 0 0 1 0
exposedField SFVec3f translation = 0 0 0
] )" VP_URN("Transform") R"(
EXTERNPROTO Viewpoint [
eventIn SFBool set_bind
eventOut SFBool isBound
exposedField SFFloat fieldOfView = 0.785398
exposedField SFBool jump = TRUE
exposedField SFRotation orientation = 0 0 1 0
exposedField SFVec3f position = 0 0 10
field SFString description = ""
eventOut SFTime bindTime
] )" VP_URN("Viewpoint") R"(
EXTERNPROTO VisibilitySensor [
exposedField SFVec3f center = 0 0 0
exposedField SFBool enabled = TRUE
exposedField SFVec3f size = 0 0 0
eventOut SFTime enterTime
eventOut SFTime exitTime
eventOut SFBool isActive
] )" VP_URN("VisibilitySensor") R"(
EXTERNPROTO WorldInfo [
field MFString info = []
field SFString title = ""
] )" VP_URN("WorldInfo") "\n";

}  // namespace

// The reference stays valid for as long as the program runs, and later calls return the same
// vector. The views point into the constants above, which have static storage, so nothing is
// copied or has to be freed.
const std::vector<std::string_view>& vpBuiltinTexts() {
    // Built on the first call, and since C++11 that is thread-safe. Each view finds its length by
    // running to the terminating zero, so a text must not contain a zero byte. A further constant
    // has to be entered in this list by hand, or its nodes are not handed out with the others.
    static const std::vector<std::string_view> texts = {
        kAnchorToCollision,         kColorToElevationGrid,
        kExtrusionToIndexedFaceSet, kIndexedLineSetToOrientationInterpolator,
        kPixelTextureToShape,       kSoundToTextureTransform,
        kTimeSensorToWorldInfo};
    return texts;
}
