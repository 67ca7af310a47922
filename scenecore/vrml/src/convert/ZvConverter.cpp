/*
 * Rebuilds a VRML97 graph from older node types and writes it to output. convert runs
 * convertGraph, whose recursion goes through convertNode: it looks a node up in frontNodes and
 * nodeMap before dispatchNode builds a replacement, so shared nodes stay shared. Cameras, fog,
 * point and spot lights move to the front of the result, placed by the matrix gathered on the way
 * down. Shapes set their material and transparency before their geometry, because colours are
 * packed with that transparency and, for VRML 1.0, unpacked into that material. reset ends the
 * shared state of a run.
 */
#include <scenecore/SbColor.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoCone.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoCylinder.h>
#include <scenecore/SoDirectionalLight.h>
#include <scenecore/SoEnvironment.h>
#include <scenecore/SoIndexedFaceSet.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoLOD.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoMaterialBinding.h>
#include <scenecore/SoNormal.h>
#include <scenecore/SoNormalBinding.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPackedColor.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoPointLight.h>
#include <scenecore/SoPointSet.h>
#include <scenecore/SoQuadMesh.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShapeHints.h>
#include <scenecore/SoSphere.h>
#include <scenecore/SoSpotLight.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTexture2.h>
#include <scenecore/SoTexture2Transform.h>
#include <scenecore/SoTextureCoordinate2.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoVertexProperty.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvAnchor.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvBillboard.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvCollision.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCone.h>
#include <scenecore/ZvConverter.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvCylinder.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvDirectionalLight.h>
#include <scenecore/ZvElevationGrid.h>
#include <scenecore/ZvExtrusion.h>
#include <scenecore/ZvFog.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvImageTexture.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvIndexedLineSet.h>
#include <scenecore/ZvInline.h>
#include <scenecore/ZvLOD.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvPointLight.h>
#include <scenecore/ZvPointSet.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvSphere.h>
#include <scenecore/ZvSpotLight.h>
#include <scenecore/ZvSwitch.h>
#include <scenecore/ZvText.h>
#include <scenecore/ZvTexture.h>
#include <scenecore/ZvTextureCoordinate.h>
#include <scenecore/ZvTextureTransform.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvViewpoint.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Null-safe cast that also accepts derived types, so in the dispatch chains the first matching
// test wins.
template <class T>
T* nodeAs(SoNode* node) {
    return node != nullptr && node->isOfType(T::getClassTypeId()) ? static_cast<T*>(node) : nullptr;
}

// Looks through one proto use to the node it stands for, so a wrapped light can be recognised;
// other nodes come back unchanged.
SoNode* realNode(SoNode* node) {
    if (auto* proto = nodeAs<ZvProtoUse>(node)) return proto->getActualNode();
    return node;
}

// Spreads the beam's half-power angle over the toolkit's cosine power. The
// formula has no meaning for beams of 0 or 90 degrees and more, so the rate
// is kept to its valid range.
float dropOffRateOf(float beamWidth) {
    const double c = std::cos(static_cast<double>(beamWidth));
    // Negated so that NaN also ends here, together with beams of 90 degrees or more.
    if (!(c > 0.0)) return 0.0f;
    if (c >= 1.0) return 1.0f;
    // log(0.5) / log(c) is the power at which the cosine falls to one half; half of it is scaled
    // by 128. A beam of 0.5 radians has cosine 0.878, which gives 5.31, then 2.65, and a rate of
    // about 0.021.
    const double rate = (0.5 * std::log(0.5) / std::log(c)) / 128.0;
    if (!std::isfinite(rate)) return 1.0f;
    return static_cast<float>(std::fmin(1.0, std::fmax(0.0, rate)));
}

void copyIndices(SoMFInt32& to, const SoMFInt32& from) {
    to.setValues(0, from.getNum(), from.getValues(0));
    // setValues can lengthen the target but does not shorten it, so setNum cuts off what is left
    // of a longer list or of the default value.
    to.setNum(from.getNum());
}

bool hasGeometryColors(SoNode* geometry) {
    if (auto* grid = nodeAs<ZvElevationGrid>(geometry))
        return grid->color.getRealValue() != nullptr;
    if (nodeAs<ZvIndexedFaceSet>(geometry) != nullptr ||
        nodeAs<ZvIndexedLineSet>(geometry) != nullptr || nodeAs<ZvPointSet>(geometry) != nullptr)
        return static_cast<ZvVertexShape*>(geometry)->color.getRealValue() != nullptr;
    return false;
}

}  // namespace

ZvConverter::ZvConverter() : output(std::make_unique<SoOutput>()) {}

ZvConverter::~ZvConverter() { reset(); }

void ZvConverter::convert(ZvNode* root) {
    const int callbacks = ZvDB::enableChangeCallbacks(FALSE);
    unconvertedNodes.truncate(0);
    if (root != nullptr) root->ref();

    // Comes back with one reference, which is dropped after writing. A null root gives an empty
    // separator, which is still written.
    SoNode* result = convertGraph(root);
    if (targetFormat == VRML1_TARGET)
        output->setHeaderString("#VRML V1.0 ascii");
    else
        output->resetHeaderString();
    if (result != nullptr) {
        SoWriteAction writer(output.get());
        writer.apply(result);
        result->unref();
    }

    reset();
    ZvDB::enableChangeCallbacks(callbacks);
    // The caller's graph stays as it was handed over.
    if (root != nullptr) root->unrefNoDelete();
}

// Gives back the one reference held for each map entry and returns the run's values to their
// start. unconvertedNodes is left as it is, so it can be read after convert; the next convert
// empties it.
void ZvConverter::reset() {
    for (auto& entry : nodeMap) entry.second->unref();
    nodeMap.clear();
    for (auto& entry : colorMap) entry.second->unref();
    colorMap.clear();
    frontNodes.clear();
    if (lightModel != nullptr) lightModel->unref();
    lightModel = nullptr;
    transparency = 0.0f;
    fogDone = 0;
    matrix = SbMatrix::identity();
}

SoNode* ZvConverter::convertGraph(ZvNode* root) {
    auto* top = new SoSeparator;
    top->ref();
    frontGroup = new SoSeparator;
    frontGroup->ref();
    matrix = SbMatrix::identity();
    if (SoNode* converted = convertNode(root)) top->addChild(converted);
    // Backwards, because each insertion goes to index 0: for front nodes A, B it inserts B, then
    // A, and the order A, B survives.
    for (int i = frontGroup->getNumChildren() - 1; i >= 0; --i)
        top->insertChild(frontGroup->getChild(i), 0);
    frontGroup->unref();
    frontGroup = nullptr;

    SoNode* result = top;
    // A lone child is returned without its wrapper. It takes its own reference first, as top may
    // hold the last one.
    if (top->getNumChildren() == 1) {
        result = top->getChild(0);
        result->ref();
        top->unref();
    }
    return result;
}

// Carries the name over and takes a reference, so the entry keeps the converted node alive until
// reset even if no parent took it.
void ZvConverter::remember(SoNode* from, SoNode* to) {
    if (from->getName().getLength() > 0) to->setName(from->getName());
    to->ref();
    nodeMap[from] = to;
}

// Records the source so that later uses convert to nothing; the matrix of the first use decides
// where the node stands. The reference to the new node is held by frontGroup alone.
void ZvConverter::moveToFront(SoNode* from, SoNode* to, bool atStart) {
    if (from->getName().getLength() > 0) to->setName(from->getName());
    // A global node used twice still stands once, at the front.
    frontNodes.insert(from);
    if (atStart)
        frontGroup->insertChild(to, 0);
    else
        frontGroup->addChild(to);
}

void ZvConverter::addUnconverted(SoNode* node) {
    if (unconvertedNodes.find(node) < 0) unconvertedNodes.append(node);
}

// Returns a node owned by nodeMap, so callers add it to a parent and need not unref it. Null means
// nothing to place here: no input, a node already moved to the front, or one that could not be
// converted.
SoNode* ZvConverter::convertNode(SoNode* node) {
    if (node == nullptr) return nullptr;
    if (frontNodes.count(node) != 0) return nullptr;
    auto found = nodeMap.find(node);
    if (found != nodeMap.end()) return found->second;
    SoNode* converted = dispatchNode(node);
    // An inline or proto use is recorded too, next to its content, and both then lead to the same
    // converted node. Null results are not recorded, so such a node is dispatched again at its
    // next use.
    if (converted != nullptr && nodeMap.find(node) == nodeMap.end()) remember(node, converted);
    return converted;
}

SoNode* ZvConverter::dispatchNode(SoNode* node) {
    // Each becomes a separator, which keeps property changes inside it from reaching later
    // siblings. Of anchors, billboards and collision nodes only the children are carried over.
    if (nodeAs<ZvAnchor>(node) || nodeAs<ZvBillboard>(node) || nodeAs<ZvCollision>(node) ||
        nodeAs<ZvGroup>(node)) {
        auto* separator = new SoSeparator;
        convertChildren(node, separator);
        return separator;
    }
    if (nodeAs<ZvDirectionalLight>(node) || nodeAs<ZvSpotLight>(node) || nodeAs<ZvPointLight>(node))
        return convertLight(node);
    if (nodeAs<ZvFog>(node)) return convertFog(node);
    if (auto* inlineNode = nodeAs<ZvInline>(node)) {
        ZvGroup* group = inlineNode->getGroupNode();
        if (group == nullptr) return nullptr;
        if (group->getNumChildren() == 1) return convertNode(group->getChild(0));
        return convertNode(group);
    }
    if (auto* lod = nodeAs<ZvLOD>(node)) {
        auto* out = new SoLOD;
        if (!lod->center.isDefault()) out->center = lod->center.getValue();
        if (!lod->range.isDefault())
            out->range.setValues(0, lod->range.getNum(), lod->range.getValues(0));
        for (int i = 0; i < lod->level.getNum(); ++i) {
            // A level that converts to nothing still needs its place, or later levels would move
            // into the wrong distance range.
            SoNode* level = convertNode(lod->level[i]);
            out->addChild(level != nullptr ? level : new SoGroup);
        }
        return out;
    }
    if (nodeAs<ZvMaterial>(node)) return convertMaterial(node);
    if (nodeAs<ZvProtoUse>(node)) return convertNode(realNode(node));
    if (nodeAs<ZvShape>(node)) return convertShape(node);
    if (auto* sw = nodeAs<ZvSwitch>(node)) {
        auto* out = new SoSwitch;
        out->whichChild = sw->whichChoice.getValue();
        for (int i = 0; i < sw->choice.getNum(); ++i) {
            // Keeps the choices in step with whichChild: with choices A, text, B and whichChoice
            // 2, the empty group standing in for the text leaves B selected.
            SoNode* choice = convertNode(sw->choice[i]);
            out->addChild(choice != nullptr ? choice : new SoGroup);
        }
        return out;
    }
    if (auto* text = nodeAs<ZvText>(node)) {
        std::fprintf(stderr, "** Can't convert %s %#" PRIxPTR " yet\n", "ZvText",
                     reinterpret_cast<uintptr_t>(text));
        addUnconverted(node);
        return nullptr;
    }
    if (nodeAs<ZvTexture>(node)) return convertTexture(node);
    if (nodeAs<ZvTextureTransform>(node)) return convertTextureTransform(node);
    if (nodeAs<ZvTransform>(node)) return convertTransform(node);
    if (nodeAs<ZvViewpoint>(node)) return convertViewpoint(node);
    addUnconverted(node);
    return nullptr;
}

void ZvConverter::convertChildren(SoNode* group, SoGroup* into) {
    // The cast needs a ZvBaseGroup, so call this only for the group types and ZvTransform.
    auto* base = static_cast<ZvBaseGroup*>(group);
    const int count = base->getNumChildren();
    // Directional lights light their whole group, so they go first.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            SoNode* child = base->getChild(i);
            const bool directional = nodeAs<ZvDirectionalLight>(realNode(child)) != nullptr;
            // Pass 0 takes just the directional lights and pass 1 the rest, each in their old
            // order: A, light, B gives light, A, B.
            if (directional != (pass == 0)) continue;
            if (SoNode* converted = convertNode(child)) into->addChild(converted);
        }
    }
}

SoNode* ZvConverter::convertTransform(SoNode* node) {
    auto* transform = static_cast<ZvTransform*>(node);
    auto* separator = new SoSeparator;
    auto* out = new SoTransform;
    // Fields at their defaults are left out, which relies on both node types having the same
    // defaults.
    if (!transform->translation.isDefault()) out->translation = transform->translation.getValue();
    if (!transform->rotation.isDefault()) out->rotation = transform->rotation.getValue();
    if (!transform->scale.isDefault()) out->scaleFactor = transform->scale.getValue();
    if (!transform->scaleOrientation.isDefault())
        out->scaleOrientation = transform->scaleOrientation.getValue();
    if (!transform->center.isDefault()) out->center = transform->center.getValue();
    separator->addChild(out);

    // Uses all field values, defaults included, because front nodes need the full position.
    SbMatrix local;
    local.setTransform(transform->translation.getValue(), transform->rotation.getValue(),
                       transform->scale.getValue(), transform->scaleOrientation.getValue(),
                       transform->center.getValue());
    const SbMatrix saved = matrix;
    // local goes on the left so that it acts first: under a parent moved by (10, 0, 0), a
    // translation of (1, 0, 0) puts a point light at the origin to (11, 0, 0).
    matrix = local * matrix;
    convertChildren(node, separator);
    matrix = saved;
    return separator;
}

// A directional light lights its own group, so it stays in place with its direction unchanged.
// Spot and point lights go to the front, outside the transforms around them, and therefore get
// world coordinates.
SoNode* ZvConverter::convertLight(SoNode* node) {
    auto* light = static_cast<ZvLight*>(node);
    SoLight* out = nullptr;
    if (auto* directional = nodeAs<ZvDirectionalLight>(node)) {
        auto* d = new SoDirectionalLight;
        if (!directional->direction.isDefault()) d->direction = directional->direction.getValue();
        out = d;
    } else if (auto* spot = nodeAs<ZvSpotLight>(node)) {
        auto* s = new SoSpotLight;
        if (!spot->cutOffAngle.isDefault()) s->cutOffAngle = spot->cutOffAngle.getValue();
        if (!spot->beamWidth.isDefault())
            s->dropOffRate = dropOffRateOf(spot->beamWidth.getValue());
        SbVec3f location, direction;
        // Set even when the source field is at its default, since the matrix may still move it.
        matrix.multVecMatrix(spot->location.getValue(), location);
        matrix.multDirMatrix(spot->direction.getValue(), direction);
        // Scaling in the matrix can change the length of the direction.
        direction.normalize();
        s->location = location;
        s->direction = direction;
        out = s;
    } else {
        auto* point = static_cast<ZvPointLight*>(node);
        auto* p = new SoPointLight;
        SbVec3f location;
        matrix.multVecMatrix(point->location.getValue(), location);
        p->location = location;
        out = p;
    }
    if (!light->on.isDefault()) out->on = light->on.getValue();
    if (!light->intensity.isDefault()) out->intensity = light->intensity.getValue();
    if (!light->color.isDefault()) out->color = light->color.getValue();
    if (nodeAs<ZvDirectionalLight>(node)) return out;
    moveToFront(node, out, false);
    // Already placed in frontGroup; returning it would add it a second time at its old place.
    return nullptr;
}

SoNode* ZvConverter::convertFog(SoNode* node) {
    // One SoEnvironment is kept, for the first fog met, and just for this target; further fogs are
    // listed as unconverted.
    if (fogDone || targetFormat != OSTREL_TARGET) {
        addUnconverted(node);
        return nullptr;
    }
    fogDone = 1;
    auto* fog = static_cast<ZvFog*>(node);
    auto* out = new SoEnvironment;
    const SbString type = fog->fogType.getValue();
    int kind = SoEnvironment::NONE;
    // An unknown type leaves NONE, as does a range of 0, which means no fog in VRML97.
    if (type == "LINEAR") kind = SoEnvironment::HAZE;
    if (type == "EXPONENTIAL") kind = SoEnvironment::FOG;
    if (fog->visibilityRange.getValue() == 0.0f) kind = SoEnvironment::NONE;
    out->fogType = kind;
    out->fogColor = fog->color.getValue();
    // Subtracting the transformed origin removes the translation and leaves the scale; 0.57735026
    // is 1 / sqrt(3), the inverse length of (1, 1, 1). Under a uniform scale of 2 the difference
    // is (2, 2, 2), 3.464 long, which gives 2, so a range of 50 becomes 100.
    SbVec3f one, origin;
    matrix.multVecMatrix(SbVec3f(1, 1, 1), one);
    matrix.multVecMatrix(SbVec3f(0, 0, 0), origin);
    out->fogVisibility = (one - origin).length() * 0.57735026f * fog->visibilityRange.getValue();
    moveToFront(node, out, false);
    return nullptr;
}

SoNode* ZvConverter::convertViewpoint(SoNode* node) {
    auto* viewpoint = static_cast<ZvViewpoint*>(node);
    auto* camera = new SoPerspectiveCamera;
    camera->heightAngle = viewpoint->fieldOfView.getValue();
    SbVec3f position, look, worldLook;
    matrix.multVecMatrix(viewpoint->position.getValue(), position);
    camera->position = position;
    // Both cameras look along -z before rotation; that axis is turned by the viewpoint, carried to
    // world space, and the camera rotation is built from where it ends up.
    viewpoint->orientation.getValue().multVec(SbVec3f(0, 0, -1), look);
    matrix.multDirMatrix(look, worldLook);
    camera->orientation = SbRotation(SbVec3f(0, 0, -1), worldLook);
    // The last viewpoint converted comes first.
    moveToFront(node, camera, true);
    return nullptr;
}

SoNode* ZvConverter::convertMaterial(SoNode* node) {
    auto* material = static_cast<ZvMaterial*>(node);
    auto* out = new SoMaterial;
    if (!material->diffuseColor.isDefault()) out->diffuseColor = material->diffuseColor.getValue();
    if (!material->specularColor.isDefault())
        out->specularColor = material->specularColor.getValue();
    if (!material->emissiveColor.isDefault())
        out->emissiveColor = material->emissiveColor.getValue();
    if (!material->shininess.isDefault()) out->shininess = material->shininess.getValue();
    if (!material->transparency.isDefault()) out->transparency = material->transparency.getValue();
    // The old material wants an ambient colour where VRML97 has a factor on the diffuse colour:
    // 0.8 with intensity 0.5 gives 0.4.
    if (!material->ambientIntensity.isDefault())
        out->ambientColor =
            material->diffuseColor.getValue() * material->ambientIntensity.getValue();
    // Kept for packing the colours of later geometry, see makeVertexProperty.
    transparency = out->transparency[0];
    return out;
}

SoNode* ZvConverter::convertTexture(SoNode* node) {
    auto* texture = static_cast<ZvTexture*>(node);
    auto* out = new SoTexture2;
    auto* image = nodeAs<ZvImageTexture>(node);
    // Only the first url counts. With file:wood.rgb the name wood.rgb is written as a reference;
    // with another kind of url the pixels held by the texture, if any, are written into the
    // output.
    const char* first =
        image != nullptr && image->url.getNum() > 0 ? image->url[0].getString() : "";
    if (std::strncmp(first, "file:", 5) == 0) {
        out->filename = first + 5;
    } else if (texture->hasImage()) {
        out->image.setValue(texture->getSize(), texture->getNumComponents(),
                            texture->getImageBytes());
    }
    if (!texture->repeatS.getValue()) out->wrapS = SoTexture2::CLAMP;
    if (!texture->repeatT.getValue()) out->wrapT = SoTexture2::CLAMP;
    return out;
}

SoNode* ZvConverter::convertTextureTransform(SoNode* node) {
    auto* transform = static_cast<ZvTextureTransform*>(node);
    auto* out = new SoTexture2Transform;
    if (!transform->translation.isDefault()) out->translation = transform->translation.getValue();
    if (!transform->rotation.isDefault()) out->rotation = transform->rotation.getValue();
    if (!transform->scale.isDefault()) out->scaleFactor = transform->scale.getValue();
    if (!transform->center.isDefault()) out->center = transform->center.getValue();
    return out;
}

SoNode* ZvConverter::convertShape(SoNode* node) {
    auto* shape = static_cast<ZvShape*>(node);
    auto* appearance = nodeAs<ZvAppearance>(shape->appearance.getRealValue());
    auto* material =
        appearance != nullptr ? nodeAs<ZvMaterial>(appearance->material.getRealValue()) : nullptr;
    SoNode* geometry = shape->geometry.getRealValue();
    // A shape without a material is unlit in VRML97, and so are lines and points.
    const bool unlit = material == nullptr || nodeAs<ZvIndexedLineSet>(geometry) != nullptr ||
                       nodeAs<ZvPointSet>(geometry) != nullptr;
    const bool colors = hasGeometryColors(geometry);
    const bool vrml1 = targetFormat == VRML1_TARGET;

    auto* separator = new SoSeparator;
    SoMaterial* colorTarget = nullptr;
    if (unlit) {
        if (!vrml1) {
            if (lightModel == nullptr) {
                // One light model serves the unlit shapes of a run; the member keeps a reference
                // until reset.
                lightModel = new SoLightModel;
                lightModel->ref();
                lightModel->model = SoLightModel::BASE_COLOR;
            }
            separator->addChild(lightModel);
        }
        const bool lineOrPoint = nodeAs<ZvIndexedLineSet>(geometry) != nullptr ||
                                 nodeAs<ZvPointSet>(geometry) != nullptr;
        // White stands for a missing material; lines and points take their colour from
        // emissiveColor, since no light reaches them.
        SbColor c(1, 1, 1);
        if (material != nullptr)
            c = lineOrPoint ? material->emissiveColor.getValue()
                            : material->diffuseColor.getValue();
        if (vrml1 || !colors) {
            if (!vrml1) {
                auto* base = new SoBaseColor;
                base->rgb = c;
                separator->addChild(base);
            } else {
                // Leaving only emissive values takes the place of the base-colour light model,
                // which this target is not given. With geometry colours, unpackColors fills
                // emissiveColor later.
                colorTarget = new SoMaterial;
                colorTarget->ambientColor.setNum(0);
                colorTarget->diffuseColor.setNum(0);
                colorTarget->specularColor.setNum(0);
                if (!colors) colorTarget->emissiveColor = c;
                if (material != nullptr && !material->transparency.isDefault())
                    colorTarget->transparency = material->transparency.getValue();
                separator->addChild(colorTarget);
            }
        }
    }
    // Colours of a shape without a material pack with the transparency of
    // the last material converted (0 after a reset).
    if (material != nullptr) transparency = material->transparency.getValue();
    // transparency was set from the material just above because convertMaterial does not run again
    // for a material already in nodeMap, yet convertGeometry below packs colours with it.
    if (!unlit) {
        auto* converted = static_cast<SoMaterial*>(convertNode(material));
        if (vrml1 && colors) {
            // The converted material is shared through nodeMap; unpackColors will write this
            // geometry's colours into it, so this shape needs a copy.
            colorTarget = static_cast<SoMaterial*>(converted->copy());
            separator->addChild(colorTarget);
        } else {
            colorTarget = converted;
            separator->addChild(converted);
        }
    }
    if (appearance != nullptr) {
        if (SoNode* texture = convertNode(appearance->texture.getRealValue())) {
            separator->addChild(texture);
            if (SoNode* transform = convertNode(appearance->textureTransform.getRealValue()))
                separator->addChild(transform);
        }
    }
    if (SoNode* converted = convertGeometry(geometry, colorTarget, unlit))
        separator->addChild(converted);
    return separator;
}

// Reuses converted geometry, but unpacks its colours on each call for VRML 1.0: a shape with
// colours has a material of its own to fill, while the packed colours stay in colorMap.
SoNode* ZvConverter::convertGeometry(SoNode* node, SoMaterial* material, bool unlit) {
    if (node == nullptr) return nullptr;
    SoNode* converted = nullptr;
    auto found = nodeMap.find(node);
    if (found != nodeMap.end()) {
        converted = found->second;
    } else {
        converted = dispatchGeometry(node);
        if (converted != nullptr) remember(node, converted);
    }
    if (converted != nullptr && targetFormat == VRML1_TARGET && material != nullptr)
        unpackColors(node, material, unlit);
    return converted;
}

SoNode* ZvConverter::dispatchGeometry(SoNode* node) {
    if (auto* box = nodeAs<ZvBox>(node)) {
        // Both boxes default to 2 on a side, so just the other extents are set: size (2, 3, 2)
        // sets height alone.
        auto* cube = new SoCube;
        if (!box->size.isDefault()) {
            const SbVec3f size = box->size.getValue();
            if (size[0] != 2.0f) cube->width = size[0];
            if (size[1] != 2.0f) cube->height = size[1];
            if (size[2] != 2.0f) cube->depth = size[2];
        }
        return cube;
    }
    if (auto* cone = nodeAs<ZvCone>(node)) {
        auto* out = new SoCone;
        if (!cone->bottomRadius.isDefault()) out->bottomRadius = cone->bottomRadius.getValue();
        if (!cone->height.isDefault()) out->height = cone->height.getValue();
        // parts is set only if something is missing; with neither side nor bottom it becomes 0.
        if (!(cone->side.getValue() && cone->bottom.getValue()))
            out->parts = (cone->side.getValue() ? SoCone::SIDES : 0) |
                         (cone->bottom.getValue() ? SoCone::BOTTOM : 0);
        return out;
    }
    if (auto* cylinder = nodeAs<ZvCylinder>(node)) {
        auto* out = new SoCylinder;
        if (!cylinder->radius.isDefault()) out->radius = cylinder->radius.getValue();
        if (!cylinder->height.isDefault()) out->height = cylinder->height.getValue();
        if (!(cylinder->side.getValue() && cylinder->top.getValue() && cylinder->bottom.getValue()))
            out->parts = (cylinder->side.getValue() ? SoCylinder::SIDES : 0) |
                         (cylinder->top.getValue() ? SoCylinder::TOP : 0) |
                         (cylinder->bottom.getValue() ? SoCylinder::BOTTOM : 0);
        return out;
    }
    if (nodeAs<ZvElevationGrid>(node)) return convertElevationGrid(node);
    if (nodeAs<ZvExtrusion>(node)) return convertExtrusion(node);
    if (nodeAs<ZvIndexedFaceSet>(node)) return convertFaceSet(node);
    if (nodeAs<ZvIndexedLineSet>(node)) return convertLineSet(node);
    if (nodeAs<ZvPointSet>(node)) return convertPointSet(node);
    if (auto* sphere = nodeAs<ZvSphere>(node)) {
        auto* out = new SoSphere;
        if (!sphere->radius.isDefault()) out->radius = sphere->radius.getValue();
        return out;
    }
    return dispatchNode(node);  // Text and anything else: listed as unconverted
}

namespace {

void setHints(SoShapeHints* hints, SbBool ccw, SbBool solid, const SoSFFloat& creaseAngle,
              SbBool convex) {
    // The ordering is stated in both cases. Convex faces are the default of SoShapeHints, so only
    // the other case is set; SOLID together with a known ordering allows back faces to be culled.
    hints->vertexOrdering = ccw ? SoShapeHints::COUNTERCLOCKWISE : SoShapeHints::CLOCKWISE;
    if (!convex) hints->faceType = SoShapeHints::UNKNOWN_FACE_TYPE;
    if (solid) hints->shapeType = SoShapeHints::SOLID;
    if (!creaseAngle.isDefault()) hints->creaseAngle = creaseAngle.getValue();
}

int faceBinding(bool indexed) {
    // Without an index list the values go to the faces in order: face 0 takes value 0, face 1
    // value 1.
    return indexed ? SoVertexProperty::PER_FACE_INDEXED : SoVertexProperty::PER_FACE;
}

}  // namespace

// Collects coordinates, colours, normals and texture coordinates into one unreferenced node, which
// attachVertexProperty takes over. An elevation grid has no coordinate node; convertElevationGrid
// fills in the vertices.
SoVertexProperty* ZvConverter::makeVertexProperty(SoNode* geometry) {
    auto* property = new SoVertexProperty;
    SoNode* coord = nullptr;
    SoNode* color = nullptr;
    SoNode* normal = nullptr;
    SoNode* texCoord = nullptr;
    if (auto* shape = nodeAs<ZvVertexShape>(geometry)) {
        coord = shape->coord.getRealValue();
        color = shape->color.getRealValue();
    }
    if (auto* faces = nodeAs<ZvIndexedFaceSet>(geometry)) {
        normal = faces->normal.getRealValue();
        texCoord = faces->texCoord.getRealValue();
    }
    if (auto* grid = nodeAs<ZvElevationGrid>(geometry)) {
        color = grid->color.getRealValue();
        normal = grid->normal.getRealValue();
        texCoord = grid->texCoord.getRealValue();
    }
    if (auto* points = nodeAs<ZvCoordinate>(coord); points != nullptr && !points->point.isDefault())
        property->vertex.setValues(0, points->point.getNum(), points->point.getValues(0));
    if (auto* vectors = nodeAs<ZvNormal>(normal);
        vectors != nullptr && !vectors->vector.isDefault())
        property->normal.setValues(0, vectors->vector.getNum(), vectors->vector.getValues(0));
    if (auto* coords = nodeAs<ZvTextureCoordinate>(texCoord);
        coords != nullptr && !coords->point.isDefault())
        property->texCoord.setValues(0, coords->point.getNum(), coords->point.getValues(0));
    if (auto* colors = nodeAs<ZvColor>(color)) {
        const int count = colors->color.getNum();
        // One transparency applies to all colours of the geometry, so convertShape must have set
        // it before this runs.
        std::vector<uint32_t> packed(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            packed[static_cast<size_t>(i)] = colors->color[i].getPackedValue(transparency);
        property->orderedRGBA.setValues(0, count, packed.data());
    }

    if (auto* indexed = nodeAs<ZvIndexedShape>(geometry)) {
        // Per-vertex colours are looked up by index; per-face colours need colorIndex for that and
        // are otherwise taken in order.
        if (color != nullptr)
            property->materialBinding = indexed->colorPerVertex.getValue()
                                            ? SoVertexProperty::PER_VERTEX_INDEXED
                                            : faceBinding(indexed->colorIndex.getNum() > 0);
    } else if (nodeAs<ZvPointSet>(geometry) != nullptr && color != nullptr) {
        property->materialBinding = SoVertexProperty::PER_VERTEX;
    }
    if (auto* faces = nodeAs<ZvIndexedFaceSet>(geometry);
        faces != nullptr && normal != nullptr && !faces->normalPerVertex.getValue())
        property->normalBinding = faceBinding(faces->normalIndex.getNum() > 0);
    if (auto* grid = nodeAs<ZvElevationGrid>(geometry)) {
        // A grid has no index lists, so its values run in vertex or quad order, row by row.
        if (color != nullptr)
            property->materialBinding = grid->colorPerVertex.getValue()
                                            ? SoVertexProperty::PER_VERTEX
                                            : SoVertexProperty::PER_FACE;
        if (normal != nullptr)
            property->normalBinding = grid->normalPerVertex.getValue()
                                          ? SoVertexProperty::PER_VERTEX
                                          : SoVertexProperty::PER_FACE;
    }
    return property;
}

// For targets other than VRML 1.0 the property goes into the shape, into may be null and the
// caller adds the shape itself. For VRML 1.0 the property is split into separate nodes and the
// shape is added here, so a caller must not add it again.
void ZvConverter::attachVertexProperty(SoGroup* into, SoVertexShape* shape,
                                       SoVertexProperty* property, SoNode* geometry) {
    property->ref();
    if (targetFormat != VRML1_TARGET) {
        shape->vertexProperty.setValue(property);
        property->unref();
        return;
    }
    auto* coordinates = new SoCoordinate3;
    coordinates->point.setValues(0, property->vertex.getNum(), property->vertex.getValues(0));
    coordinates->point.setNum(property->vertex.getNum());
    into->addChild(coordinates);
    if (property->texCoord.getNum() > 0) {
        auto* texCoords = new SoTextureCoordinate2;
        texCoords->point.setValues(0, property->texCoord.getNum(), property->texCoord.getValues(0));
        into->addChild(texCoords);
    }
    // An absent binding node means the default, so PER_VERTEX_INDEXED here and OVERALL below are
    // not written.
    if (property->normalBinding.getValue() != SoVertexProperty::PER_VERTEX_INDEXED) {
        auto* binding = new SoNormalBinding;
        binding->value = property->normalBinding.getValue();
        into->addChild(binding);
    }
    if (property->materialBinding.getValue() != SoVertexProperty::OVERALL) {
        auto* binding = new SoMaterialBinding;
        binding->value = property->materialBinding.getValue();
        into->addChild(binding);
    }
    if (property->normal.getNum() > 0) {
        auto* normals = new SoNormal;
        normals->vector.setValues(0, property->normal.getNum(), property->normal.getValues(0));
        into->addChild(normals);
    }
    // Colours do not become a node of the output; they wait in colorMap for unpackColors, which
    // puts them into the material of each shape using this geometry.
    if (property->orderedRGBA.getNum() > 0 && colorMap.find(geometry) == colorMap.end()) {
        auto* packed = new SoPackedColor;
        packed->ref();
        packed->orderedRGBA.setValues(0, property->orderedRGBA.getNum(),
                                      property->orderedRGBA.getValues(0));
        colorMap[geometry] = packed;
    }
    into->addChild(shape);
    property->unref();
}

// Writes the packed colours into emissiveColor for an unlit shape and diffuseColor for a lit one.
// Without colours the material keeps its values.
void ZvConverter::unpackColors(SoNode* geometry, SoMaterial* material, bool unlit) {
    auto found = colorMap.find(geometry);
    if (found == colorMap.end()) return;
    const SoMFOrderedRGBA& packed = found->second->orderedRGBA;
    const int count = packed.getNum();
    SoMFColor& target = unlit ? material->emissiveColor : material->diffuseColor;
    target.setNum(count);
    material->transparency.setNum(count);
    bool sameAlpha = true;
    for (int i = 0; i < count; ++i) {
        SbColor c;
        float alpha = 0.0f;
        c.setPackedValue(packed[i], alpha);
        target.set1Value(i, c);
        material->transparency.set1Value(i, alpha);
        // Compared with the first value: 0.5, 0.5, 0.5 shrinks to a single transparency, while 0,
        // 0.5 keeps one for each colour.
        if (alpha != material->transparency[0]) sameAlpha = false;
    }
    if (sameAlpha && count > 0) material->transparency.setNum(1);
}

SoNode* ZvConverter::convertFaceSet(SoNode* node) {
    auto* faces = static_cast<ZvIndexedFaceSet*>(node);
    auto* separator = new SoSeparator;
    auto* hints = new SoShapeHints;
    setHints(hints, faces->ccw.getValue(), faces->solid.getValue(), faces->creaseAngle,
             faces->convex.getValue());
    separator->addChild(hints);
    auto* out = new SoIndexedFaceSet;
    copyIndices(out->coordIndex, faces->coordIndex);
    // An empty list is not copied, since it would wipe the default that makes the coordinate
    // indices serve instead.
    if (faces->colorIndex.getNum() > 0) copyIndices(out->materialIndex, faces->colorIndex);
    if (faces->normalIndex.getNum() > 0) copyIndices(out->normalIndex, faces->normalIndex);
    if (faces->texCoordIndex.getNum() > 0)
        copyIndices(out->textureCoordIndex, faces->texCoordIndex);
    attachVertexProperty(separator, out, makeVertexProperty(node), node);
    if (targetFormat != VRML1_TARGET) separator->addChild(out);
    return separator;
}

SoNode* ZvConverter::convertLineSet(SoNode* node) {
    auto* lines = static_cast<ZvIndexedLineSet*>(node);
    auto* out = new SoIndexedLineSet;
    copyIndices(out->coordIndex, lines->coordIndex);
    if (lines->colorIndex.getNum() > 0) copyIndices(out->materialIndex, lines->colorIndex);
    // Here the shape carries its property, so no separator is needed; VRML 1.0 needs one to
    // enclose the separate property nodes.
    if (targetFormat != VRML1_TARGET) {
        attachVertexProperty(nullptr, out, makeVertexProperty(node), node);
        return out;
    }
    auto* separator = new SoSeparator;
    attachVertexProperty(separator, out, makeVertexProperty(node), node);
    return separator;
}

SoNode* ZvConverter::convertPointSet(SoNode* node) {
    auto* out = new SoPointSet;
    if (targetFormat != VRML1_TARGET) {
        attachVertexProperty(nullptr, out, makeVertexProperty(node), node);
        return out;
    }
    auto* separator = new SoSeparator;
    attachVertexProperty(separator, out, makeVertexProperty(node), node);
    return separator;
}

SoNode* ZvConverter::convertElevationGrid(SoNode* node) {
    auto* grid = static_cast<ZvElevationGrid*>(node);
    // 64 bits keep the product exact: 70000 by 70000 is 4.9 billion, beyond an int. Passing the
    // height test then proves that the count fits an int.
    const int64_t columns = grid->xDimension.getValue();
    const int64_t rows = grid->zDimension.getValue();
    // A grid without the heights of all its vertices cannot be written as a
    // mesh; it is listed rather than read past its heights.
    if (columns < 2 || rows < 2 || grid->height.getNum() < columns * rows) {
        addUnconverted(node);
        return nullptr;
    }
    auto* separator = new SoSeparator;
    auto* hints = new SoShapeHints;
    setHints(hints, grid->ccw.getValue(), grid->solid.getValue(), grid->creaseAngle, TRUE);
    separator->addChild(hints);

    SoVertexProperty* property = makeVertexProperty(node);
    const int vertexCount = static_cast<int>(columns * rows);
    std::vector<SbVec3f> vertices(static_cast<size_t>(vertexCount));
    const float* heights = grid->height.getValues(0);
    // Row by row, x along columns and z along rows: with 3 columns, vertex 4 is row 1, column 1,
    // at one spacing in each direction.
    for (int64_t i = 0; i < rows; ++i)
        for (int64_t j = 0; j < columns; ++j)
            vertices[static_cast<size_t>(i * columns + j)] =
                SbVec3f(grid->xSpacing.getValue() * static_cast<float>(j), heights[i * columns + j],
                        grid->zSpacing.getValue() * static_cast<float>(i));
    property->vertex.setValues(0, vertexCount, vertices.data());

    if (targetFormat != VRML1_TARGET) {
        auto* mesh = new SoQuadMesh;
        // A row holds one vertex for each column, so xDimension is the vertices per row.
        mesh->verticesPerRow = static_cast<int32_t>(columns);
        mesh->verticesPerColumn = static_cast<int32_t>(rows);
        attachVertexProperty(separator, mesh, property, node);
        separator->addChild(mesh);
        return separator;
    }

    // VRML 1.0 has no quad mesh with a vertex property: two triangles a quad.
    auto* faces = new SoIndexedFaceSet;
    std::vector<int32_t> coordIndex;
    std::vector<int32_t> faceIndex;
    const int32_t r = static_cast<int32_t>(columns);
    for (int32_t i = 0; i < rows - 1; ++i) {
        for (int32_t k = 0; k < r - 1; ++k) {
            const int32_t v = i * r + k;
            // Counterclockwise seen from above, the sense ccw refers to. With 3 columns, quad 0
            // has v = 0 and gives triangles 0, 3, 1 and 1, 3, 4.
            coordIndex.insert(coordIndex.end(), {v, v + r, v + 1, -1, v + 1, v + r, v + r + 1, -1});
            // Quads are numbered one fewer to a row than vertices: with 3 columns, row 1, k 1 is
            // quad 3, while its first vertex is 4. It is entered twice, once for each triangle.
            const int32_t quad = i * (r - 1) + k;
            faceIndex.insert(faceIndex.end(), {quad, quad});
        }
    }
    faces->coordIndex.setValues(0, static_cast<int>(coordIndex.size()), coordIndex.data());
    // Per-face values belong to quads, so both triangles of a quad take its
    // value; per-vertex ones follow the coordinate indices.
    if (property->materialBinding.getValue() == SoVertexProperty::PER_VERTEX) {
        // materialIndex stays at its default, so colours use coordIndex, which visits the vertices
        // more than once; a plain PER_VERTEX would take the next colour at each corner instead.
        property->materialBinding = SoVertexProperty::PER_VERTEX_INDEXED;
    } else if (property->materialBinding.getValue() == SoVertexProperty::PER_FACE) {
        property->materialBinding = SoVertexProperty::PER_FACE_INDEXED;
        faces->materialIndex.setValues(0, static_cast<int>(faceIndex.size()), faceIndex.data());
    }
    if (property->normalBinding.getValue() == SoVertexProperty::PER_VERTEX) {
        property->normalBinding = SoVertexProperty::PER_VERTEX_INDEXED;
    } else if (property->normalBinding.getValue() == SoVertexProperty::PER_FACE) {
        property->normalBinding = SoVertexProperty::PER_FACE_INDEXED;
        faces->normalIndex.setValues(0, static_cast<int>(faceIndex.size()), faceIndex.data());
    }
    attachVertexProperty(separator, faces, property, node);
    return separator;
}

SoNode* ZvConverter::convertExtrusion(SoNode* node) {
    auto* extrusion = static_cast<ZvExtrusion*>(node);
    auto* separator = new SoSeparator;
    // Side and caps are face sets supplied by the extrusion, converted and remembered like other
    // geometry. No material is passed, as an extrusion has no colours to unpack; a missing part is
    // skipped.
    if (SoNode* side = convertGeometry(extrusion->getSideFaceSet(), nullptr, false))
        separator->addChild(side);
    if (SoNode* caps = convertGeometry(extrusion->getCapsFaceSet(), nullptr, false))
        separator->addChild(caps);
    return separator;
}
