/*
 * Registers the run-time types of the library in one fixed sequence and answers which
 * action-method index belongs to a node name. Order matters twice: node classes draw consecutive
 * indices from a counter in SoNode, and in Inventor's type system a class is created from its
 * parent's type. Many editing nodes go through a table pairing a name with an initClass function,
 * and their indices are also written to a list that registration and lookup share. The lookup
 * consults that list first and the type system second, so it depends on registerTypes having run.
 */
#include <scenecore/Jw3DGrid.h>
#include <scenecore/JwAnchorObject.h>
#include <scenecore/JwBBoxSensorObject.h>
#include <scenecore/JwBackgroundObject.h>
#include <scenecore/JwBillboardObject.h>
#include <scenecore/JwBitmap.h>
#include <scenecore/JwBlueBoxDragger.h>
#include <scenecore/JwBoxObject.h>
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwClosedInlineObject.h>
#include <scenecore/JwCollisionObject.h>
#include <scenecore/JwConeObject.h>
#include <scenecore/JwCylinderObject.h>
#include <scenecore/JwDirectionalLightObject.h>
#include <scenecore/JwDragger.h>
#include <scenecore/JwEditingTypes.h>
#include <scenecore/JwElevationGridObject.h>
#include <scenecore/JwFeedbackObject.h>
#include <scenecore/JwFogObject.h>
#include <scenecore/JwFrame.h>
#include <scenecore/JwGroupObject.h>
#include <scenecore/JwGroupingObject.h>
#include <scenecore/JwIconicObject.h>
#include <scenecore/JwImmigrantDragger.h>
#include <scenecore/JwInfinite3DGrid.h>
#include <scenecore/JwIntangibleObject.h>
#include <scenecore/JwInterpolatorObject.h>
#include <scenecore/JwJackDragger.h>
#include <scenecore/JwLODObject.h>
#include <scenecore/JwLayoutGuide.h>
#include <scenecore/JwLightObject.h>
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwNavigationInfoObject.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwOpenInlineObject.h>
#include <scenecore/JwPEPObject.h>
#include <scenecore/JwPEPSelectionDetail.h>
#include <scenecore/JwPicker.h>
#include <scenecore/JwPluginState.h>
#include <scenecore/JwPointLightObject.h>
#include <scenecore/JwProscenium.h>
#include <scenecore/JwProtoObject.h>
#include <scenecore/JwQuolmDragger.h>
#include <scenecore/JwScriptObject.h>
#include <scenecore/JwSelectionDetail.h>
#include <scenecore/JwSensorObject.h>
#include <scenecore/JwShapeObject.h>
#include <scenecore/JwSingletonGroupObject.h>
#include <scenecore/JwSnapFeedbackAxes.h>
#include <scenecore/JwSnapFeedbackBox.h>
#include <scenecore/JwSnapFeedbackDial.h>
#include <scenecore/JwSnapFeedbackPoints.h>
#include <scenecore/JwSnapGrid.h>
#include <scenecore/JwSnapMovableGrid.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwSnapTarget.h>
#include <scenecore/JwSnapWorldGrid.h>
#include <scenecore/JwSoundObject.h>
#include <scenecore/JwSphereObject.h>
#include <scenecore/JwSpotLightObject.h>
#include <scenecore/JwSurroundScale.h>
#include <scenecore/JwSwitchObject.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/JwTextObject.h>
#include <scenecore/JwTimeSensorObject.h>
#include <scenecore/JwTovraBoxAssemblies.h>
#include <scenecore/JwTovraHookDragger.h>
#include <scenecore/JwTovraplaneDragger.h>
#include <scenecore/JwTransformObject.h>
#include <scenecore/JwTransformableObject.h>
#include <scenecore/JwTransformerDragger.h>
#include <scenecore/JwVertexShapeObject.h>
#include <scenecore/JwViewpointObject.h>
#include <scenecore/JwViewportSwitch.h>
#include <scenecore/JwWorldInfoObject.h>
#include <scenecore/ZvAnchor.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvAudioClip.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvBillboard.h>
#include <scenecore/ZvBindingNode.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvBoxDetail.h>
#include <scenecore/ZvCachedData.h>
#include <scenecore/ZvChildNode.h>
#include <scenecore/ZvCollision.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCone.h>
#include <scenecore/ZvConeDetail.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvCullingGroup.h>
#include <scenecore/ZvCylinder.h>
#include <scenecore/ZvCylinderDetail.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvDirectionalLight.h>
#include <scenecore/ZvElevationGrid.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvExtrusion.h>
#include <scenecore/ZvFaceDetail.h>
#include <scenecore/ZvFanIn.h>
#include <scenecore/ZvFetchedData.h>
#include <scenecore/ZvFog.h>
#include <scenecore/ZvGLLazyMaterialElement.h>
#include <scenecore/ZvGeometry.h>
#include <scenecore/ZvGlobalLight.h>
#include <scenecore/ZvGridDetail.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvHiddenLinePassElement.h>
#include <scenecore/ZvImageData.h>
#include <scenecore/ZvImageTexture.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvIndexedLineSet.h>
#include <scenecore/ZvIndexedShape.h>
#include <scenecore/ZvInline.h>
#include <scenecore/ZvInlineData.h>
#include <scenecore/ZvLOD.h>
#include <scenecore/ZvLight.h>
#include <scenecore/ZvLineDetail.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvMovieTexture.h>
#include <scenecore/ZvNULL.h>
#include <scenecore/ZvNavigationInfo.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvPixelTexture.h>
#include <scenecore/ZvPointDetail.h>
#include <scenecore/ZvPointLight.h>
#include <scenecore/ZvPointSet.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRenderAction.h>
#include <scenecore/ZvSFNode.h>
#include <scenecore/ZvScript.h>
#include <scenecore/ZvSearchAction.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvSound.h>
#include <scenecore/ZvSphere.h>
#include <scenecore/ZvSphereDetail.h>
#include <scenecore/ZvSpotLight.h>
#include <scenecore/ZvSwitch.h>
#include <scenecore/ZvTextDetail.h>
#include <scenecore/ZvTexture.h>
#include <scenecore/ZvTextureCoordinate.h>
#include <scenecore/ZvTextureTransform.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvViewpoint.h>
#include <scenecore/ZvWorldInfo.h>
#include <scenecore/ZvWriteAction.h>

// Rows of the text, sensor and interpolator classes.
#include <scenecore/VqRouteDebugger.h>
#include <scenecore/VqTextGraph.h>
#include <scenecore/ZvBBoxSensor.h>
#include <scenecore/ZvColorInterpolator.h>
#include <scenecore/ZvCoordinateInterpolator.h>
#include <scenecore/ZvCylinderSensor.h>
#include <scenecore/ZvFontStyle.h>
#include <scenecore/ZvGeometricSensor.h>
#include <scenecore/ZvInterpolator.h>
#include <scenecore/ZvNormalInterpolator.h>
#include <scenecore/ZvOrientationInterpolator.h>
#include <scenecore/ZvPlaneSensor.h>
#include <scenecore/ZvPositionInterpolator.h>
#include <scenecore/ZvProximitySensor.h>
#include <scenecore/ZvScalarInterpolator.h>
#include <scenecore/ZvSensor.h>
#include <scenecore/ZvSphereSensor.h>
#include <scenecore/ZvText.h>
#include <scenecore/ZvTimeSensor.h>
#include <scenecore/ZvTouchSensor.h>
#include <scenecore/ZvVisibilitySensor.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {
// A function-local static is built at its first use, so the list exists whatever the order of
// static initialisation across source files. registerTypes appends to it and nothing here removes
// entries; if a name were reserved twice, the lookup would keep returning the first index.
std::vector<std::pair<SbName, int>>& reservedNodeRows() {
    static std::vector<std::pair<SbName, int>> rows;
    return rows;
}

// The editing layer's node rows whose classes are built: their row registers
// the class in place. Not all are VRML97 nodes, so the row keeps its name.
struct EditingRow {
    // Has to match the string given to reserveNodeRow exactly, case included, because the two are
    // compared with strcmp. On a mismatch no initClass runs and nothing reports it: the row is
    // merely reserved.
    const char* name;
    // Runs only when registerTypes reaches the row of this name, not when the table is set up.
    void (*initClass)();
};
// The order of the entries has no effect. registerTypes follows its own rows and searches this
// table for each reserved one, so JwPluginState, first here, is registered after JwPicker. An
// entry whose name no row mentions would not be registered. Adding an editing node this way
// therefore takes two changes: an entry here and a reserveNodeRow call at the wanted position.
constexpr EditingRow kEditingRows[] = {
    {"JwPluginState", JwPluginState::initClass},
    {"JwDragger", JwDragger::initClass},
    {"JwQuolmDragger", JwQuolmDragger::initClass},
    {"JwSnapSource", JwSnapSource::initClass},
    {"JwLayoutGuide", JwLayoutGuide::initClass},
    {"JwBitmap", JwBitmap::initClass},
    {"JwFrame", JwFrame::initClass},
    {"JwProscenium", JwProscenium::initClass},
    {"JwMinSizeMaxSize", JwMinSizeMaxSize::initClass},
    {"JwSurroundScale", JwSurroundScale::initClass},
    {"JwViewportSwitch", JwViewportSwitch::initClass},
    {"JwPicker", JwPicker::initClass},
    {"Jw3DGrid", Jw3DGrid::initClass},
    {"JwInfinite3DGrid", JwInfinite3DGrid::initClass},
    {"JwSnapFeedbackAxes", JwSnapFeedbackAxes::initClass},
    {"JwSnapFeedbackBox", JwSnapFeedbackBox::initClass},
    {"JwSnapFeedbackDial", JwSnapFeedbackDial::initClass},
    {"JwSnapFeedbackPoints", JwSnapFeedbackPoints::initClass},
    {"JwTovraBoxRotateAssembly", JwTovraBoxRotateAssembly::initClass},
    {"JwTovraBoxScaleAssembly", JwTovraBoxScaleAssembly::initClass},
    {"JwTransformerDragger", JwTransformerDragger::initClass},
    {"JwBlueBoxDragger", JwBlueBoxDragger::initClass},
    {"JwTovraplaneDragger", JwTovraplaneDragger::initClass},
    {"JwImmigrantDragger", JwImmigrantDragger::initClass},
    {"JwTovraHookDragger", JwTovraHookDragger::initClass},
    {"JwJackDragger", JwJackDragger::initClass},
    {"JwSnapTarget", JwSnapTarget::initClass},
    {"JwSnapGrid", JwSnapGrid::initClass},
    {"JwSnapMovableGrid", JwSnapMovableGrid::initClass},
    {"JwSnapWorldGrid", JwSnapWorldGrid::initClass},
};
}  // namespace

// Reserved names are answered from the list without asking the type system, so an index comes back
// even when no class fills the row. Other names need a registered type derived from ZvNode; an
// unknown name and the name of an action both give -1. For a class registered before its row was
// reserved, the result is the index of the row, not the one the class itself holds.
int ZvDB::getNodeRowIndex(const SbName& name) {
    for (const auto& row : reservedNodeRows())
        if (row.first == name) return row.second;
    const SoType type = SoType::fromName(name);
    // Filters out unknown names and types that are not ZvNode classes, so getActionMethodIndex is
    // asked only about node types.
    if (type.isBad() || !type.isDerivedFrom(ZvNode::getClassTypeId())) return -1;
    return SoNode::getActionMethodIndex(type);
}

// The node rows add up to 73 + 10 + 10 + 12 + 45 = 150. The numbers beside the calls are offsets
// within their section, not final indices. If Node receives index n and each row takes one,
// section 9 starts at n + 73, section 11 at n + 83, section 12 at n + 93 and section 13 at n +
// 105. Inserting, removing or moving a row shifts the indices of rows after it.
void ZvDB::registerTypes() {
    // One row per class, in this order: node classes take consecutive
    // action-method indices. A row whose class is not built yet makes no
    // type; a node row keeps its index for the class that fills it.
    auto reserveNodeRow = [](const char* name) {
        // The next free index is read before initClass runs, so the test at the end can tell
        // whether the class took it. Say it is 80: a class registering now takes 80, the counter
        // moves to 81 and nothing more is needed. If the class was registered earlier, the counter
        // still reads 80 and that index is reserved, so the following row starts at 81 in both
        // cases.
        const int row = SoNode::getNextActionMethodIndex();
        // Recorded ahead of initClass, so a getNodeRowIndex call made during the registration of
        // the class already finds the row.
        reservedNodeRows().push_back({SbName(name), row});
        // The search goes on after a match, so names in the table have to be unique: a second
        // entry with the same name would run its initClass as well.
        for (const EditingRow& filled : kEditingRows)
            if (std::strcmp(filled.name, name) == 0) filled.initClass();
        // A class registered before keeps its own index; the row stays reserved.
        if (SoNode::getNextActionMethodIndex() == row) ZvNode::reserveActionMethodIndex();
    };

    // 1. Elements
    ZvGLLazyMaterialElement::initClass();
    // Elements and actions come before the nodes because in Inventor the initClass of a node may
    // enable elements for an action, and both types must exist by then.
    ZvHiddenLinePassElement::initClass();

    // 2. Node-valued fields
    ZvSFNode::initClass();
    // Field types have to exist before fields are created or tested by type; initializeFieldValue,
    // for one, chooses its branch by the type id of the field.
    ZvMFNode::initClass();

    // 3. Actions
    ZvCountAction::initClass();
    ZvRenderAction::initClass();
    ZvSearchAction::initClass();
    ZvWriteAction::initClass();

    // 4. Pick details
    ZvBoxDetail::initClass();
    // Pick details, like the elements, fields and actions above, are not nodes in Inventor and
    // draw no action-method index, so a class added here leaves the node numbering alone.
    ZvConeDetail::initClass();
    ZvCylinderDetail::initClass();
    ZvFaceDetail::initClass();
    ZvGridDetail::initClass();
    ZvLineDetail::initClass();
    ZvPointDetail::initClass();
    ZvSphereDetail::initClass();
    ZvTextDetail::initClass();
    // 5. The route fan-in engine
    ZvFanIn::initClass();
    // 6. Fetched data
    ZvFetchedData::initClass();
    ZvCachedData::initClass();
    ZvImageData::initClass();
    ZvInlineData::initClass();

    // 7. VRML97 nodes (73 node rows)
    ZvNode::initClass();                     // 0 Node
    // With Node at n this class gets n + 1, and so on down the section. A base class has to stand
    // above the classes derived from it, because the type of a derived class is created from that
    // of its parent. Keep this in mind before sorting or regrouping the calls.
    ZvChildNode::initClass();                // 1 ChildNode
    ZvBaseGroup::initClass();                // 2 BaseGroup
    ZvCullingGroup::initClass();             // 3 CullingGroup
    ZvAnchor::initClass();                   // 4 Anchor
    ZvBillboard::initClass();                // 5 Billboard
    ZvCollision::initClass();                // 6 Collision
    ZvGroup::initClass();                    // 7 Group
    ZvLOD::initClass();                      // 8 LOD
    ZvSwitch::initClass();                   // 9 Switch
    ZvTransform::initClass();                // 10 Transform
    ZvBindingNode::initClass();              // 11 BindingNode
    ZvBackground::initClass();               // 12 Background
    ZvFog::initClass();                      // 13 Fog
    ZvNavigationInfo::initClass();           // 14 NavigationInfo
    ZvViewpoint::initClass();                // 15 Viewpoint
    ZvLight::initClass();                    // 16 Light
    ZvGlobalLight::initClass();              // 17 GlobalLight
    ZvDirectionalLight::initClass();         // 18 DirectionalLight
    ZvPointLight::initClass();               // 19 PointLight
    ZvSpotLight::initClass();                // 20 SpotLight
    ZvGeometry::initClass();                 // 21 Geometry
    // The include list has no header named after ZvVertexShape; its declaration arrives through
    // another header, so an include that looks unneeded may be the one carrying it.
    ZvVertexShape::initClass();              // 22 VertexShape
    ZvIndexedShape::initClass();             // 23 IndexedShape
    ZvBox::initClass();                      // 24 Box
    ZvCone::initClass();                     // 25 Cone
    ZvCylinder::initClass();                 // 26 Cylinder
    ZvElevationGrid::initClass();            // 27 ElevationGrid
    ZvExtrusion::initClass();                // 28 Extrusion
    ZvIndexedFaceSet::initClass();           // 29 IndexedFaceSet
    ZvIndexedLineSet::initClass();           // 30 IndexedLineSet
    ZvPointSet::initClass();                 // 31 PointSet
    ZvSphere::initClass();                   // 32 Sphere
    ZvText::initClass();                     // 33 Text
    ZvSensor::initClass();                   // 34 Sensor
    ZvBBoxSensor::initClass();               // 35 BBoxSensor
    ZvProximitySensor::initClass();          // 36 ProximitySensor
    ZvTimeSensor::initClass();               // 37 TimeSensor
    ZvVisibilitySensor::initClass();         // 38 VisibilitySensor
    ZvGeometricSensor::initClass();          // 39 GeometricSensor
    ZvCylinderSensor::initClass();           // 40 CylinderSensor
    ZvPlaneSensor::initClass();              // 41 PlaneSensor
    ZvSphereSensor::initClass();             // 42 SphereSensor
    ZvTouchSensor::initClass();              // 43 TouchSensor
    ZvInterpolator::initClass();             // 44 Interpolator
    ZvColorInterpolator::initClass();        // 45 ColorInterpolator
    ZvCoordinateInterpolator::initClass();   // 46 CoordinateInterpolator
    ZvNormalInterpolator::initClass();       // 47 NormalInterpolator
    ZvOrientationInterpolator::initClass();  // 48 OrientationInterpolator
    ZvPositionInterpolator::initClass();     // 49 PositionInterpolator
    ZvScalarInterpolator::initClass();       // 50 ScalarInterpolator
    // interfaceTableOf recognises ZvProtoDef, ZvProtoUse and ZvScript by their type ids, so these
    // registrations must have run before refField or unrefField meets such a container.
    ZvProtoDef::initClass();                 // 51 ProtoDef
    ZvExternProtoDef::initClass();           // 52 ExternProtoDef
    ZvProtoUse::initClass();                 // 53 ProtoUse
    ZvAppearance::initClass();               // 54 Appearance
    ZvAudioClip::initClass();                // 55 AudioClip
    ZvColor::initClass();                    // 56 Color
    ZvCoordinate::initClass();               // 57 Coordinate
    ZvFontStyle::initClass();                // 58 FontStyle
    ZvInline::initClass();                   // 59 Inline
    ZvMaterial::initClass();                 // 60 Material
    ZvNULL::initClass();                     // 61 NULL
    ZvNormal::initClass();                   // 62 Normal
    ZvScript::initClass();                   // 63 Script
    ZvShape::initClass();                    // 64 Shape
    ZvSound::initClass();                    // 65 Sound
    ZvTexture::initClass();                  // 66 Texture
    ZvImageTexture::initClass();             // 67 ImageTexture
    ZvMovieTexture::initClass();             // 68 MovieTexture
    ZvPixelTexture::initClass();             // 69 PixelTexture
    ZvTextureCoordinate::initClass();        // 70 TextureCoordinate
    ZvTextureTransform::initClass();         // 71 TextureTransform
    // Last row of the section, at n + 72, so JwBitmap, the first editing row, gets n + 73. A node
    // class added after this one would move the later sections up by one.
    ZvWorldInfo::initClass();                // 72 WorldInfo

    // 8. World-editing fields: JwSFField, JwSFPointer, JwSFPath
    JwEditingTypes::registerFieldTypes();

    // 9. World-editing auxiliary nodes (10 node rows)
    reserveNodeRow("JwBitmap");          // 0
    // These rows pass a name instead of calling initClass directly: the helper records the index
    // for getNodeRowIndex and then runs the matching entry of kEditingRows.
    reserveNodeRow("JwFrame");           // 1
    reserveNodeRow("JwProscenium");      // 2
    reserveNodeRow("JwMinSizeMaxSize");  // 3
    reserveNodeRow("JwSurroundScale");   // 4
    reserveNodeRow("JwViewportSwitch");  // 5
    reserveNodeRow("JwPicker");          // 6
    reserveNodeRow("JwPluginState");     // 7
    // Registered directly, so this class and the next are not in the reserved list.
    // getNodeRowIndex can find them only through SoType::fromName, and only if they derive from
    // ZvNode. They still count as rows 8 and 9, so their place between JwPluginState and the
    // draggers matters.
    VqTextGraph::initClass();            // 8 VqTextGraph
    VqRouteDebugger::initClass();        // 9 VqRouteDebugger

    // 10. Events: JwEnterEvent, JwLeaveEvent, JwDoubleClickEvent
    JwEditingTypes::registerEventTypes();

    // 11. Draggers and kits (10 node rows)
    reserveNodeRow("JwDragger");                 // 0
    // At n + 84 by the same count: 73 rows of VRML97 nodes, 10 auxiliary rows, then offset 1.
    reserveNodeRow("JwQuolmDragger");            // 1
    reserveNodeRow("JwBlueBoxDragger");          // 2
    reserveNodeRow("JwTovraHookDragger");        // 3
    reserveNodeRow("JwTovraplaneDragger");       // 4
    reserveNodeRow("JwImmigrantDragger");        // 5
    reserveNodeRow("JwJackDragger");             // 6
    // This class and the next share the header JwTovraBoxAssemblies.h, yet each has its own table
    // entry and its own row.
    reserveNodeRow("JwTovraBoxRotateAssembly");  // 7
    reserveNodeRow("JwTovraBoxScaleAssembly");   // 8
    reserveNodeRow("JwTransformerDragger");      // 9

    // 12. Snapping (12 node rows)
    reserveNodeRow("JwSnapSource");          // 0
    reserveNodeRow("Jw3DGrid");              // 1
    reserveNodeRow("JwInfinite3DGrid");      // 2
    reserveNodeRow("JwSnapFeedbackAxes");    // 3
    reserveNodeRow("JwSnapFeedbackBox");     // 4
    reserveNodeRow("JwSnapFeedbackDial");    // 5
    reserveNodeRow("JwSnapFeedbackPoints");  // 6
    // JwLayoutGuide stands right after JwSnapSource in kEditingRows but takes offset 7 here, which
    // makes n + 100. Only the order of these calls decides the index.
    reserveNodeRow("JwLayoutGuide");         // 7
    reserveNodeRow("JwSnapTarget");          // 8
    reserveNodeRow("JwSnapGrid");            // 9
    reserveNodeRow("JwSnapMovableGrid");     // 10
    reserveNodeRow("JwSnapWorldGrid");       // 11

    // 13. Editable-world objects (45 node rows)
    JwObject::initClass();                  // 0 Object
    // This section calls initClass directly again, so its classes are looked up by name through
    // the type system and not through the reserved list. Offset 1 here means n + 106.
    JwTangibleObject::initClass();          // 1 TangibleObject
    JwIntangibleObject::initClass();        // 2 IntangibleObject
    JwTransformableObject::initClass();     // 3 TransformableObject
    JwGroupingObject::initClass();          // 4 GroupingObject
    JwSingletonGroupObject::initClass();    // 5 SingletonGroupObject
    JwTransformObject::initClass();         // 6 TransformObject
    JwAnchorObject::initClass();            // 7 AnchorObject
    JwBackgroundObject::initClass();        // 8 BackgroundObject
    JwBillboardObject::initClass();         // 9 BillboardObject
    JwCloneObject::initClass();             // 10 CloneObject
    JwCollisionObject::initClass();         // 11 CollisionObject
    JwFeedbackObject::initClass();          // 12 FeedbackObject
    JwFogObject::initClass();               // 13 FogObject
    JwGroupObject::initClass();             // 14 GroupObject
    JwLODObject::initClass();               // 15 LODObject
    JwSwitchObject::initClass();            // 16 SwitchObject
    JwClosedInlineObject::initClass();      // 17 ClosedInlineObject
    JwOpenInlineObject::initClass();        // 18 OpenInlineObject
    JwProtoObject::initClass();             // 19 ProtoObject
    JwShapeObject::initClass();             // 20 ShapeObject
    JwBoxObject::initClass();               // 21 BoxObject
    JwConeObject::initClass();              // 22 ConeObject
    JwCylinderObject::initClass();          // 23 CylinderObject
    JwElevationGridObject::initClass();     // 24 ElevationGridObject
    JwSphereObject::initClass();            // 25 SphereObject
    JwTextObject::initClass();              // 26 TextObject
    JwVertexShapeObject::initClass();       // 27 VertexShapeObject
    JwPEPObject::initClass();               // 28 PEPObject
    JwSensorObject::initClass();            // 29 SensorObject
    JwIconicObject::initClass();            // 30 IconicObject
    JwLightObject::initClass();             // 31 LightObject
    JwDirectionalLightObject::initClass();  // 32 DirectionalLightObject
    JwPointLightObject::initClass();        // 33 PointLightObject
    JwSpotLightObject::initClass();         // 34 SpotLightObject
    JwSoundObject::initClass();             // 35 SoundObject
    JwViewpointObject::initClass();         // 36 ViewpointObject
    JwBBoxSensorObject::initClass();        // 37 BBoxSensorObject
    // Neither this class nor JwVisibilitySensorObject has a header of its own name in the include
    // list. Both declarations arrive through other headers, so check these two calls before
    // trimming the includes.
    JwProximitySensorObject::initClass();   // 38 ProximitySensorObject
    JwVisibilitySensorObject::initClass();  // 39 VisibilitySensorObject
    JwInterpolatorObject::initClass();      // 40 InterpolatorObject
    JwNavigationInfoObject::initClass();    // 41 NavigationInfoObject
    JwScriptObject::initClass();            // 42 ScriptObject
    JwTimeSensorObject::initClass();        // 43 TimeSensorObject
    // The final node row, at n + 105 + 44 = n + 149. A new node row placed after it moves none of
    // the indices given out above.
    JwWorldInfoObject::initClass();         // 44 WorldInfoObject

    // 14. Undo items and commands
    JwEditingTypes::registerUndoAndCommandTypes();
    // 15. Selection details: JwSelectionDetail, JwPEPSelectionDetail
    JwSelectionDetail::initClass();
    // Should this class take JwSelectionDetail as its parent type, it has to be registered second,
    // so keep the pair in this order.
    JwPEPSelectionDetail::initClass();
    // 16. Selection and scene: JwSelectionBase, JwSelection, JwScene
    JwEditingTypes::registerSceneTypes();
}
