/*
 * Does the work vertex shapes share: drawing through a cache of data sources, sending polygons,
 * segments or strips to callbacks and picks, and making and keeping default normals.
 * renderVertexShape and generatePrimitives are the main entries; both have checkData vet the data
 * before the concrete shape's drawCase or generateFrom indexes into it. vpCache, normalCache,
 * drawSetUp and lastWarning live on between traversals, and notify resets them after a change.
 * Throughout, a position counts index list entries including end markers, while a vertex number
 * leaves the markers out.
 */
#include <algorithm>

#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoComplexityTypeElement.h>
#include <scenecore/SoCoordinateElement.h>
#include <scenecore/SoCreaseAngleElement.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoError.h>
#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLCoordinateElement.h>
#include <scenecore/SoGLLazyElement.h>
#include <scenecore/SoGLNormalElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureCoordinateElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoLineDetail.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoNormalBindingElement.h>
#include <scenecore/SoNormalBundle.h>
#include <scenecore/SoNormalCache.h>
#include <scenecore/SoNormalElement.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureCoordinateBindingElement.h>
#include <scenecore/SoTextureCoordinateBundle.h>
#include <scenecore/SoTextureCoordinateElement.h>
#include <scenecore/SoVertexProperty.h>
#include <scenecore/SoVertexShape.h>

SO_NODE_ABSTRACT_SOURCE(SoVertexShape, SoShape)

namespace {
// The fold expression makes one enableElement call per listed element type, from left to right.
template <class Action, class... Elements>
void enableAll() {
    (Action::enableElement(Elements::getClassTypeId(), Elements::getClassStackIndex()), ...);
}
}  // namespace

void SoVertexShape::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(SoVertexShape, SoShape, "VertexShape");
    // What vertex shapes read, so that they work before the nodes that set it exist.
    enableAll<SoGLRenderAction, SoGLCoordinateElement, SoGLNormalElement, SoNormalBindingElement,
              SoGLTextureCoordinateElement, SoTextureCoordinateBindingElement, SoCreaseAngleElement,
              SoOverrideElement>();
    enableAll<SoCallbackAction, SoCoordinateElement, SoNormalElement, SoNormalBindingElement,
              SoTextureCoordinateBindingElement, SoCreaseAngleElement, SoLazyElement,
              SoOverrideElement>();
    enableAll<SoPickAction, SoCoordinateElement, SoNormalElement, SoNormalBindingElement,
              SoTextureCoordinateBindingElement, SoCreaseAngleElement, SoLazyElement,
              SoOverrideElement>();
    enableAll<SoGetBoundingBoxAction, SoCoordinateElement>();
}

SoVertexShape::SoVertexShape() {
    SO_NODE_CONSTRUCTOR(SoVertexShape);
    SO_NODE_ADD_FIELD(vertexProperty, (nullptr));
}

SoVertexShape::~SoVertexShape() {
    // Gives back the reference taken in setNormalCache.
    if (normalCache != nullptr) normalCache->unref();
}

void SoVertexShape::notify(SoNotList* list) {
    // The resets come before the notification travels on, so that whoever answers it by using this
    // shape starts afresh. If drawSetUp stayed set, the next draw could skip countForDraw and
    // checkData on changed data.
    if (normalCache != nullptr) {
        normalCache->unref();
        normalCache = nullptr;
    }
    vpCache.invalidate();
    drawSetUp = FALSE;
    // A change may mend or break the data: the next check speaks again.
    lastWarning.clear();
    SoNode::notify(list);
}

SoVertexProperty* SoVertexShape::getVertexProperty() const {
    SoNode* node = vertexProperty.getValue();
    // Another kind of node in the field counts as no vertex property, so callers need no more than
    // a null check.
    if (node == nullptr || !node->isOfType(SoVertexProperty::getClassTypeId())) return nullptr;
    return static_cast<SoVertexProperty*>(node);
}

const SbVec3f& SoVertexShape::Coords::operator[](int i) const {
    // The index is not checked here; both routes to the normal generation run checkData first.
    return vp != nullptr ? vp[i] : elt->get3(i);
}

SoVertexShape::Coords SoVertexShape::getCoords(SoState* state) const {
    Coords coords;
    SoVertexProperty* vp = getVertexProperty();
    // A vertex property without vertices falls back on the state, the same choice fillCoordinates
    // makes for drawing.
    if (vp != nullptr && vp->vertex.getNum() > 0) {
        coords.vp = vp->vertex.getValues(0);
        coords.num = vp->vertex.getNum();
    } else {
        coords.elt = SoCoordinateElement::getInstance(state);
        coords.num = coords.elt->getNum();
    }
    return coords;
}

std::vector<SbVec3f> SoVertexShape::pieceNormals(SoNormalBundle* bundle, const Coords& coords,
                                                 const std::vector<int32_t>& counts,
                                                 const int32_t* indices, int first, SbBool strips) {
    auto coord = [&](int v) -> const SbVec3f& { return coords[indices ? indices[v] : v]; };
    // Indexed pieces are followed by an end marker that has to be stepped over; plain pieces
    // follow one another directly, starting at first.
    int gap = indices != nullptr ? 1 : 0;
    int v = indices != nullptr ? 0 : first;
    // Polygons whole; strips triangle by triangle, every other one turned
    // round to keep the strip's facing.
    for (int32_t n : counts) {
        if (!strips && n >= 3) {
            bundle->beginPolygon();
            for (int k = v; k < v + n; ++k) bundle->polygonVertex(coord(k));
            bundle->endPolygon();
        }
        // Five vertices send (0, 1, 2), (2, 1, 3) and (2, 3, 4). The vertex completing a triangle
        // stays third in both orders, which the copying below relies on.
        for (int t = 0; strips && t + 2 < n; ++t) {
            if (t & 1)
                bundle->triangle(coord(v + t + 1), coord(v + t), coord(v + t + 2));
            else
                bundle->triangle(coord(v + t), coord(v + t + 1), coord(v + t + 2));
        }
        v += n + gap;
    }
    bundle->generate(0, FALSE);
    std::vector<SbVec3f> corners = takeGeneratedNormals(bundle);
    const SbVec3f standIn(0, 0, 1);
    std::vector<SbVec3f> normals(indices != nullptr ? 0 : size_t(first), standIn);
    size_t corner = 0;
    for (int32_t n : counts) {
        size_t used = n < 3 ? 0 : strips ? 3 * size_t(n - 2) : size_t(n);
        if (used == 0 || corner + used > corners.size()) {
            normals.insert(normals.end(), size_t(std::max(n, 0)), standIn);
            continue;
        }
        auto at = corners.begin() + ptrdiff_t(corner);
        // A strip's vertex after the third takes the last corner of the triangle it completes.
        normals.insert(normals.end(), at, at + ptrdiff_t(strips ? 3 : used));
        // A strip of five has 9 corners: 0, 1 and 2 are copied above, then 5 and 8 here, which
        // makes five normals.
        for (int t = 1; strips && t < n - 2; ++t) normals.push_back(at[3 * t + 2]);
        corner += used;
    }
    return normals;
}

// Shapes that make normals override this and store them with keepGeneratedNormals. On FALSE from
// figureNormals, generatePrimitives sends nothing.
SbBool SoVertexShape::generateDefaultNormals(SoState*, SoNormalBundle*) { return FALSE; }

void SoVertexShape::setNormalCache(SoState* state, int num, SbVec3f* normals) {
    if (normalCache != nullptr) normalCache->unref(state);
    // Made one level deeper, so that elements set beside the shape count as
    // what the normals depend on, not as part of the cache.
    state->push();
    normalCache = new SoNormalCache(state);
    state->pop();
    normalCache->ref();
    normalCache->set(num, normals);
    // The normals were computed from these, so they are recorded for isValid to compare later. An
    // element missing from the state is passed over.
    for (int stack :
         {SoCoordinateElement::getClassStackIndex(), SoCreaseAngleElement::getClassStackIndex(),
          SoShapeHintsElement::getClassStackIndex()})
        if (const SoElement* elt = state->getConstElement(stack)) normalCache->addElement(elt);
}

void SoVertexShape::keepGeneratedNormals(SoState* state, SoNormalBundle* bundle,
                                         const std::vector<SbVec3f>& normals) {
    // One array serves the cache, for later traversals, and the bundle, for this one. It is not
    // freed here, since both still refer to it. One element is allocated even for an empty list.
    auto* owned = new SbVec3f[std::max<size_t>(normals.size(), 1)];
    std::copy(normals.begin(), normals.end(), owned);
    int num = static_cast<int>(normals.size());
    setNormalCache(state, num, owned);
    bundle->set(num, owned);
}

std::vector<SbVec3f> SoVertexShape::takeGeneratedNormals(SoNormalBundle* bundle) {
    SbVec3f* generated = bundle->getGeneratedNormals();
    std::vector<SbVec3f> normals(generated, generated + bundle->getNumGeneratedNormals());
    // The generator's output is its caller's to free.
    delete[] generated;
    return normals;
}

SoNormalCache* SoVertexShape::getValidNormalCache(SoState* state) const {
    // A cache that exists but no longer matches the state counts as none.
    return normalCache != nullptr && normalCache->isValid(state) ? normalCache : nullptr;
}

SbBool SoVertexShape::shouldGLRender(SoGLRenderAction* action) {
    SoState* state = action->getState();
    if (SoDrawStyleElement::get(state) == SoDrawStyleElement::INVISIBLE) return FALSE;
    // After a change the colour flags are not known yet: a transparent
    // vertex property must be put off on its first draw too.
    if (vpCache.getNeedFromState() == SoVertexPropertyCache::INVALID)
        vpCache.fillInCache(getVertexProperty(), state);
    // Three cases: with state colours the action works out the transparency itself, transparent
    // vertex property colours report it with TRUE, and opaque ones turn blending off. A TRUE
    // answer from handleTransparency means the shape is not drawn now.
    if (!vpCache.colorIsInVtxProp()) {
        if (action->handleTransparency(FALSE)) return FALSE;
    } else if (vpCache.transpIsInVtxProp()) {
        if (action->handleTransparency(TRUE)) return FALSE;
    } else {
        SoLazyElement::setBlending(state, FALSE);
    }
    if (SoComplexityTypeElement::get(state) == SoComplexityTypeElement::BOUNDING_BOX) {
        // The box takes the shape's place, hence FALSE although something was drawn.
        GLRenderBoundingBox(action);
        return FALSE;
    }
    return TRUE;
}

int SoVertexShape::bindIndex(int binding, const int32_t* list, int part, int face, int vertex,
                             int position) {
    // Position and vertex number differ once markers come in: in 0 1 2 -1 2 1 3 -1 the second face
    // starts at position 4 but at vertex 3. Without a list an indexed binding acts like its plain
    // form. Bindings not named here use value 0. Callers pass normal bindings through here too.
    switch (binding) {
        case SoMaterialBindingElement::PER_PART: return part;
        case SoMaterialBindingElement::PER_PART_INDEXED: return list ? list[part] : part;
        case SoMaterialBindingElement::PER_FACE: return face;
        case SoMaterialBindingElement::PER_FACE_INDEXED: return list ? list[face] : face;
        case SoMaterialBindingElement::PER_VERTEX: return vertex;
        case SoMaterialBindingElement::PER_VERTEX_INDEXED: return list ? list[position] : vertex;
        default: return 0;
    }
}

void SoVertexShape::setVertexTexCoords(SoPrimitiveVertex& pv,
                                       const SoTextureCoordinateBundle& bundle, SbBool picking,
                                       int index) {
    // For a function during a pick, the zeros from prepareVertices stay, and
    // pickTexCoordsFromFunction evaluates it later at the hit point. Otherwise the function reads
    // point and normal from the vertex, so both must be set before this call.
    if (!bundle.isFunction())
        pv.setTextureCoords(bundle.get(index));
    else if (!picking)
        pv.setTextureCoords(bundle.get(pv.getPoint(), pv.getNormal()));
}

SbBool SoVertexShape::pickTexCoordsFromFunction(SoAction* action, SoPickedPoint* pp) {
    SoTextureCoordinateBundle bundle(action, FALSE, TRUE);
    // The result also tells polygonDetail whether there are texture coordinate indices to record.
    if (!bundle.isFunction()) return FALSE;
    pp->setObjectTextureCoords(bundle.get(pp->getObjectPoint(), pp->getObjectNormal()));
    return TRUE;
}

// ---- checks ---------------------------------------------------------------------------

void SoVertexShape::postCheckWarning(const std::string& text) {
    // Data that fails the check is checked again on the next draw, so comparing with the last text
    // keeps one fault from flooding the output. Two texts taking turns would both still be posted.
    if (text == lastWarning) return;
    lastWarning = text;
    std::string source = std::string("So") + getTypeId().getName().getString() + "::checkIndices";
    // The text goes in as an argument, so a percent sign in it is not taken for a format.
    SoDebugError::postWarning(source.c_str(), "%s", text.c_str());
}

std::string SoVertexShape::outOfRangeText(const char* name, int64_t index) {
    return std::string("index out of range for ") + name + " values: " + std::to_string(index);
}

std::string SoVertexShape::insufficientText(const char* name) {
    return std::string("insufficient number of ") + name + " values";
}

std::string SoVertexShape::markersText(const char* name, SbBool lines) {
    return std::string(lines ? "end-of-line" : "end-of-face") + " markers in wrong places in " +
           name + " indices";
}

SoVertexShape::DataNeeds SoVertexShape::coordNeeds(int32_t numCoords) {
    // The other needs keep their defaults; callers add the bindings and counts they use.
    DataNeeds needs;
    needs.numCoords = numCoords;
    return needs;
}

SbBool SoVertexShape::colorsInState(SoAction* action) const {
    // Material nodes set no colours for a pick, whose details carry only
    // colour indices: there only a vertex property's colours are there.
    if (!action->isOfType(SoPickAction::getClassTypeId())) return TRUE;
    SoVertexProperty* vp = getVertexProperty();
    return vp != nullptr && vp->orderedRGBA.getNum() > 0;
}

SoVertexShape::DataNeeds SoVertexShape::needsOfState(SoState* state, SbBool normalsGenerated,
                                                     SbBool colorsInState) {
    // This reads elements alone, so a vertex property must have been applied to the state
    // beforehand, as generatePrimitives does with doAction.
    DataNeeds needs = coordNeeds(SoCoordinateElement::getInstance(state)->getNum());
    if (colorsInState) {
        needs.materialBinding = SoMaterialBindingElement::get(state);
        needs.numColors = SoLazyElement::getInstance(state)->getNumDiffuse();
    }
    const SoNormalElement* normals = SoNormalElement::getInstance(state);
    // Normals about to be generated need no check, since they are made to fit the vertices.
    if (!normalsGenerated && normals->getNum() > 0) {
        needs.normalBinding = SoNormalBindingElement::get(state);
        needs.numNormals = normals->getNum();
    }
    const SoTextureCoordinateElement* tex = SoTextureCoordinateElement::getInstance(state);
    // A function stores no values whose number could fall short.
    if (tex->getType() != SoTextureCoordinateElement::FUNCTION && tex->getNum() > 0) {
        needs.texCoordBinding = SoTextureCoordinateBindingElement::get(state);
        needs.numTexCoords = tex->getNum();
    }
    return needs;
}

// ---- drawing --------------------------------------------------------------------------

SoVertexShape::DrawStep SoVertexShape::countForDraw(SoGLRenderAction*) { return DRAW; }

SbBool SoVertexShape::mayBeConcave(SoState* state) {
    SoShapeHintsElement::VertexOrdering ordering;
    SoShapeHintsElement::ShapeType shapeType;
    SoShapeHintsElement::FaceType faceType;
    SoShapeHintsElement::get(state, ordering, shapeType, faceType);
    // Anything but a promise of convex faces counts as concave, an unknown face type included.
    return faceType != SoShapeHintsElement::CONVEX;
}

void SoVertexShape::renderVertexShape(SoGLRenderAction* action) {
    SoState* state = action->getState();
    const SoShapeStyleElement* sse = SoShapeStyleElement::get(state);
    if (sse->mightNotRender() && !shouldGLRender(action)) return;

    // Fast path: the last draw set everything up and found the data sound,
    // and nothing the cache took from the state can have changed.
    if (drawSetUp && vpCache.mightNeedSomethingFromState(sse) == 0) {
        drawWithMaterial(action, vpCache.getRenderCase(sse));
        adviseCaching(state, TRUE);
        return;
    }

    // Stays cleared until the new draw has gone through, so an early return below sends the next
    // draw through the full setup again.
    drawSetUp = FALSE;
    // Some of the pushes below are conditional. The exits pop back to this depth instead of
    // tracking which pushes happened.
    int depth = state->getDepth();
    if (pushesForDraw()) state->push();
    vpCache.fillInCache(getVertexProperty(), state);
    DrawStep step = countForDraw(action);
    if (step != DRAW) {
        while (state->getDepth() > depth) state->pop();
        // Runs after the pops, so the general route starts from the state in which the shape was
        // entered.
        if (step == DRAW_GENERAL) SoShape::GLRender(action);
        return;
    }
    // Shapes that make no normals are drawn unlit without them.
    if (!generatesNormals() && vpCache.shouldGenerateNormals(sse)) {
        // The pushed level keeps the base colour light model from reaching nodes after this shape.
        // The style is fetched again because the light model bears on it, and the render case
        // below is masked with it.
        if (state->getDepth() == depth) state->push();
        SoLazyElement::setLightModel(state, SoLazyElement::BASE_COLOR);
        sse = SoShapeStyleElement::get(state);
    }
    // Explicit coordinates of the vertex property win over a coordinate function.
    bool suppressTexGen = sse->isTextureFunction() && vpCache.haveTexCoordsInVP();
    // The style's mask may have dropped the texture bit in favour of the function; it is put back
    // so that the explicit coordinates are sent.
    int renderCase = vpCache.getRenderCase(sse) | (suppressTexGen ? 1 : 0);

    DataNeeds needs = coordNeeds(vpCache.getNumVertices());
    // Bits 3 and 4 hold the material binding, 1 and 2 the normal binding, 0 the texture
    // coordinates. What the case leaves out is not checked, so the shape is not refused for having
    // too few values of a kind this draw does not send.
    if ((renderCase & 0x18) != 0) {
        needs.materialBinding = vpCache.getMaterialBinding();
        needs.numColors = vpCache.getNumColors();
    }
    if ((renderCase & 0x06) != 0 && !vpCache.shouldGenerateNormals(sse)) {
        needs.normalBinding = vpCache.getNormalBinding();
        needs.numNormals = vpCache.getNumNormals();
    }
    if ((renderCase & 0x01) != 0) {
        needs.texCoordBinding = vpCache.getTexCoordBinding();
        needs.numTexCoords = vpCache.getNumTexCoords();
    }
    if (!checkData(needs)) {
        while (state->getDepth() > depth) state->pop();
        return;
    }

    // Comes after the check, because generating normals reads the coordinates that checkData has
    // just vetted.
    if (vpCache.shouldGenerateNormals(sse) && !getNormalsForDraw(action)) {
        while (state->getDepth() > depth) state->pop();
        return;
    }

    SoTextureCoordinateBundle* texBundle = nullptr;
    if (vpCache.shouldGenerateTexCoords(sse)) {
        if (state->getDepth() == depth) state->push();
        // Built on a pushed level, so that what it sets in the state ends with this shape. It has
        // to last until the draw is over.
        texBundle = new SoTextureCoordinateBundle(action, TRUE);
    } else if (suppressTexGen) {
        if (state->getDepth() == depth) state->push();
        SoGLTextureCoordinateElement::setTexGen(state, this, nullptr);
    }
    setupLists(sse->needNormals(), suppressTexGen || sse->needTexCoords());

    // What must bring a later draw under another style back here.
    if (!sse->needNormals()) vpCache.setNeedFromState(SoVertexPropertyCache::NORMAL_BITS);
    if (!sse->needTexCoords()) vpCache.setNeedFromState(SoVertexPropertyCache::TEXCOORD_BIT);

    drawWithMaterial(action, renderCase);
    drawSetUp = TRUE;
    adviseCaching(state, FALSE);
    delete texBundle;
    while (state->getDepth() > depth) state->pop();
}

SbBool SoVertexShape::getNormalsForDraw(SoGLRenderAction* action) {
    SoState* state = action->getState();
    // The return value of generateDefaultNormals is not looked at: success shows in normalCache,
    // which keepGeneratedNormals fills.
    if (getValidNormalCache(state) == nullptr) {
        SoNormalBundle bundle(action, FALSE);
        bundle.initGenerator(getNormalSizeHint());
        generateDefaultNormals(state, &bundle);
    }
    if (normalCache == nullptr) return FALSE;
    vpCache.setNormals(normalCache->getNum(), normalCache->getNormals());
    return TRUE;
}

void SoVertexShape::drawWithMaterial(SoGLRenderAction* action, int renderCase) {
    SoState* state = action->getState();
    // With more than one colour the draw routine changes the colour as it goes, so GL must let the
    // current colour drive the diffuse material. A single colour is sent once, before the draw.
    bool several = vpCache.getNumColors() > 1;
    if (several) SoLazyElement::setColorMaterial(state, TRUE);
    if (SoGLLazyElement* lazy = SoGLLazyElement::getInstance(state)) {
        lazy->send(state, SoLazyElement::ALL_MASK);
        if (vpCache.colorIsInVtxProp()) lazy->sendVPPacked(state, vpCache.getColors(0));
    }
    drawCase(action, renderCase);
    if (several) {
        SoLazyElement::setColorMaterial(state, FALSE);
        // The colours sent while drawing changed GL's diffuse value behind the lazy element's
        // back; the reset keeps it from relying on what it sent before.
        if (SoGLLazyElement* lazy = SoGLLazyElement::getInstance(state))
            lazy->reset(state, SoLazyElement::DIFFUSE_MASK);
    }
}

void SoVertexShape::adviseCaching(SoState* state, SbBool fastPath) const {
    int64_t small, large;
    getCachingSizes(small, large);
    const SoShapeStyleElement* sse = SoShapeStyleElement::get(state);
    // For a shape reporting one size for both, 12 vertices ask for caching if the full setup ran
    // and needed the state, and 5000 ask against it unless rendering is remote. From 20 to 1000 no
    // advice is given.
    if (!fastPath && small < 20 && vpCache.mightNeedSomethingFromState(sse) != 0)
        SoGLCacheContextElement::shouldAutoCache(state, SoGLCacheContextElement::DO_AUTO_CACHE);
    else if (large > 1000 && !SoGLCacheContextElement::getIsRemoteRendering(state))
        SoGLCacheContextElement::shouldAutoCache(state, SoGLCacheContextElement::DONT_AUTO_CACHE);
}

// ---- primitives -----------------------------------------------------------------------

namespace {
// Where piece after piece starts and which coordinate a position names.
struct Walk {
    // Keeps a reference, so the source must outlive the walk.
    explicit Walk(const SoVertexShape::PrimitiveSource& s) : source(s) {}
    int start() const { return source.coordIndices != nullptr ? 0 : source.first; }
    int gap() const { return source.coordIndices != nullptr ? 1 : 0; }
    int coord(int p) const { return source.coordIndices != nullptr ? source.coordIndices[p] : p; }
    // Without its own index list this falls back on the vertex number, not the position, so that
    // end markers do not shift the texture coordinates.
    int texIndex(int p, int vertex) const {
        return source.texCoordIndices != nullptr ? source.texCoordIndices[p] : vertex;
    }
    const SoVertexShape::PrimitiveSource& source;
};

bool isPer(int binding, int plain) {
    // Relies on the indexed binding directly following its plain form. Callers also compare normal
    // bindings with material constants, so the two enumerations have to agree.
    return binding == plain || binding == plain + 1;  // the binding and its indexed form
}
}  // namespace

void SoVertexShape::generatePrimitives(SoAction* action) {
    SoState* state = action->getState();
    state->push();
    SoVertexProperty* vp = getVertexProperty();
    // Applied inside the push, the vertex property's values overlay the state for the length of
    // this call, and the code below can read elements alone.
    if (vp != nullptr) vp->doAction(action);
    bool stateNormals = SoNormalElement::getInstance(state)->getNum() > 0;
    bool made = !stateNormals && generatesNormals();
    if (checkData(needsOfState(state, made, colorsInState(action)))) {
        SoNormalBundle normals(action, FALSE);
        int normalBinding = stateNormals ? int(SoNormalBindingElement::get(state)) : 0;
        // Existing normals keep their own binding. Generated ones are laid out by vertex number,
        // hence the fixed PER_VERTEX, and if none could be made no primitives are sent.
        if (!made)
            generateFrom(action, normals, normalBinding);
        else if (figureNormals(state, &normals))
            generateFrom(action, normals, SoNormalBindingElement::PER_VERTEX);
    }
    state->pop();
}

SbBool SoVertexShape::figureNormals(SoState* state, SoNormalBundle* bundle) {
    // Normals left by an earlier draw or pick are reused while they match the state; new ones are
    // kept for later through keepGeneratedNormals.
    if (SoNormalCache* cache = getValidNormalCache(state)) {
        bundle->set(cache->getNum(), cache->getNormals());
        return TRUE;
    }
    if (!bundle->shouldGenerate(getNormalSizeHint())) return FALSE;
    return generateDefaultNormals(state, bundle);
}

void SoVertexShape::prepareVertices(SoPrimitiveVertex* vertices, int count, const SoDetail* detail,
                                    SbBool picking) {
    for (int i = 0; i < count; ++i) {
        // The vertices point at one shared detail, which the generating loops rewrite as they go,
        // so its contents hold for the current callback and not beyond.
        vertices[i].setDetail(detail);
        if (picking) vertices[i].setTextureCoords(SbVec4f(0, 0, 0, 0));
    }
}

void SoVertexShape::generatePolygons(SoAction* action, const PrimitiveSource& source,
                                     const SoNormalBundle& normals, SbBool skipRepeats) {
    SoState* state = action->getState();
    SbBool picking = action->isOfType(SoRayPickAction::getClassTypeId());
    SoTextureCoordinateBundle texCoords(action, FALSE, !picking);
    const SoCoordinateElement* coords = SoCoordinateElement::getInstance(state);
    Walk walk(source);
    SoPrimitiveVertex pv;
    SoFaceDetail faceDetail;
    SoPointDetail pointDetail;
    // A pick reads the face from its vertices; other actions get the corners.
    prepareVertices(&pv, 1, picking ? static_cast<SoDetail*>(&faceDetail) : &pointDetail, picking);
    int p = walk.start();
    // For plain data both counters start at first and stay equal; with an index list p also steps
    // over the markers and runs ahead.
    int vertex = p;
    const std::vector<int32_t>& counts = *source.counts;
    for (int face = 0; face < int(counts.size()); ++face) {
        int count = counts[size_t(face)];
        if (count < 3) {
            p += count + walk.gap();
            vertex += count;
            continue;
        }
        if (picking) {
            faceDetail.setFaceIndex(face);
            faceDetail.setPartIndex(face);
        }
        beginShape(action, POLYGON, picking ? nullptr : &faceDetail);
        for (int k = p; k < p + count; ++k, ++vertex) {
            // Compared within the face alone, so a first corner equal to the last one of the face
            // before is kept. The loop header still counts the dropped vertex, which keeps later
            // per-vertex values in step.
            if (skipRepeats && k > p && walk.coord(k) == walk.coord(k - 1)) continue;
            int m =
                bindIndex(source.materialBinding, source.materialIndices, face, face, vertex, k);
            int n = bindIndex(source.normalBinding, source.normalIndices, face, face, vertex, k);
            int t = walk.texIndex(k, vertex);
            pv.setPoint(coords->get3(walk.coord(k)));
            pv.setNormal(normals.get(n));
            pv.setMaterialIndex(m);
            setVertexTexCoords(pv, texCoords, picking, t);
            if (!picking) {
                pointDetail.setCoordinateIndex(walk.coord(k));
                pointDetail.setMaterialIndex(m);
                pointDetail.setNormalIndex(n);
                pointDetail.setTextureCoordIndex(texCoords.isFunction() ? 0 : t);
            }
            shapeVertex(&pv);
        }
        endShape();
        p += count + walk.gap();
    }
}

SoDetail* SoVertexShape::copyPickDetail(SoRayPickAction* action, const SoPrimitiveVertex* v,
                                        SoType type, SoPickedPoint* pp) {
    const SoDetail* from = v->getDetail();
    if (from == nullptr || !from->isOfType(type)) return nullptr;
    pickTexCoordsFromFunction(action, pp);
    // The detail belongs to the generating method and changes with later vertices, so the picked
    // point needs a copy of its own.
    return from->copy();
}

SoFaceDetail* SoVertexShape::polygonDetail(SoRayPickAction* action, SoPickedPoint* pp,
                                           const PrimitiveSource& source, int face) const {
    const std::vector<int32_t>& counts = *source.counts;
    if (face < 0 || size_t(face) >= counts.size()) return nullptr;
    Walk walk(source);
    int p = walk.start();
    int vertex = p;
    // generatePolygons records just the face number for a pick, so the corners are found again by
    // adding up the faces before it. With counts 3 and 4 and an index list, face 1 starts at
    // position 3 + 1 = 4 and at vertex 3.
    for (int f = 0; f < face; ++f) {
        p += counts[size_t(f)] + walk.gap();
        vertex += counts[size_t(f)];
    }
    int count = counts[size_t(face)];
    SbBool function = pickTexCoordsFromFunction(action, pp);
    auto* detail = new SoFaceDetail;
    detail->setNumPoints(count);
    for (int i = 0; i < count; ++i) {
        int k = p + i;
        SoPointDetail point;
        point.setCoordinateIndex(walk.coord(k));
        point.setMaterialIndex(
            bindIndex(source.materialBinding, source.materialIndices, face, face, vertex + i, k));
        point.setNormalIndex(
            bindIndex(source.normalBinding, source.normalIndices, face, face, vertex + i, k));
        point.setTextureCoordIndex(function ? 0 : walk.texIndex(k, vertex + i));
        detail->setPoint(i, &point);
    }
    detail->setFaceIndex(face);
    detail->setPartIndex(face);
    return detail;
}

void SoVertexShape::generateSegments(SoAction* action, const PrimitiveSource& source,
                                     SbBool globalParity) {
    SoState* state = action->getState();
    SbBool picking = action->isOfType(SoRayPickAction::getClassTypeId());
    SoTextureCoordinateBundle texCoords(action, FALSE, !picking);
    const SoCoordinateElement* coords = SoCoordinateElement::getInstance(state);
    const SoNormalElement* normals = SoNormalElement::getInstance(state);
    Walk walk(source);
    bool segmentMaterials = isPer(source.materialBinding, SoMaterialBindingElement::PER_PART);
    bool segmentNormals = isPer(source.normalBinding, SoMaterialBindingElement::PER_PART);
    SoPrimitiveVertex pv[2];
    SoLineDetail lineDetail;
    SoPointDetail pointDetail;
    prepareVertices(pv, 2, &lineDetail, picking);
    int p = walk.start();
    int vertex = p;
    // Runs on from line to line, so per-part values are numbered through the whole shape.
    int segment = 0;
    const std::vector<int32_t>& counts = *source.counts;
    for (int line = 0; line < int(counts.size()); ++line) {
        lineDetail.setLineIndex(line);
        for (int j = 0; j < counts[size_t(line)]; ++j, ++vertex) {
            int k = p + j;
            int m =
                bindIndex(source.materialBinding, source.materialIndices, segment, line, vertex, k);
            int n = bindIndex(source.normalBinding, source.normalIndices, segment, line, vertex, k);
            int t = walk.texIndex(k, vertex);
            // Neighbouring vertices land in different slots in both modes, so the other slot holds
            // the previous one. The modes differ in where a line begins: after a line of three
            // starting at vertex 0, the next starts in slot 1 with global parity and in slot 0
            // without.
            int slot = (globalParity ? vertex : j) & 1;
            SoPrimitiveVertex& v = pv[slot];
            v.setPoint(coords->get3(walk.coord(k)));
            v.setMaterialIndex(m);
            // Lines may come without normals; an index past the end gives a zero normal instead of
            // reading outside the element.
            v.setNormal(n < normals->getNum() ? normals->get(n) : SbVec3f(0, 0, 0));
            setVertexTexCoords(v, texCoords, picking, t);
            pointDetail.setCoordinateIndex(walk.coord(k));
            pointDetail.setMaterialIndex(m);
            pointDetail.setNormalIndex(n);
            pointDetail.setTextureCoordIndex(texCoords.isFunction() ? 0 : t);
            if (slot != 0)
                lineDetail.setPoint1(&pointDetail);
            else
                lineDetail.setPoint0(&pointDetail);
            if (j == 0) continue;
            // A value per segment is the one of the vertex completing it.
            SoPrimitiveVertex& previous = pv[1 - slot];
            // The shared vertex still carries the value of the segment before. In a line of three
            // the middle vertex was set for segment 0 and is changed to segment 1 here, ahead of
            // the second callback.
            if (segmentMaterials) previous.setMaterialIndex(m);
            if (segmentNormals) previous.setNormal(v.getNormal());
            lineDetail.setPartIndex(segment);
            invokeLineSegmentCallbacks(action, &previous, &v);
            ++segment;
        }
        p += counts[size_t(line)] + walk.gap();
    }
}

void SoVertexShape::generateStrips(SoAction* action, const PrimitiveSource& source,
                                   const SoNormalBundle& normals, SbBool faceIsPosition) {
    SoState* state = action->getState();
    SbBool picking = action->isOfType(SoRayPickAction::getClassTypeId());
    SoTextureCoordinateBundle texCoords(action, FALSE, !picking);
    const SoCoordinateElement* coords = SoCoordinateElement::getInstance(state);
    Walk walk(source);
    bool triangleMaterials = isPer(source.materialBinding, SoMaterialBindingElement::PER_FACE);
    bool triangleNormals = isPer(source.normalBinding, SoMaterialBindingElement::PER_FACE);
    // A ring of three vertices; slot i % 3 holds vertex i of the strip.
    SoPrimitiveVertex ring[3];
    SoFaceDetail faceDetail;
    faceDetail.setNumPoints(3);
    SoPointDetail* points = faceDetail.getPoints();
    prepareVertices(ring, 3, &faceDetail, picking);
    int p = walk.start();
    int vertex = p;
    // Runs on across strips, and short strips add nothing to it, so per-face values are counted by
    // the triangles really sent.
    int triangle = 0;
    const std::vector<int32_t>& counts = *source.counts;
    for (int strip = 0; strip < int(counts.size()); ++strip) {
        int count = counts[size_t(strip)];
        // Too short for a triangle: skipped, its vertices still counted.
        if (count < 3) {
            p += count + walk.gap();
            vertex += count;
            continue;
        }
        faceDetail.setPartIndex(strip);
        for (int i = 0; i < count; ++i, ++vertex) {
            int k = p + i;
            int m = bindIndex(source.materialBinding, source.materialIndices, strip, triangle,
                              vertex, k);
            int n =
                bindIndex(source.normalBinding, source.normalIndices, strip, triangle, vertex, k);
            int t = walk.texIndex(k, vertex);
            // The corners share this detail, so the index has to be right before the callback
            // below. By position a strip's second triangle is face 3; otherwise it gets its
            // running number in the whole shape.
            faceDetail.setFaceIndex(faceIsPosition ? i : triangle);
            SoPointDetail& point = points[i % 3];
            point.setCoordinateIndex(walk.coord(k));
            point.setMaterialIndex(m);
            point.setNormalIndex(n);
            point.setTextureCoordIndex(texCoords.isFunction() ? 0 : t);
            // Vertex 3 overwrites slot 0, so the ring holds 3, 1, 2 and the odd order below sends
            // 3, 2, 1. Vertex 4 makes it 3, 4, 2, sent as it stands. Both face the same way as 0,
            // 1, 2.
            SoPrimitiveVertex& v = ring[i % 3];
            v.setPoint(coords->get3(walk.coord(k)));
            v.setNormal(normals.get(n));
            v.setMaterialIndex(m);
            setVertexTexCoords(v, texCoords, picking, t);
            if (i < 2) continue;
            // The triangle's own values go to the two corners before it.
            for (int other : {(i + 1) % 3, (i + 2) % 3}) {
                // Corners shared with the triangle before still have its values. For i = 4 the new
                // vertex is in slot 1, and slots 2 and 0, holding vertices 2 and 3, are changed,
                // in the vertices as well as in the detail.
                if (triangleMaterials) {
                    ring[other].setMaterialIndex(m);
                    points[other].setMaterialIndex(m);
                }
                if (triangleNormals) {
                    ring[other].setNormal(v.getNormal());
                    points[other].setNormalIndex(n);
                }
            }
            // Every other triangle turns round, keeping the strip's facing.
            if (i & 1)
                invokeTriangleCallbacks(action, &ring[0], &ring[2], &ring[1]);
            else
                invokeTriangleCallbacks(action, &ring[0], &ring[1], &ring[2]);
            ++triangle;
        }
        p += count + walk.gap();
    }
}
