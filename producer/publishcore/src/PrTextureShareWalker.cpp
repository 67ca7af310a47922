/*
 * Lets Shapes with equal textures use one texture node and drops texture data that has no effect.
 * The scene is treated first, then the PROTO definitions reached from the file's top dictionary.
 * Each body gets its own walker and its own list of kept textures, so none is shared across a
 * PROTO boundary. Within one list the first of several equal textures stays and later ones are
 * swapped for it. Nodes and index fields are checked for routes before they are swapped or
 * dropped, because events could change or read them at run time.
 */
#include "PrSearch.h"

#include <publishcore/PrTextureShareWalker.h>

#include <scenecore/SoFieldList.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvImageTexture.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvMovieTexture.h>
#include <scenecore/ZvPixelTexture.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvShape.h>

#include <algorithm>
#include <vector>

namespace {

// One list serves both calls, since only the returned counts matter.
bool prFieldRouted(const SoField& field) {
    SoFieldList ends;
    return ZvRoute::getIncoming(&field, ends) > 0 || ZvRoute::getOutgoing(&field, ends) > 0;
}

bool prNodeRouted(const ZvNode* node) {
    SoFieldList pairs;
    return ZvRoute::getIncoming(node, pairs) > 0 || ZvRoute::getOutgoing(node, pairs) > 0;
}

// Equal means the same type and the same field values. The type test comes first because the casts
// of b rely on the tests made on a. Image and movie textures are compared by their URL lists, not
// by the files behind them.
bool prSameTexture(ZvNode* a, ZvNode* b) {
    if (a->getTypeId() != b->getTypeId() || !a->isOfType(ZvTexture::getClassTypeId())) return false;
    auto* ta = static_cast<ZvTexture*>(a);
    auto* tb = static_cast<ZvTexture*>(b);
    if (!ta->repeatS.isSame(tb->repeatS) || !ta->repeatT.isSame(tb->repeatT)) return false;
    if (a->isOfType(ZvPixelTexture::getClassTypeId()))
        return static_cast<ZvPixelTexture*>(a)->image.isSame(
            static_cast<ZvPixelTexture*>(b)->image);
    if (a->isOfType(ZvImageTexture::getClassTypeId()))
        return static_cast<ZvImageTexture*>(a)->url.isSame(static_cast<ZvImageTexture*>(b)->url);
    if (a->isOfType(ZvMovieTexture::getClassTypeId())) {
        auto* ma = static_cast<ZvMovieTexture*>(a);
        auto* mb = static_cast<ZvMovieTexture*>(b);
        return ma->url.isSame(mb->url) && ma->speed.isSame(mb->speed) &&
               ma->loop.isSame(mb->loop) && ma->startTime.isSame(mb->startTime) &&
               ma->stopTime.isSame(mb->stopTime);
    }
    return false;
}

// Index data equal to the coordinate indices says nothing the reader would
// not assume.
void prDropEqualTexCoordIndex(ZvIndexedFaceSet* faces) {
    // A route could change either list later, and the two would then no longer agree.
    if (prFieldRouted(faces->texCoordIndex) || prFieldRouted(faces->coordIndex)) return;
    if (faces->texCoordIndex.getNum() == 0 || !faces->texCoordIndex.isSame(faces->coordIndex))
        return;
    faces->emptyField(&faces->texCoordIndex);
}

// Texture data no texture uses.
void prDropUnusedTextureData(ZvAppearance* appearance, ZvIndexedFaceSet* faces) {
    if (appearance) {
        ZvNode* transform = static_cast<ZvNode*>(appearance->textureTransform.getValue());
        if (transform && !prNodeRouted(transform)) {
            appearance->textureTransform.setValue(nullptr);
            // Null is the field's default, and setValue counts as an explicit value, so the flag
            // is set again.
            appearance->textureTransform.setDefault(TRUE);
        }
    }
    if (faces == nullptr) return;
    ZvNode* coordinates = static_cast<ZvNode*>(faces->texCoord.getValue());
    if (coordinates && !prNodeRouted(coordinates)) {
        faces->texCoord.setValue(nullptr);
        faces->texCoord.setDefault(TRUE);
    }
    if (faces->texCoordIndex.getNum() > 0 && !prFieldRouted(faces->texCoordIndex))
        faces->emptyField(&faces->texCoordIndex);
}

void prOptimizeShape(ZvShape* shape, std::vector<ZvNode*>& kept) {
    auto* geometry = static_cast<ZvNode*>(shape->geometry.getValue());
    if (geometry == nullptr) return;
    SoNode* appearanceNode = shape->appearance.getValue();
    ZvAppearance* appearance =
        appearanceNode && appearanceNode->isOfType(ZvAppearance::getClassTypeId())
            ? static_cast<ZvAppearance*>(appearanceNode)
            : nullptr;
    ZvIndexedFaceSet* faces = geometry->isOfType(ZvIndexedFaceSet::getClassTypeId())
                                  ? static_cast<ZvIndexedFaceSet*>(geometry)
                                  : nullptr;
    auto* texture = appearance ? static_cast<ZvNode*>(appearance->texture.getValue()) : nullptr;
    // This also covers a Shape without an Appearance; then only the geometry's data can go.
    if (texture == nullptr) {
        prDropUnusedTextureData(appearance, faces);
        return;
    }
    if (faces) prDropEqualTexCoordIndex(faces);
    // prFindAll lists a shared node once for each use, so a texture may turn up that is already in
    // the list.
    if (prNodeRouted(texture) || std::find(kept.begin(), kept.end(), texture) != kept.end()) return;
    for (ZvNode* candidate : kept) {
        if (prSameTexture(candidate, texture)) {
            // Given textures A, B, C with B equal to A, B's appearance is pointed to A and the
            // list ends as A, C. Kept textures are not swapped out themselves, so the graph goes
            // on holding these plain pointers.
            appearance->texture.setValue(candidate);
            return;
        }
    }
    kept.push_back(texture);
}

}  // namespace

void PrTextureShareWalker::optimize(ZvNode* group, ZvFileContext* context) {
    if (group) optimizeRoots({group});
    if (context)
        if (ZvProtoDict* dictionary = context->getTopDictionary()) visitProtoDict(dictionary);
    // Forgets the visited definitions, so that the same walker can run on another scene.
    clearVisited();
}

void PrTextureShareWalker::visitProto(ZvProtoDef* definition) {
    if (isVisited(definition)) return;
    PrTextureShareWalker bodyWalker;
    const SoNodeList& body = definition->getBodyNodes();
    std::vector<ZvNode*> roots;
    for (int i = 0; i < body.getLength(); ++i)
        if (body[i] && body[i]->isOfType(ZvNode::getClassTypeId()))
            roots.push_back(static_cast<ZvNode*>(body[i]));
    // All roots of a body go in one call, so equal textures under different roots are still
    // shared.
    bodyWalker.optimizeRoots(roots);
    PrGraphWalker::visitProto(definition);
}

void PrTextureShareWalker::optimizeRoots(const std::vector<ZvNode*>& roots) {
    std::vector<ZvNode*> kept;
    for (ZvNode* root : roots) {
        // The graph holds the Shapes while their textures change.
        for (SoNode* shape : prFindAll(root, ZvShape::getClassTypeId()))
            prOptimizeShape(static_cast<ZvShape*>(shape), kept);
    }
}
