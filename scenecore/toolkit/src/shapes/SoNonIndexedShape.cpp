#include <algorithm>

#include <scenecore/SoAction.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoNonIndexedShape.h>

SO_NODE_ABSTRACT_SOURCE(SoNonIndexedShape, SoVertexShape)

void SoNonIndexedShape::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(SoNonIndexedShape, SoVertexShape, "NonIndexedShape");
}

SoNonIndexedShape::SoNonIndexedShape() {
    SO_NODE_CONSTRUCTOR(SoNonIndexedShape);
    SO_NODE_ADD_FIELD(startIndex, (0));
}

SoNonIndexedShape::~SoNonIndexedShape() = default;

void SoNonIndexedShape::notify(SoNotList* list) {
    runCounted = false;
    SoVertexShape::notify(list);
}

SbBool SoNonIndexedShape::countRun(const SoMFInt32& numVertices, int32_t numCoords) {
    bool rest = numVertices.getNum() > 0 && numVertices[numVertices.getNum() - 1] < 0;
    if (runCounted && (!rest || numCoords == runCoords)) return runOk;
    runOk = resolveCounts(numVertices, numCoords, runCounts, runTotal);
    runCounted = true;
    runCoords = numCoords;
    return runOk;
}

SoVertexShape::PrimitiveSource SoNonIndexedShape::primitiveSource(SoAction* action,
                                                                  int normalBinding) const {
    PrimitiveSource source;
    source.counts = &runCounts;
    source.first = startIndex.getValue();
    source.materialBinding = SoMaterialBindingElement::get(action->getState());
    source.normalBinding = normalBinding;
    return source;
}

void SoNonIndexedShape::computeCoordBBox(SoAction* action, int numVertices, SbBox3f& box,
                                         SbVec3f& center) {
    Coords coords = getCoords(action->getState());
    center.setValue(0.0f, 0.0f, 0.0f);
    box.makeEmpty();
    int64_t start = startIndex.getValue();
    int64_t count = numVertices < 0 ? coords.num - start : numVertices;
    if (start < 0 || count <= 0 || start + count > coords.num) return;
    for (int64_t i = start; i < start + count; ++i) {
        const SbVec3f& p = coords[static_cast<int>(i)];
        box.extendBy(p);
        center += p;
    }
    center *= 1.0f / static_cast<float>(count);
}

SbBool SoNonIndexedShape::resolveCounts(const SoMFInt32& numVertices, int32_t numCoords,
                                        std::vector<int32_t>& counts, int64_t& total) {
    int n = numVertices.getNum();
    const int32_t* values = numVertices.getValues(0);
    counts.assign(values, values + n);
    total = 0;
    for (int i = 0; i < n; ++i) {
        // Only a final -1 stands for the rest.
        if (values[i] < 0 && !(i == n - 1 && values[i] == -1)) {
            postCheckWarning(negativeCountText());
            return FALSE;
        }
        if (values[i] > 0) total += values[i];
    }
    if (n > 0 && values[n - 1] == -1) {
        int64_t start = startIndex.getValue();
        int64_t rest = int64_t(numCoords) - start - total;
        if (rest < 0) {
            postCheckWarning(outOfRangeText("coordinate", std::max<int64_t>(start, numCoords)));
            return FALSE;
        }
        counts.back() = static_cast<int32_t>(rest);
        total += rest;
    }
    return TRUE;
}

SbBool SoNonIndexedShape::checkRun(const DataNeeds& needs, int64_t total, int64_t numParts,
                                   int64_t numFaces) {
    int64_t start = startIndex.getValue();
    if (start < 0) {
        postCheckWarning(outOfRangeText("coordinate", start));
        return FALSE;
    }
    // The first index past what is there, or -1 when all fit.
    auto perVertex = [&](int64_t count) -> int64_t {
        return total > 0 && start + total > count ? std::max(start, count) : -1;
    };
    auto byBinding = [&](int binding, int64_t count) -> int64_t {
        switch (binding) {
            case SoMaterialBindingElement::PER_PART:
            case SoMaterialBindingElement::PER_PART_INDEXED: return numParts > count ? count : -1;
            case SoMaterialBindingElement::PER_FACE:
            case SoMaterialBindingElement::PER_FACE_INDEXED: return numFaces > count ? count : -1;
            case SoMaterialBindingElement::PER_VERTEX:
            case SoMaterialBindingElement::PER_VERTEX_INDEXED: return perVertex(count);
            default: return -1;
        }
    };
    int64_t bad = perVertex(needs.numCoords);
    if (bad >= 0) {
        postCheckWarning(outOfRangeText("coordinate", bad));
        return FALSE;
    }
    if ((bad = byBinding(needs.materialBinding, needs.numColors)) >= 0) {
        postCheckWarning(outOfRangeText("color", bad));
        return FALSE;
    }
    if ((bad = byBinding(needs.normalBinding, needs.numNormals)) >= 0) {
        postCheckWarning(outOfRangeText("normal", bad));
        return FALSE;
    }
    if (needs.texCoordBinding != 0 && (bad = perVertex(needs.numTexCoords)) >= 0) {
        postCheckWarning(outOfRangeText("texture coordinate", bad));
        return FALSE;
    }
    return TRUE;
}
