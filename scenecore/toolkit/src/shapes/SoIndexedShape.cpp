#include <algorithm>

#include <scenecore/SoAction.h>
#include <scenecore/SoIndexedShape.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoNotification.h>
#include <scenecore/SoTextureCoordinateBindingElement.h>

SO_NODE_ABSTRACT_SOURCE(SoIndexedShape, SoVertexShape)

namespace {
// The identity list shared by every indexed shape; it only grows.
std::vector<int32_t>& consecutiveIndices() {
    static std::vector<int32_t> indices;
    return indices;
}

// A texture binding as the material binding it reads like.
int asMaterialBinding(int texBinding) {
    switch (texBinding) {
        case SoTextureCoordinateBindingElement::PER_VERTEX:
            return SoMaterialBindingElement::PER_VERTEX;
        case SoTextureCoordinateBindingElement::PER_VERTEX_INDEXED:
            return SoMaterialBindingElement::PER_VERTEX_INDEXED;
        default: return SoMaterialBindingElement::DEFAULT;
    }
}
}  // namespace

void SoIndexedShape::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(SoIndexedShape, SoVertexShape, "IndexedShape");
}

SoIndexedShape::SoIndexedShape() {
    SO_NODE_CONSTRUCTOR(SoIndexedShape);
    SO_NODE_ADD_FIELD(coordIndex, (0));
    SO_NODE_ADD_FIELD(materialIndex, (-1));
    SO_NODE_ADD_FIELD(normalIndex, (-1));
    SO_NODE_ADD_FIELD(textureCoordIndex, (-1));
}

SoIndexedShape::~SoIndexedShape() = default;

void SoIndexedShape::notify(SoNotList* list) {
    SoField* field = list->getLastField();
    if (list->getLastRec() != nullptr && list->getLastRec()->getType() == SoNotRec::CONTAINER &&
        (field == &coordIndex || field == &materialIndex || field == &normalIndex ||
         field == &textureCoordIndex)) {
        colorIndicesBinding = normalIndicesBinding = texCoordIndicesBinding = 0;
        summarized = false;
    }
    SoVertexShape::notify(list);
}

int SoIndexedShape::getNumVerts(int start) const {
    int n = coordIndex.getNum();
    const int32_t* ci = coordIndex.getValues(0);
    int i = start;
    while (i < n && ci[i] != -1) ++i;
    return i - start;
}

std::vector<int32_t> SoIndexedShape::countPieces() const {
    std::vector<int32_t> counts;
    for (int p = 0, n = coordIndex.getNum(); p < n;) {
        counts.push_back(getNumVerts(p));
        p += counts.back() + 1;
    }
    return counts;
}

SoVertexShape::PrimitiveSource SoIndexedShape::primitiveSource(SoAction* action,
                                                               const std::vector<int32_t>& counts,
                                                               int normalBinding) const {
    PrimitiveSource source;
    source.counts = &counts;
    source.coordIndices = coordIndex.getValues(0);
    source.materialIndices = indexListOf(materialIndex).getValues(0);
    source.normalIndices = indexListOf(normalIndex).getValues(0);
    if (areTexCoordsIndexed(action))
        source.texCoordIndices = indexListOf(textureCoordIndex).getValues(0);
    source.materialBinding = SoMaterialBindingElement::get(action->getState());
    source.normalBinding = normalBinding;
    return source;
}

SbBool SoIndexedShape::areTexCoordsIndexed(SoAction* action) {
    return SoTextureCoordinateBindingElement::get(action->getState()) ==
           SoTextureCoordinateBindingElement::PER_VERTEX_INDEXED;
}

const SoMFInt32& SoIndexedShape::indexListOf(const SoMFInt32& field) const {
    return field.getNum() > 0 && field[0] >= 0 ? field : coordIndex;
}

// ---- index lists ----------------------------------------------------------------------

void SoIndexedShape::allocateSequential(int count) {
    std::vector<int32_t>& indices = consecutiveIndices();
    for (int i = static_cast<int>(indices.size()); i < count; ++i) indices.push_back(i);
}

std::vector<int32_t> SoIndexedShape::allocateSequentialWithHoles() const {
    int n = coordIndex.getNum();
    const int32_t* ci = coordIndex.getValues(0);
    std::vector<int32_t> list(static_cast<size_t>(n));
    int32_t next = 0;
    for (int i = 0; i < n; ++i) list[static_cast<size_t>(i)] = ci[i] < 0 ? ci[i] : next++;
    return list;
}

void SoIndexedShape::setupList(const int32_t*& list, std::vector<int32_t>& owned, int binding,
                               const SoMFInt32* field, int numParts, int numFaces) {
    owned.clear();
    switch (binding) {
        case SoMaterialBindingElement::PER_PART:
            list = nullptr;
            allocateSequential(numParts);
            break;
        case SoMaterialBindingElement::PER_FACE:
            list = nullptr;
            allocateSequential(numFaces);
            break;
        case SoMaterialBindingElement::PER_PART_INDEXED:
        case SoMaterialBindingElement::PER_FACE_INDEXED:
        case SoMaterialBindingElement::PER_VERTEX_INDEXED:
            list = indexListOf(*field).getValues(0);
            break;
        case SoMaterialBindingElement::PER_VERTEX:
            owned = allocateSequentialWithHoles();
            list = owned.data();
            break;
        default: break;
    }
}

void SoIndexedShape::setupIndices(int numParts, int numFaces, SbBool needNormals,
                                  SbBool needTexCoords) {
    int colorBinding = vpCache.getMaterialBinding();
    if (colorBinding != colorIndicesBinding) {
        colorIndicesBinding = uint8_t(colorBinding);
        setupList(colorIndices, ownedColorIndices, colorBinding, &materialIndex, numParts,
                  numFaces);
    }
    int normBinding = vpCache.getNormalBinding();
    if (needNormals && normBinding != normalIndicesBinding) {
        normalIndicesBinding = uint8_t(normBinding);
        setupList(normalIndices, ownedNormalIndices, normBinding, &normalIndex, numParts, numFaces);
    }
    int texBinding = vpCache.getTexCoordBinding();
    if (needTexCoords && texBinding != texCoordIndicesBinding) {
        texCoordIndicesBinding = uint8_t(texBinding);
        setupList(texCoordIndices, ownedTexCoordIndices, asMaterialBinding(texBinding),
                  &textureCoordIndex, numParts, numFaces);
    }
}

const int32_t* SoIndexedShape::getColorIndices() const {
    return colorIndices != nullptr ? colorIndices : consecutiveIndices().data();
}

const int32_t* SoIndexedShape::getNormalIndices() const {
    return normalIndices != nullptr ? normalIndices : consecutiveIndices().data();
}

const int32_t* SoIndexedShape::getTexCoordIndices() const {
    return texCoordIndices != nullptr ? texCoordIndices : consecutiveIndices().data();
}

// ---- bounding box ---------------------------------------------------------------------

void SoIndexedShape::computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) {
    box.makeEmpty();
    center.setValue(0.0f, 0.0f, 0.0f);
    Coords coords = getCoords(action->getState());
    if (!checkData(coordNeeds(coords.num))) return;
    const int32_t* ci = coordIndex.getValues(0);
    int used = 0;
    for (int i = 0; i < coordIndex.getNum(); ++i) {
        if (ci[i] < 0) continue;
        box.extendBy(coords[ci[i]]);
        center += coords[ci[i]];
        ++used;
    }
    // Without a usable index the centre stays at the origin.
    if (used > 0) center *= 1.0f / static_cast<float>(used);
}

// ---- checks ---------------------------------------------------------------------------

SoIndexedShape::Summary SoIndexedShape::summaryOf(const SoMFInt32& list) const {
    Summary s;
    s.length = list.getNum();
    const int32_t* values = list.getValues(0);
    const int32_t* ci = coordIndex.getValues(0);
    int compared = std::min(s.length, coordIndex.getNum());
    for (int i = 0; i < s.length; ++i) {
        s.min = i == 0 ? values[i] : std::min(s.min, values[i]);
        s.max = i == 0 ? values[i] : std::max(s.max, values[i]);
        if (i < compared && (values[i] < 0) != (ci[i] < 0)) s.markersMatch = false;
    }
    return s;
}

void SoIndexedShape::summarize() {
    if (summarized) return;
    coordSummary = summaryOf(coordIndex);
    materialSummary = summaryOf(indexListOf(materialIndex));
    normalSummary = summaryOf(indexListOf(normalIndex));
    texCoordSummary = summaryOf(indexListOf(textureCoordIndex));
    const int32_t* ci = coordIndex.getValues(0);
    numVertexIndices =
        std::count_if(ci, ci + coordIndex.getNum(), [](int32_t v) { return v >= 0; });
    summarized = true;
}

std::string SoIndexedShape::checkList(const char* name, const SoMFInt32* field, int binding,
                                      int32_t count, int64_t numParts, int64_t numFaces) const {
    // Values taken in order without a list: all must be there.
    auto sequential = [&](int64_t needed) {
        return needed > count ? outOfRangeText(name, count) : std::string();
    };
    // Entries [0, needed) of the list; `markers` lets -1 end faces where coordIndex does.
    auto indexed = [&](int64_t needed, bool markers) -> std::string {
        const SoMFInt32& list = indexListOf(*field);
        const Summary& s = field == &materialIndex ? materialSummary
                           : field == &normalIndex ? normalSummary
                                                   : texCoordSummary;
        if (s.length < needed) return insufficientText(name);
        int32_t lowest = markers ? -1 : 0;
        if (s.min >= lowest && s.max < count && (!markers || s.markersMatch)) return {};
        const int32_t* values = list.getValues(0);
        for (int64_t i = 0; i < needed; ++i)
            if (values[i] < lowest || values[i] >= count) return outOfRangeText(name, values[i]);
        if (markers && !s.markersMatch) return markersText(name, hasLineMarkers());
        return {};
    };
    switch (binding) {
        case SoMaterialBindingElement::PER_PART: return sequential(numParts);
        case SoMaterialBindingElement::PER_FACE: return sequential(numFaces);
        case SoMaterialBindingElement::PER_VERTEX: return sequential(numVertexIndices);
        case SoMaterialBindingElement::PER_PART_INDEXED: return indexed(numParts, false);
        case SoMaterialBindingElement::PER_FACE_INDEXED: return indexed(numFaces, false);
        case SoMaterialBindingElement::PER_VERTEX_INDEXED:
            return indexed(coordIndex.getNum(), true);
        default: return {};
    }
}

SbBool SoIndexedShape::checkData(const DataNeeds& needs) {
    summarize();
    std::string problem;
    if (coordSummary.min < -1 || coordSummary.max >= needs.numCoords) {
        const int32_t* ci = coordIndex.getValues(0);
        for (int i = 0; i < coordIndex.getNum() && problem.empty(); ++i)
            if (ci[i] < -1 || ci[i] >= needs.numCoords)
                problem = outOfRangeText("coordinate", ci[i]);
    }
    int64_t numParts = 0, numFaces = 0;
    if (problem.empty()) getPartAndFaceCounts(numParts, numFaces);
    if (problem.empty())
        problem = checkList("color", &materialIndex, needs.materialBinding, needs.numColors,
                            numParts, numFaces);
    if (problem.empty())
        problem = checkList("normal", &normalIndex, needs.normalBinding, needs.numNormals, numParts,
                            numFaces);
    if (problem.empty())
        problem = checkList("texture coordinate", &textureCoordIndex,
                            asMaterialBinding(needs.texCoordBinding), needs.numTexCoords, numParts,
                            numFaces);
    if (problem.empty()) return TRUE;
    postCheckWarning(problem);
    return FALSE;
}
