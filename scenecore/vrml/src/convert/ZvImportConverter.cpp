/*
 * Turns a tree of So nodes into the matching tree of Zv nodes for VRML97. The source is walked
 * depth first: property nodes mainly change a ZvImportState, and shapes, lights and texts met
 * later read their colours, coordinates, fonts and attenuation from it. A separator converts its
 * children under a copy of that state, so its changes end with it, while other groups let them
 * flow on to later siblings. Nodes already handed out are replaced in the state, not edited,
 * because finished shapes still point to them; font styles are the exception and are tracked
 * apart. Equal results can be merged so that several parents refer to one node.
 */
#include <scenecore/SbColor.h>
#include <scenecore/SoArray.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoCamera.h>
#include <scenecore/SoComplexity.h>
#include <scenecore/SoCone.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoCoordinate4.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoCylinder.h>
#include <scenecore/SoDirectionalLight.h>
#include <scenecore/SoEnvironment.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoFont.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoInfo.h>
#include <scenecore/SoLOD.h>
#include <scenecore/SoLabel.h>
#include <scenecore/SoLevelOfDetail.h>
#include <scenecore/SoLight.h>
#include <scenecore/SoLineSet.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoMaterialBinding.h>
#include <scenecore/SoMultipleCopy.h>
#include <scenecore/SoNormal.h>
#include <scenecore/SoNormalBinding.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoPackedColor.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoPointLight.h>
#include <scenecore/SoPointSet.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShape.h>
#include <scenecore/SoShapeHints.h>
#include <scenecore/SoSphere.h>
#include <scenecore/SoSpotLight.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoText3.h>
#include <scenecore/SoTexture2.h>
#include <scenecore/SoTexture2Transform.h>
#include <scenecore/SoTextureCoordinate2.h>
#include <scenecore/SoTextureCoordinateBinding.h>
#include <scenecore/SoTextureCoordinateDefault.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoTransformSeparator.h>
#include <scenecore/SoVertexProperty.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCone.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvCylinder.h>
#include <scenecore/ZvDirectionalLight.h>
#include <scenecore/ZvFog.h>
#include <scenecore/ZvFontStyle.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvImageTexture.h>
#include <scenecore/ZvImportConverter.h>
#include <scenecore/ZvImportReporter.h>
#include <scenecore/ZvLOD.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvPixelTexture.h>
#include <scenecore/ZvPointLight.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvSphere.h>
#include <scenecore/ZvSpotLight.h>
#include <scenecore/ZvSwitch.h>
#include <scenecore/ZvText.h>
#include <scenecore/ZvTextureCoordinate.h>
#include <scenecore/ZvTextureTransform.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvViewpoint.h>
#include <scenecore/ZvWorldInfo.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <string>

// Defined with the vertex-shape converters.
ZvNode* zvConvertVertexShape(ZvImportConverter& converter, SoNode* shape, ZvImportState* state);

namespace {

// Accepts subclasses of T as well as T itself. The node is dereferenced, so callers test for null
// first.
template <class T>
bool importIsA(const SoNode* node) {
    return node->isOfType(T::getClassTypeId());
}

// The toolkit's material, normal and texture binding values as state codes.
void materialOrNormalBinding(int value, bool normal, int& code, int& indexed) {
    // Also called with SoMaterialBinding and SoNormalBinding values, so those enumerations have to
    // number their bindings as SoVertexProperty does. A value outside the list falls to the
    // default, which differs by kind: normals become per vertex and indexed, materials overall and
    // not indexed.
    switch (value) {
        case SoVertexProperty::PER_PART: code = ZV_BIND_PER_PART, indexed = 0; return;
        case SoVertexProperty::PER_PART_INDEXED: code = ZV_BIND_PER_PART, indexed = 1; return;
        case SoVertexProperty::PER_FACE: code = ZV_BIND_PER_FACE, indexed = 0; return;
        case SoVertexProperty::PER_FACE_INDEXED: code = ZV_BIND_PER_FACE, indexed = 1; return;
        case SoVertexProperty::PER_VERTEX: code = ZV_BIND_PER_VERTEX, indexed = 0; return;
        case SoVertexProperty::PER_VERTEX_INDEXED: code = ZV_BIND_PER_VERTEX, indexed = 1; return;
        case SoVertexProperty::OVERALL: code = ZV_BIND_OVERALL, indexed = 0; return;
        default: code = normal ? ZV_BIND_PER_VERTEX : ZV_BIND_OVERALL; indexed = normal ? 1 : 0;
    }
}

// Replaces both the colour list and the current material. The list serves shapes with varying
// colours, the material carries its first entry as the single diffuse colour. Everything but the
// diffuse colour is taken over from the material in force, because these source nodes say nothing
// about it.
void setBaseColors(ZvImportState* state, const std::vector<SbColor>& given) {
    std::vector<SbColor> list = given;
    // Guarantees that list[0] exists below; an empty source field gives one light grey.
    if (list.empty()) list.emplace_back(0.8f, 0.8f, 0.8f);
    auto* colors = new ZvColor;
    colors->color.setValues(0, int(list.size()), list.data());
    ZvImportState::set(state->colors, colors);
    auto* material = new ZvMaterial;
    material->ambientIntensity = state->material->ambientIntensity.getValue();
    material->specularColor = state->material->specularColor.getValue();
    material->emissiveColor = state->material->emissiveColor.getValue();
    material->shininess = state->material->shininess.getValue();
    material->transparency = state->material->transparency.getValue();
    material->diffuseColor = list[0];
    ZvImportState::set(state->material, material);
    // The appearance in the state still refers to the old material until it is rebuilt.
    state->rebuildAppearance();
}

std::vector<SbColor> unpackColors(const SoMFUInt32& packed) {
    std::vector<SbColor> list;
    for (int i = 0; i < packed.getNum(); ++i) {
        const uint32_t v = packed[i];
        list.emplace_back(float(v & 0xff) / 255.0f, float((v >> 8) & 0xff) / 255.0f,
                          float((v >> 16) & 0xff) / 255.0f);
    }
    return list;
}

// The source scales first and then rotates, the result rotates first and then scales, so angle,
// factors and translation must all be solved anew. With no rotation, scale 2, centre 0.5 and
// translation 0, p is 0 and the new translation is (0 + 1) / 2 - 1 = -0.5. Both forms then map x
// to 2x - 0.5.
ZvTextureTransform* convertTextureTransform(SoTexture2Transform* t) {
    const double tx = t->translation.getValue()[0], ty = t->translation.getValue()[1];
    const double r = t->rotation.getValue();
    const double sx = t->scaleFactor.getValue()[0], sy = t->scaleFactor.getValue()[1];
    const double cx = t->center.getValue()[0], cy = t->center.getValue()[1];
    // The angle whose rotation followed by a scale comes closest, in the least squares sense, to
    // the source matrix. For equal positive factors and r within a quarter turn either way it
    // reduces to p = r. With unequal factors and a rotation the match is in general only
    // approximate.
    const double p =
        0.5 * std::atan2(2 * sx * sy * std::sin(2 * r), (sx * sx + sy * sy) * std::cos(2 * r));
    // Each factor is the projection of one row of the source matrix onto the same row of the
    // rotation by p. Beyond a quarter turn p comes out half a turn away from r, and both factors
    // turn negative to make up for it.
    const double scaleX = std::sin(p) * sy * std::sin(r) + std::cos(p) * sx * std::cos(r);
    const double scaleY = std::sin(p) * sx * std::sin(r) + std::cos(p) * sy * std::cos(r);
    auto* out = new ZvTextureTransform;
    out->rotation = float(p);
    out->scale = SbVec2f(float(scaleX), float(scaleY));
    out->center = SbVec2f(float(cx), float(cy));
    // A zero scale has no inverse: the translation is then left as it is.
    const double u = scaleX != 0 ? (tx + 2 * cx) / scaleX : tx + 2 * cx;
    const double v = scaleY != 0 ? (ty + 2 * cy) / scaleY : ty + 2 * cy;
    // Undoes the new scale and then the new rotation on translation plus twice the centre, then
    // takes twice the centre off again. The doubling arises because the two transforms apply the
    // centre with opposite signs.
    out->translation = SbVec2f(float(std::cos(-p) * u - std::sin(-p) * v - 2 * cx),
                               float(std::sin(-p) * u + std::cos(-p) * v - 2 * cy));
    return out;
}

std::string upperCase(const char* text) {
    std::string s = text != nullptr ? text : "";
    // toupper is undefined for negative values other than EOF, so a char above 127 must pass
    // through unsigned char first.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool fieldsEqual(SoField* f, SoField* g);

// Compares two fields by content. For fields that hold nodes, a failed isSame is not final: the
// nodes are then compared field by field through nodesEqual, which calls back here, so the
// comparison goes as deep as the node fields do. The type check has to precede the casts, since
// only f is tested for its class.
bool fieldsEqual(SoField* f, SoField* g) {
    if (f == g || f->isSame(*g)) return true;
    if (f->getTypeId() != g->getTypeId()) return false;
    if (f->isOfType(SoSFNode::getClassTypeId()))
        return ZvImportConverter::nodesEqual(static_cast<SoSFNode*>(f)->getValue(),
                                             static_cast<SoSFNode*>(g)->getValue()) != 0;
    if (f->isOfType(SoMFNode::getClassTypeId())) {
        auto* a = static_cast<SoMFNode*>(f);
        auto* b = static_cast<SoMFNode*>(g);
        if (a->getNum() != b->getNum()) return false;
        for (int i = 0; i < a->getNum(); ++i)
            if (!ZvImportConverter::nodesEqual((*a)[i], (*b)[i])) return false;
        return true;
    }
    return false;
}

// Makes g refer to the same nodes as f wherever their contents agree. Equal fields are copied
// whole, which leaves g's content unchanged but swaps its nodes for those of f. Unequal node
// fields are searched further down, so two shapes with different materials can still end up with
// one geometry.
void mergeEqualFields(SoField* f, SoField* g) {
    if (fieldsEqual(f, g)) {
        g->copyFrom(*f);
    } else if (f->getTypeId() != g->getTypeId()) {
        return;
    } else if (f->isOfType(SoSFNode::getClassTypeId())) {
        SoNode* a = static_cast<SoSFNode*>(f)->getValue();
        SoNode* b = static_cast<SoSFNode*>(g)->getValue();
        // The result is ignored because the fields were already found unequal, so these two nodes
        // cannot be exchanged. The call is made for its side effect of merging equal parts below
        // them.
        if (a != nullptr && b != nullptr && importIsA<ZvNode>(a) && importIsA<ZvNode>(b))
            ZvImportConverter::shareIfEqual(static_cast<ZvNode*>(a), static_cast<ZvNode*>(b));
    } else if (f->isOfType(SoMFNode::getClassTypeId())) {
        auto* a = static_cast<SoMFNode*>(f);
        auto* b = static_cast<SoMFNode*>(g);
        // Entries are paired by index, so lists of different length are left alone.
        if (a->getNum() != b->getNum()) return;
        for (int i = 0; i < a->getNum(); ++i) {
            SoNode* x = (*a)[i];
            SoNode* y = (*b)[i];
            if (x != nullptr && y != nullptr && importIsA<ZvNode>(x) && importIsA<ZvNode>(y) &&
                ZvImportConverter::shareIfEqual(static_cast<ZvNode*>(x), static_cast<ZvNode*>(y)))
                b->set1Value(i, x);
        }
    }
}

}  // namespace

// ---- state ----

ZvImportState::ZvImportState() {
    set(material, new ZvMaterial);
    // From here on a state has an appearance and a material, which convertShape and setBaseColors
    // use without a null test.
    rebuildAppearance();
}

ZvImportState::~ZvImportState() {
    set(appearance, static_cast<ZvAppearance*>(nullptr));
    set(material, static_cast<ZvMaterial*>(nullptr));
    set(texture, static_cast<ZvNode*>(nullptr));
    set(textureTransform, static_cast<ZvNode*>(nullptr));
    set(fontStyle, static_cast<ZvFontStyle*>(nullptr));
    set(coordinates, static_cast<ZvCoordinate*>(nullptr));
    set(textureCoordinates, static_cast<ZvTextureCoordinate*>(nullptr));
    set(normals, static_cast<ZvNormal*>(nullptr));
    set(colors, static_cast<ZvColor*>(nullptr));
}

// Nodes are shared by pointer and plain values are copied. Sharing the appearance lets shapes
// inside and outside a separator refer to the same one as long as nothing changes it. The default
// material and appearance made by the constructor are replaced at once. The caller owns the
// returned state and deletes it.
ZvImportState* ZvImportState::copy() const {
    auto* s = new ZvImportState;
    set(s->appearance, appearance);
    set(s->material, material);
    set(s->texture, texture);
    set(s->textureTransform, textureTransform);
    set(s->fontStyle, fontStyle);
    set(s->coordinates, coordinates);
    set(s->textureCoordinates, textureCoordinates);
    set(s->normals, normals);
    set(s->colors, colors);
    s->materialBinding = materialBinding;
    s->normalBinding = normalBinding;
    s->textureCoordinateBinding = textureCoordinateBinding;
    s->normalIndexed = normalIndexed;
    s->textureCoordinateIndexed = textureCoordinateIndexed;
    s->materialIndexed = materialIndexed;
    s->ccw = ccw;
    s->solid = solid;
    s->convex = convex;
    s->creaseAngle = creaseAngle;
    for (int i = 0; i < 3; ++i) s->attenuation[i] = attenuation[i];
    s->depth = depth;
    return s;
}

// Has to follow each change of material, texture or texture transform, or later shapes would keep
// the old look. A new ZvAppearance is made because shapes converted earlier may still hold the
// previous one.
void ZvImportState::rebuildAppearance() {
    auto* made = new ZvAppearance;
    made->material.setValue(material);
    made->texture.setValue(texture);
    made->textureTransform.setValue(textureTransform);
    set(appearance, made);
}

// ---- converter ----

ZvImportConverter::ZvImportConverter(const ZvImportOptions& options, ZvImportReporter* reporter)
    : options_(options), reporter_(reporter) {}

// Gives back the references taken in convertNode for named results and in convertText for claimed
// font styles and their copies.
ZvImportConverter::~ZvImportConverter() {
    for (auto& entry : instances_) entry.second->unref();
    for (auto& entry : claimedFonts_) {
        for (ZvFontStyle* copy : entry.second) copy->unref();
        entry.first->unref();
    }
}

void ZvImportConverter::report(int number, SoNode* node) {
    if (reporter_ != nullptr) reporter_->report(number, node);
}

// Called with 1 on entry and -1 on exit of a group. Only entry can report, and the conversion goes
// on regardless of the depth. With a limit of 5, the sixth nested level is the first to be
// reported.
void ZvImportConverter::enterGroup(ZvImportState* state, int delta, SoNode* node) {
    state->depth += delta;
    if (delta > 0 && state->depth > options_.depthLimit) report(16, node);
}

// Structural equality: same type, then the same fields pair by pair, which relies on getFields
// listing them in one order for a given type. Two nulls are equal, one null is not. Node names are
// not compared, so a named and an unnamed node can be equal.
int ZvImportConverter::nodesEqual(SoNode* a, SoNode* b) {
    if (a == b) return 1;
    if (a == nullptr || b == nullptr || a->getTypeId() != b->getTypeId()) return 0;
    SoFieldList fa, fb;
    a->getFields(fa);
    b->getFields(fb);
    if (fa.getLength() != fb.getLength()) return 0;
    for (int i = 0; i < fa.getLength(); ++i)
        if (!fieldsEqual(fa[i], fb[i])) return 0;
    return 1;
}

// Returns 1 when the caller may use first in place of second; the exchange itself is left to the
// caller. On 0 the second node may still have changed, since its equal parts now point into first.
// Passing the same node twice also gives 0, as there is nothing to exchange.
int ZvImportConverter::shareIfEqual(ZvNode* first, ZvNode* second) {
    if (first == nullptr || second == nullptr || first == second ||
        first->getTypeId() != second->getTypeId())
        return 0;
    if (nodesEqual(first, second)) return 1;
    SoFieldList fa, fb;
    first->getFields(fa);
    second->getFields(fb);
    if (fa.getLength() != fb.getLength()) return 0;
    for (int i = 0; i < fa.getLength(); ++i) mergeEqualFields(fa[i], fb[i]);
    return 0;
}

// Entry point for each node of the walk. A null result means that there is nothing to add to the
// parent: the node changed the state, or it was unsupported and placeholders are off. The
// conversion runs before the lookup of earlier results, so a node used twice applies its state
// changes at each use.
ZvNode* ZvImportConverter::convertNode(SoNode* node, ZvImportState* state) {
    if (node == nullptr) return nullptr;
    ZvNode* result = nullptr;
    if (importIsA<SoShape>(node))
        result = convertShape(node, state);
    else if (importIsA<SoGroup>(node))
        result = convertGroup(static_cast<SoGroup*>(node), state);
    else if (importIsA<SoCamera>(node) || importIsA<SoLight>(node))
        result = convertCameraOrLight(node, state);
    else
        result = convertProperty(node, state);
    if (result == nullptr || node->getName().getLength() == 0) return result;
    result->setName(node->getName());
    // The map is keyed by the address of the source node and takes no reference on it, so the
    // source scene has to outlive the converter's use. The first result of a named source node is
    // kept as the one that carries the name.
    auto found = instances_.find(node);
    if (found == instances_.end()) {
        result->ref();
        instances_[node] = result;
        return result;
    }
    if (options_.shareEqual && shareIfEqual(found->second, result)) {
        // A new node starts with a count of zero, so it is raised to one first for unref to delete
        // it. The earlier result takes its place in the parent.
        result->ref();
        result->unref();
        return found->second;
    }
    // The same source node gave a different result here, for example under another material. The
    // name stays with the first result, so that it does not stand for two different nodes.
    result->setName("");
    return result;
}

// Reports the node in either case. The optional placeholder names the source type, and callers add
// it like any other converted node.
ZvNode* ZvImportConverter::convertUnsupported(SoNode* node) {
    report(13, node);
    if (!options_.unsupportedPlaceholders) return nullptr;
    auto* info = new ZvWorldInfo;
    const std::string text =
        std::string("Unsupported node of type: ") + node->getTypeId().getName().getString();
    info->info.setValue(SbString(text.c_str()));
    return info;
}

// Children are converted under the state passed in, so a property child affects the siblings after
// it and whatever follows the group.
void ZvImportConverter::convertChildren(SoGroup* from, ZvBaseGroup* to, ZvImportState* state) {
    const bool selective = ZvImportPass::isSelectiveGroup(from);
    for (int i = 0; i < from->getNumChildren(); ++i) {
        SoNode* child = from->getChild(i);
        ZvNode* converted = convertNode(child, state);
        // A selective group picks its children by index, so a child without a result still has to
        // occupy its place. If child 0 of a switch were a material and were dropped, a choice of 2
        // would pick what used to be child 3.
        if (converted == nullptr && selective) {
            auto* info = new ZvWorldInfo;
            const std::string text =
                std::string("Void child of a selective group node in place of ") +
                child->getTypeId().getName().getString();
            info->info.setValue(SbString(text.c_str()));
            converted = info;
        }
        if (converted != nullptr) to->addChild(converted);
    }
}

// The branches run through to the end instead of returning, so that the depth raised here is
// lowered again on the same state.
ZvNode* ZvImportConverter::convertGroup(SoGroup* group, ZvImportState* state) {
    enterGroup(state, 1, group);
    ZvNode* result = nullptr;
    if (importIsA<SoSwitch>(group)) {
        auto* sw = new ZvSwitch;
        sw->whichChoice = static_cast<SoSwitch*>(group)->whichChild.getValue();
        convertChildren(group, sw, state);
        result = sw;
    } else if (importIsA<SoSeparator>(group) || importIsA<SoTransformSeparator>(group)) {
        const bool separator = importIsA<SoSeparator>(group);
        // A separator works on its own copy of the state. A transform separator confines
        // transforms only, so materials and other properties set inside it must reach the caller's
        // state.
        ZvImportState* local = separator ? state->copy() : state;
        SoNode* first = group->getNumChildren() > 0 ? group->getChild(0) : nullptr;
        ZvBaseGroup* made = nullptr;
        int firstChild = 0;
        // Only a transform in first place can be folded into the fields of the group node. One in
        // a later position goes through convertNode to convertProperty, which has no case for it
        // and treats it as unsupported.
        if (first != nullptr && importIsA<SoTransform>(first)) {
            auto* from = static_cast<SoTransform*>(first);
            auto* t = new ZvTransform;
            t->translation = from->translation.getValue();
            t->rotation = from->rotation.getValue();
            t->scale = from->scaleFactor.getValue();
            t->scaleOrientation = from->scaleOrientation.getValue();
            t->center = from->center.getValue();
            // One node now stands for two source nodes but can carry one name. The group's own
            // name, set later by convertNode, wins, and the loss of the transform's name is
            // reported.
            if (first->getName().getLength() > 0) {
                if (group->getName().getLength() > 0)
                    report(8, first);
                else
                    t->setName(first->getName());
            }
            made = t;
            firstChild = 1;
        } else if (options_.separatorsAsGroup) {
            made = new ZvGroup;
        } else {
            made = new ZvTransform;
        }
        // Holds the group while children are converted and added. unrefNoDelete later takes the
        // count back without deleting, so the caller receives it like a freshly made node.
        made->ref();
        for (int i = firstChild; i < group->getNumChildren(); ++i) {
            ZvNode* converted = convertNode(group->getChild(i), local);
            if (converted != nullptr) made->addChild(converted);
        }
        // For a transform separator, local is the caller's own state and must not be deleted.
        if (separator) delete local;
        made->unrefNoDelete();
        result = made;
    } else if (importIsA<SoLevelOfDetail>(group)) {
        report(10, group);
        auto* lod = new ZvLOD;
        const SoMFFloat& areas = static_cast<SoLevelOfDetail*>(group)->screenArea;
        lod->range.setNum(0);
        // An infinite range would not read back; the largest float stands in.
        for (int i = 0; i < areas.getNum(); ++i)
            lod->range.set1Value(i, areas[i] == 0.0f ? FLT_MAX : 1.0f / areas[i]);
        convertChildren(group, lod, state);
        result = lod;
    } else if (importIsA<SoLOD>(group)) {
        auto* lod = new ZvLOD;
        lod->range = static_cast<SoLOD*>(group)->range;
        convertChildren(group, lod, state);
        result = lod;
    } else if (importIsA<SoArray>(group) || importIsA<SoMultipleCopy>(group)) {
        result = convertCopies(group, state);
    } else {
        // Other group types are not entered: their children are neither converted nor able to
        // change the state.
        result = convertUnsupported(group);
    }
    enterGroup(state, -1, group);
    return result;
}

// First collects one matrix for each copy, then converts the children anew under a transform for
// each matrix. An empty list of matrices gives an empty group.
ZvNode* ZvImportConverter::convertCopies(SoGroup* group, ZvImportState* state) {
    std::vector<SbMatrix> placements;
    if (importIsA<SoArray>(group)) {
        auto* array = static_cast<SoArray*>(group);
        // Negative counts are treated as zero. The 64-bit type matters for the product tested
        // below: 32767 cubed is about 3.5e13, far beyond a 32-bit int.
        const long long n1 = std::max<int>(array->numElements1.getValue(), 0);
        const long long n2 = std::max<int>(array->numElements2.getValue(), 0);
        const long long n3 = std::max<int>(array->numElements3.getValue(), 0);
        // Up to 32767^3 copies could be asked for; beyond the bound the
        // array has no VRML97 form worth writing.
        if (n1 * n2 * n3 > kMaxArrayCopies) return convertUnsupported(group);
        const SbVec3f s1 = array->separation1.getValue();
        const SbVec3f s2 = array->separation2.getValue();
        const SbVec3f s3 = array->separation3.getValue();
        // The distance from the first copy to the last, which spans one gap fewer than there are
        // copies. Three copies 2 apart along x give 4, so they lie at 0, 2, 4 by default, at -2,
        // 0, 2 for CENTER and at -4, -2, 0 for LAST. The inner max keeps a count of zero from
        // giving a negative gap.
        const SbVec3f extent = s1 * float(std::max<long long>(n1 - 1, 0)) +
                               s2 * float(std::max<long long>(n2 - 1, 0)) +
                               s3 * float(std::max<long long>(n3 - 1, 0));
        SbVec3f offset(0, 0, 0);
        if (array->origin.getValue() == SoArray::CENTER) offset = extent * 0.5f;
        if (array->origin.getValue() == SoArray::LAST) offset = extent;
        // The third count varies fastest, which fixes the order of the copies in the result.
        for (long long i = 0; i < n1; ++i)
            for (long long j = 0; j < n2; ++j)
                for (long long k = 0; k < n3; ++k) {
                    SbMatrix m;
                    m.setTranslate(s1 * float(i) + s2 * float(j) + s3 * float(k) - offset);
                    placements.push_back(m);
                }
    } else {
        const SoMFMatrix& matrices = static_cast<SoMultipleCopy*>(group)->matrix;
        for (int i = 0; i < matrices.getNum(); ++i) placements.push_back(matrices[i]);
    }
    auto* result = new ZvGroup;
    result->ref();
    ZvTransform* reference = nullptr;
    for (const SbMatrix& m : placements) {
        auto* copy = new ZvTransform;
        copy->ref();
        SbVec3f translation, scale;
        SbRotation rotation, scaleOrientation;
        // ZvTransform has no matrix field, so the matrix is split into the parts that it does
        // have. Its centre keeps the default.
        m.getTransform(translation, rotation, scale, scaleOrientation);
        copy->translation = translation;
        copy->rotation = rotation;
        copy->scale = scale;
        copy->scaleOrientation = scaleOrientation;
        // Each copy starts from the state in force before the group, so property children of one
        // copy cannot affect the next or leak out of the group. The transform made for the copy
        // counts as one more level of depth, which needs no lowering because this state is
        // deleted.
        ZvImportState* local = state->copy();
        enterGroup(local, 1, group);
        for (int c = 0; c < group->getNumChildren(); ++c) {
            ZvNode* converted = convertNode(group->getChild(c), local);
            if (converted != nullptr) copy->addChild(converted);
        }
        delete local;
        // Each later copy is compared with the first only. Equal placements add the first
        // transform again. Different placements keep their own transform, but shareIfEqual has by
        // then pointed their equal children at those of the first copy.
        if (reference == nullptr) {
            reference = copy;
            result->addChild(copy);
        } else if (shareIfEqual(reference, copy)) {
            result->addChild(reference);
        } else {
            result->addChild(copy);
        }
        // Drops the reference taken at the start of the round. A copy that was added lives on
        // through the group, and one replaced by the first is deleted here.
        copy->unref();
    }
    result->unrefNoDelete();
    return result;
}

// Spacing and justification belong to the text in the source but to the font style in the result.
// Texts under one font can therefore need different layouts, and claimedFonts_ records which
// styles are already laid out and which copies were made from them.
ZvNode* ZvImportConverter::convertText(SoNode* node, ZvImportState* state) {
    auto* text3 = static_cast<SoText3*>(node);
    auto* text = new ZvText;
    text->string = text3->string;
    ZvFontStyle* font = state->fontStyle;
    SbString justify;
    switch (text3->justification.getValue()) {
        case SoText3::LEFT: justify = "BEGIN"; break;
        case SoText3::RIGHT: justify = "END"; break;
        case SoText3::CENTER: justify = "MIDDLE"; break;
        default: break;
    }
    const float spacing = text3->spacing.getValue();
    // An unknown justification leaves the string empty and then matches any font style with the
    // right spacing.
    auto matches = [&](ZvFontStyle* f) {
        return f->spacing.getValue() == spacing &&
               (justify.getLength() == 0 || (f->justify.getNum() == 1 && f->justify[0] == justify));
    };
    if (font == nullptr) {
        // This style is not stored in the state, so each text without a font before it gets one of
        // its own.
        font = new ZvFontStyle;
        font->size = 10.0f;
    } else if (auto claimed = claimedFonts_.find(font); claimed == claimedFonts_.end()) {
        // Held, so that no later FontStyle takes its address in the map.
        font->ref();
        // Creates the entry with an empty list of copies. The first text to use a font style lays
        // it out directly, without a copy.
        claimedFonts_[font];
    } else if (!matches(font)) {
        // The shared FontStyle already carries another text's layout: this
        // text takes a copy laid out its own way instead of changing it.
        ZvFontStyle* own = nullptr;
        // Reuses a copy that an earlier text had laid out the same way. Texts with spacings 1, 2,
        // 2 and 1 under one font need only two styles: the first text claims the original, the
        // second makes a copy, the third finds that copy and the fourth matches the original.
        for (ZvFontStyle* made : claimed->second)
            if (matches(made)) own = made;
        if (own == nullptr) {
            own = new ZvFontStyle;
            own->ref();
            own->size = font->size.getValue();
            own->family = font->family;
            own->style = font->style.getValue();
            own->justify = font->justify;
            claimed->second.push_back(own);
        }
        font = own;
    }
    // For a style that already matched, this writes back the values it holds, so the texts sharing
    // it are not affected.
    font->spacing = spacing;
    if (justify.getLength() > 0) font->justify.setValue(justify);
    text->fontStyle.setValue(font);
    if (text3->parts.getValue() != SoText3::FRONT) report(28, node);
    return text;
}

// Builds the geometry, then wraps it in a ZvShape with the appearance currently in the state.
// Shapes converted with no property change in between therefore share one appearance.
ZvNode* ZvImportConverter::convertShape(SoNode* node, ZvImportState* state) {
    ZvNode* geometry = nullptr;
    if (importIsA<SoCone>(node)) {
        auto* from = static_cast<SoCone*>(node);
        auto* cone = new ZvCone;
        cone->bottomRadius = from->bottomRadius.getValue();
        cone->height = from->height.getValue();
        // Parts is a bit mask in the source, and each bit becomes a flag of its own.
        cone->side = (from->parts.getValue() & SoCone::SIDES) != 0;
        cone->bottom = (from->parts.getValue() & SoCone::BOTTOM) != 0;
        geometry = cone;
    } else if (importIsA<SoCube>(node)) {
        auto* from = static_cast<SoCube*>(node);
        auto* box = new ZvBox;
        box->size =
            SbVec3f(from->width.getValue(), from->height.getValue(), from->depth.getValue());
        geometry = box;
    } else if (importIsA<SoCylinder>(node)) {
        auto* from = static_cast<SoCylinder*>(node);
        auto* cylinder = new ZvCylinder;
        cylinder->radius = from->radius.getValue();
        cylinder->height = from->height.getValue();
        cylinder->side = (from->parts.getValue() & SoCylinder::SIDES) != 0;
        cylinder->top = (from->parts.getValue() & SoCylinder::TOP) != 0;
        cylinder->bottom = (from->parts.getValue() & SoCylinder::BOTTOM) != 0;
        geometry = cylinder;
    } else if (importIsA<SoSphere>(node)) {
        auto* sphere = new ZvSphere;
        sphere->radius = static_cast<SoSphere*>(node)->radius.getValue();
        geometry = sphere;
    } else if (importIsA<SoText3>(node)) {
        geometry = convertText(node, state);
    } else {
        // Shapes without a direct counterpart go to the vertex-shape converter, which gets the
        // state as well. A null from it ends in convertUnsupported below.
        geometry = zvConvertVertexShape(*this, node, state);
    }
    if (geometry == nullptr) return convertUnsupported(node);
    auto* shape = new ZvShape;
    shape->geometry.setValue(geometry);
    ZvAppearance* appearance = state->appearance;
    const bool linesOrPoints = importIsA<SoLineSet>(node) || importIsA<SoPointSet>(node) ||
                               importIsA<SoIndexedLineSet>(node);
    if (linesOrPoints && state->material->emissiveColor.getValue() == SbColor(0, 0, 0)) {
        report(43, node);
        // Unlit lines and points would be black; the white emissive goes to
        // a copy of their own, so the shared Material of faces stays as it is.
        auto* lit = new ZvMaterial;
        lit->ambientIntensity = state->material->ambientIntensity.getValue();
        lit->diffuseColor = state->material->diffuseColor.getValue();
        lit->specularColor = state->material->specularColor.getValue();
        lit->shininess = state->material->shininess.getValue();
        lit->transparency = state->material->transparency.getValue();
        lit->emissiveColor = SbColor(1, 1, 1);
        // The texture and its transform are the shared nodes of the state, so the appearance
        // differs from the current one in its material only.
        appearance = new ZvAppearance;
        appearance->material.setValue(lit);
        appearance->texture.setValue(state->texture);
        appearance->textureTransform.setValue(state->textureTransform);
    }
    shape->appearance.setValue(appearance);
    return shape;
}

// convertNode sends only lights and cameras here, which is what makes the cast to SoCamera valid
// once lights have returned.
ZvNode* ZvImportConverter::convertCameraOrLight(SoNode* node, ZvImportState* state) {
    if (importIsA<SoLight>(node)) {
        auto* from = static_cast<SoLight*>(node);
        ZvLight* light = nullptr;
        if (importIsA<SoSpotLight>(node)) {
            auto* spot = static_cast<SoSpotLight*>(node);
            auto* made = new ZvSpotLight;
            made->direction = spot->direction.getValue();
            made->location = spot->location.getValue();
            made->cutOffAngle = spot->cutOffAngle.getValue();
            // Attenuation is not a field of the source light. It comes from the last environment
            // node met before it in the walk, as stored in the state.
            made->attenuation = SbVec3f(state->attenuation);
            if (!spot->dropOffRate.isDefault()) report(27, node);
            light = made;
        } else if (importIsA<SoPointLight>(node)) {
            auto* made = new ZvPointLight;
            made->location = static_cast<SoPointLight*>(node)->location.getValue();
            made->attenuation = SbVec3f(state->attenuation);
            light = made;
        } else if (importIsA<SoDirectionalLight>(node)) {
            auto* made = new ZvDirectionalLight;
            made->direction = static_cast<SoDirectionalLight*>(node)->direction.getValue();
            light = made;
        } else {
            return convertUnsupported(node);
        }
        // Fields common to the light types are set once, after the branch has chosen the concrete
        // node.
        light->on = from->on.getValue();
        light->intensity = from->intensity.getValue();
        light->color = from->color.getValue();
        report(11, node);
        return light;
    }
    auto* camera = static_cast<SoCamera*>(node);
    const bool ortho = importIsA<SoOrthographicCamera>(node);
    if (!ortho && !importIsA<SoPerspectiveCamera>(node)) return convertUnsupported(node);
    auto* view = new ZvViewpoint;
    view->position = camera->position.getValue();
    view->orientation = camera->orientation.getValue();
    view->fieldOfView =
        ortho ? 6.2831855f : static_cast<SoPerspectiveCamera*>(node)->heightAngle.getValue();
    // These camera settings are not carried over to ZvViewpoint. They are reported only when the
    // source changed them from their defaults, so plain cameras stay silent.
    if (!camera->viewportMapping.isDefault()) report(33, node);
    if (!camera->aspectRatio.isDefault()) report(34, node);
    if (!camera->nearDistance.isDefault()) report(35, node);
    if (!camera->farDistance.isDefault()) report(36, node);
    if (!camera->focalDistance.isDefault()) report(37, node);
    if (ortho && !static_cast<SoOrthographicCamera*>(node)->height.isDefault()) report(38, node);
    return view;
}

// Does the work of several property nodes at once. An empty field leaves the state as it was, so
// coordinates or colours set by earlier nodes stay in force.
void ZvImportConverter::convertVertexProperty(SoVertexProperty* property, ZvImportState* state) {
    if (property->vertex.getNum() > 0) {
        auto* coordinates = new ZvCoordinate;
        coordinates->point = property->vertex;
        ZvImportState::set(state->coordinates, coordinates);
    }
    if (property->texCoord.getNum() > 0) {
        auto* points = new ZvTextureCoordinate;
        points->point = property->texCoord;
        ZvImportState::set(state->textureCoordinates, points);
    }
    if (property->normal.getNum() > 0) {
        auto* normals = new ZvNormal;
        normals->vector = property->normal;
        ZvImportState::set(state->normals, normals);
        // A binding counts only together with its own data. Without normals, the binding already
        // in the state is kept.
        materialOrNormalBinding(property->normalBinding.getValue(), true, state->normalBinding,
                                state->normalIndexed);
    }
    if (property->orderedRGBA.getNum() > 0) {
        setBaseColors(state, unpackColors(property->orderedRGBA));
        materialOrNormalBinding(property->materialBinding.getValue(), false, state->materialBinding,
                                state->materialIndexed);
    }
}

// Handles nodes that are neither shape, group, camera nor light. Cases that only change the state
// fall through to the null at the end, while info, label and environment nodes return a node to be
// added to the scene.
ZvNode* ZvImportConverter::convertProperty(SoNode* node, ZvImportState* state) {
    if (importIsA<SoBaseColor>(node)) {
        const SoMFColor& rgb = static_cast<SoBaseColor*>(node)->rgb;
        setBaseColors(state,
                      std::vector<SbColor>(rgb.getValues(0), rgb.getValues(0) + rgb.getNum()));
    } else if (importIsA<SoPackedColor>(node)) {
        setBaseColors(state, unpackColors(static_cast<SoPackedColor*>(node)->orderedRGBA));
    } else if (importIsA<SoCoordinate3>(node)) {
        auto* coordinates = new ZvCoordinate;
        coordinates->point = static_cast<SoCoordinate3*>(node)->point;
        ZvImportState::set(state->coordinates, coordinates);
    } else if (importIsA<SoComplexity>(node)) {
        // Carried by the tessellation of the shapes it affects.
    } else if (importIsA<SoCoordinate4>(node)) {
        const SoMFVec4f& from = static_cast<SoCoordinate4*>(node)->point;
        auto* coordinates = new ZvCoordinate;
        coordinates->point.setNum(from.getNum());
        SbVec3f* to = coordinates->point.startEditing();
        for (int i = 0; i < from.getNum(); ++i) {
            const SbVec4f& p = from[i];
            // Divides out the fourth component: (2, 4, 6, 2) becomes (1, 2, 3). A point with a
            // zero there has no finite position and becomes the origin. It is not skipped, because
            // later points would then move to other indices.
            to[i] =
                p[3] == 0.0f ? SbVec3f(0, 0, 0) : SbVec3f(p[0] / p[3], p[1] / p[3], p[2] / p[3]);
        }
        coordinates->point.finishEditing();
        ZvImportState::set(state->coordinates, coordinates);
    } else if (importIsA<SoNormal>(node)) {
        auto* from = static_cast<SoNormal*>(node);
        // The default is written to the source node's own field, and the copy below then picks it
        // up.
        if (from->vector.getNum() == 0) from->vector.setValue(SbVec3f(0, 0, 1));
        auto* normals = new ZvNormal;
        normals->vector = from->vector;
        ZvImportState::set(state->normals, normals);
    } else if (importIsA<SoTextureCoordinate2>(node)) {
        auto* points = new ZvTextureCoordinate;
        points->point = static_cast<SoTextureCoordinate2*>(node)->point;
        ZvImportState::set(state->textureCoordinates, points);
    } else if (importIsA<SoTexture2Transform>(node)) {
        auto* from = static_cast<SoTexture2Transform*>(node);
        ZvImportState::set(state->textureTransform,
                           static_cast<ZvNode*>(convertTextureTransform(from)));
        // Reported because a rotation combined with unequal scale factors is only approximated by
        // convertTextureTransform.
        if (std::fabs(from->rotation.getValue()) > 0.00001f) report(12, node);
        state->rebuildAppearance();
    } else if (importIsA<SoFont>(node)) {
        auto* from = static_cast<SoFont*>(node);
        const std::string name = upperCase(from->name.getValue().getString());
        std::string family = "SERIF";
        std::string style = "PLAIN";
        // The default font name keeps the preset family and style and causes no report.
        if (name != "DEFAULTFONT") {
            const auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
            // The order matters: SANS is tested first because a name such as SansSerif contains
            // SERIF too. Likewise BOLDITALIC must come before BOLD. Helvetica-Bold, for instance,
            // gives SERIF with report 41 and style BOLD without a report.
            if (has("SANS"))
                family = "SANS";
            else if (has("TYPEWRITER"))
                family = "TYPEWRITER";
            else if (!has("SERIF"))
                report(41, node);
            if (has("BOLDITALIC"))
                style = "BOLDITALIC";
            else if (has("BOLD"))
                style = "BOLD";
            else if (has("ITALIC"))
                style = "ITALIC";
            else if (!has("PLAIN"))
                report(42, node);
        }
        auto* font = new ZvFontStyle;
        font->family.setValue(SbString(family.c_str()));
        font->style = SbString(style.c_str());
        font->size = from->size.getValue();
        ZvImportState::set(state->fontStyle, font);
    } else if (importIsA<SoInfo>(node)) {
        auto* info = new ZvWorldInfo;
        info->info.setValue(static_cast<SoInfo*>(node)->string.getValue());
        return info;
    } else if (importIsA<SoLabel>(node)) {
        auto* info = new ZvWorldInfo;
        info->info.setValue(SbString(static_cast<SoLabel*>(node)->label.getValue().getString()));
        return info;
    } else if (importIsA<SoMaterial>(node)) {
        auto* from = static_cast<SoMaterial*>(node);
        // Unlit lines and points are written with their colours in
        // emissiveColor; those colours are the ones that vary.
        const bool emissiveVaries =
            from->emissiveColor.getNum() > 1 && from->diffuseColor.getNum() <= 1;
        // Makes sure that index 0 can be read below, and that the colour list taken from this
        // field is not empty. The value goes into the source node itself.
        if (from->diffuseColor.getNum() == 0)
            from->diffuseColor.setValue(SbColor(0.8f, 0.8f, 0.8f));
        auto* material = new ZvMaterial;
        material->diffuseColor = from->diffuseColor[0];
        const SbColor ambient =
            from->ambientColor.getNum() > 0 ? from->ambientColor[0] : SbColor(0.2f, 0.2f, 0.2f);
        // The result has one ambient number in place of a colour, so the three channels are
        // averaged: the default of 0.2 each gives 0.2.
        material->ambientIntensity = (ambient[0] + ambient[1] + ambient[2]) / 3.0f;
        material->specularColor =
            from->specularColor.getNum() > 0 ? from->specularColor[0] : SbColor(0, 0, 0);
        material->emissiveColor =
            from->emissiveColor.getNum() > 0 ? from->emissiveColor[0] : SbColor(0, 0, 0);
        // ZvMaterial holds single values, so only the first entry of each list is used and an
        // empty list gets a fixed default.
        material->shininess = from->shininess.getNum() > 0 ? from->shininess[0] : 0.2f;
        material->transparency = from->transparency.getNum() > 0 ? from->transparency[0] : 0.0f;
        auto* colors = new ZvColor;
        // Keeps the complete list for shapes with a colour per part, face or vertex, since the
        // material above took only the first.
        colors->color = emissiveVaries ? from->emissiveColor : from->diffuseColor;
        ZvImportState::set(state->colors, colors);
        ZvImportState::set(state->material, material);
        state->rebuildAppearance();
    } else if (importIsA<SoMaterialBinding>(node)) {
        materialOrNormalBinding(static_cast<SoMaterialBinding*>(node)->value.getValue(), false,
                                state->materialBinding, state->materialIndexed);
    } else if (importIsA<SoNormalBinding>(node)) {
        materialOrNormalBinding(static_cast<SoNormalBinding*>(node)->value.getValue(), true,
                                state->normalBinding, state->normalIndexed);
    } else if (importIsA<SoTextureCoordinateBinding>(node)) {
        const int value = static_cast<SoTextureCoordinateBinding*>(node)->value.getValue();
        // Whatever is not one of the two per-vertex values becomes overall and not indexed.
        state->textureCoordinateBinding =
            value == SoTextureCoordinateBinding::PER_VERTEX ||
                    value == SoTextureCoordinateBinding::PER_VERTEX_INDEXED
                ? ZV_BIND_PER_VERTEX
                : ZV_BIND_OVERALL;
        state->textureCoordinateIndexed =
            value == SoTextureCoordinateBinding::PER_VERTEX_INDEXED ? 1 : 0;
    } else if (importIsA<SoTexture2>(node)) {
        auto* from = static_cast<SoTexture2*>(node);
        ZvTexture* texture = nullptr;
        // A file name takes precedence over pixels stored in the node, which are used only when
        // the name is empty.
        if (from->filename.getValue().getLength() > 0) {
            auto* image = new ZvImageTexture;
            image->url.setValue(from->filename.getValue());
            texture = image;
        } else {
            auto* pixels = new ZvPixelTexture;
            SbVec2s size;
            int components = 0;
            // getValue fills in size and components, so it has to run before they are passed on.
            const unsigned char* bytes = from->image.getValue(size, components);
            pixels->image.setValue(size, components, bytes);
            texture = pixels;
        }
        texture->repeatS = from->wrapS.getValue() == SoTexture2::REPEAT;
        texture->repeatT = from->wrapT.getValue() == SoTexture2::REPEAT;
        if (!from->model.isDefault()) report(29, node);
        if (!from->blendColor.isDefault()) report(30, node);
        ZvImportState::set(state->texture, static_cast<ZvNode*>(texture));
        state->rebuildAppearance();
    } else if (importIsA<SoTextureCoordinateDefault>(node)) {
        // A node without points replaces any coordinates set earlier, so those no longer apply to
        // the shapes that follow.
        ZvImportState::set(state->textureCoordinates, new ZvTextureCoordinate);
    } else if (importIsA<SoShapeHints>(node)) {
        auto* from = static_cast<SoShapeHints*>(node);
        // Only an explicit clockwise order clears the flag, so an unknown order counts as
        // counter-clockwise. The two flags below work the other way round: an unknown shape or
        // face type leaves them false.
        state->ccw = from->vertexOrdering.getValue() != SoShapeHints::CLOCKWISE;
        state->solid = from->shapeType.getValue() == SoShapeHints::SOLID;
        state->convex = from->faceType.getValue() == SoShapeHints::CONVEX;
        state->creaseAngle = from->creaseAngle.getValue();
    } else if (importIsA<SoEnvironment>(node)) {
        auto* from = static_cast<SoEnvironment*>(node);
        auto* fog = new ZvFog;
        fog->visibilityRange = from->fogVisibility.getValue();
        fog->color = from->fogColor.getValue();
        switch (from->fogType.getValue()) {
            // Overrides the range set above and leaves the fog type at its default.
            case SoEnvironment::NONE: fog->visibilityRange = -1.0f; break;
            case SoEnvironment::HAZE: fog->fogType = "LINEAR"; break;
            default: fog->fogType = "EXPONENTIAL"; break;
        }
        const SbVec3f a = from->attenuation.getValue();
        // Kept for point and spot lights met later in the walk; lights already converted are not
        // changed.
        for (int i = 0; i < 3; ++i) state->attenuation[i] = a[i];
        if (!from->ambientIntensity.isDefault()) report(31, node);
        if (!from->ambientColor.isDefault()) report(32, node);
        return fog;
    } else if (importIsA<SoVertexProperty>(node)) {
        convertVertexProperty(static_cast<SoVertexProperty*>(node), state);
    } else {
        return convertUnsupported(node);
    }
    // Tells the caller that only the state changed. Inside a selective group, convertChildren
    // fills the empty place with a placeholder.
    return nullptr;
}
