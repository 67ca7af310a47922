// The importer's vertex-shape converters: toolkit face, line, point, strip
// and mesh shapes become IndexedFaceSet, IndexedLineSet or PointSet with
// explicit index lists, repaired where VRML97 would refuse them.

#include <scenecore/SoFaceSet.h>
#include <scenecore/SoIndexedFaceSet.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoIndexedTriangleStripSet.h>
#include <scenecore/SoLineSet.h>
#include <scenecore/SoPointSet.h>
#include <scenecore/SoQuadMesh.h>
#include <scenecore/SoTriangleStripSet.h>
#include <scenecore/SoVertexProperty.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvImportConverter.h>
#include <scenecore/ZvImportIndices.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvIndexedLineSet.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvPointSet.h>
#include <scenecore/ZvTextureCoordinate.h>

#include <algorithm>
#include <memory>
#include <vector>

ZvNode* zvConvertVertexShape(ZvImportConverter& converter, SoNode* shape, ZvImportState* state);

namespace {

std::vector<int32_t> importListOf(const SoMFInt32& field) {
    // An empty field gives an empty vector.
    return std::vector<int32_t>(field.getValues(0), field.getValues(0) + field.getNum());
}

void importSetList(SoMFInt32& field, const std::vector<int32_t>& list) {
    // setValues can lengthen a field but does not shorten it, so without the reset the end of a
    // longer old list would stay.
    field.setNum(0);
    if (!list.empty()) field.setValues(0, int(list.size()), list.data());
}

// The vertices each count entry takes, cut as ZvImportIndices cuts them.
std::vector<int64_t> entryVertices(const std::vector<int32_t>& counts, int32_t startIndex,
                                   int64_t coordCount, int64_t minimumStep) {
    // Entries that get no vertices are kept as 0, so the position in the result is the number of
    // the part. `minimumStep` must be the one the index list was built with, 0 for fromCounts and
    // 2 for fromStrips; otherwise partOfFace_ no longer matches the faces.
    std::vector<int64_t> out;
    int64_t v = std::max(startIndex, 0);
    for (int32_t entry : counts.empty() ? std::vector<int32_t>{-1} : counts) {
        const int64_t left = std::max<int64_t>(0, coordCount - v);
        const int64_t n = entry < 0 ? left : std::min<int64_t>(entry, left);
        out.push_back(n);
        v += std::max(n, minimumStep);
    }
    return out;
}

// The INDEXED kinds start from the coordIndex of the shape; the others have their index list made
// from counts or grid sizes.
enum class ImportShapeKind {
    FACES,
    LINES,
    STRIPS,
    MESH,
    INDEXED_FACES,
    INDEXED_LINES,
    INDEXED_STRIPS
};

// Converts one shape. convert makes the node and then runs buildCoordIndex, bindAll and validate
// in this order, since the later steps read coordIndex_ and partOfFace_. The shape and the state
// are borrowed and must outlive the object.
class ImportShapeConverter {
public:
    ImportShapeConverter(ZvImportConverter& converter, SoVertexShape* shape, ImportShapeKind kind,
                         ZvImportState* state)
        : converter_(converter), shape_(shape), kind_(kind), state_(state) {}

    ZvIndexedShape* convert();

private:
    bool lines() const {
        return kind_ == ImportShapeKind::LINES || kind_ == ImportShapeKind::INDEXED_LINES;
    }
    bool indexed() const {
        return kind_ == ImportShapeKind::INDEXED_FACES || kind_ == ImportShapeKind::INDEXED_LINES ||
               kind_ == ImportShapeKind::INDEXED_STRIPS;
    }
    void buildCoordIndex();
    void bind(int code, SoSFBool* perVertex, SoSFNode& node, SoMFInt32& index);
    void bindIndexed(int isIndexed, const SoMFInt32& given, int code, SoSFBool* perVertex,
                     SoSFNode& node, SoMFInt32& index);
    void bindAll();
    void repair(SoSFNode& node, int valueCount, bool perVertex, SoMFInt32& index, int repaired,
                int clamped, int shortList);
    void validate();

    ZvImportConverter& converter_;
    SoVertexShape* shape_;
    ImportShapeKind kind_;
    ZvImportState* state_;
    ZvIndexedShape* result_ = nullptr;
    // The same node as result_ for face shapes, null for lines; validate uses that to skip normals
    // and texture coordinates.
    ZvIndexedFaceSet* faces_ = nullptr;
    // The same list as in the coordIndex field of the result, kept for copying and comparing.
    std::vector<int32_t> coordIndex_;
    // Holds for each output face the number of the source part it came from: a count entry, a
    // strip, a mesh row or, for indexed faces and lines, the face itself. Its size is also the
    // face count that repair works with.
    std::vector<int32_t> partOfFace_;
};

int coordCountOf(const ZvImportState* state) {
    return state->coordinates != nullptr ? state->coordinates->point.getNum() : 0;
}

void ImportShapeConverter::buildCoordIndex() {
    const int coordCount = coordCountOf(state_);
    switch (kind_) {
        // An entry without vertices makes no face but still uses up its number: counts {3, 0, 4}
        // over 7 coordinates give the parts 0, 2, so a per-part colour stays with its own face.
        case ImportShapeKind::FACES:
        case ImportShapeKind::LINES: {
            auto* from = static_cast<SoNonIndexedShape*>(shape_);
            const std::vector<int32_t> counts = importListOf(
                kind_ == ImportShapeKind::FACES ? static_cast<SoFaceSet*>(shape_)->numVertices
                                                : static_cast<SoLineSet*>(shape_)->numVertices);
            const int32_t start = from->startIndex.getValue();
            coordIndex_ = ZvImportIndices::fromCounts(counts, start, coordCount);
            const auto entries = entryVertices(counts, start, coordCount, 0);
            for (size_t e = 0; e < entries.size(); ++e)
                if (entries[e] > 0) partOfFace_.push_back(int32_t(e));
            break;
        }
        // A strip of n vertices gives n - 2 triangles, so counts {4, 3} give the parts 0, 0, 1.
        case ImportShapeKind::STRIPS: {
            auto* from = static_cast<SoTriangleStripSet*>(shape_);
            const std::vector<int32_t> counts = importListOf(from->numVertices);
            const int32_t start = from->startIndex.getValue();
            coordIndex_ = ZvImportIndices::fromStrips(counts, start, coordCount);
            const auto entries = entryVertices(counts, start, coordCount, 2);
            for (size_t e = 0; e < entries.size(); ++e)
                for (int64_t t = 2; t < entries[e]; ++t) partOfFace_.push_back(int32_t(e));
            break;
        }
        case ImportShapeKind::MESH: {
            auto* from = static_cast<SoQuadMesh*>(shape_);
            const int32_t rows = from->verticesPerColumn.getValue();
            const int32_t columns = from->verticesPerRow.getValue();
            coordIndex_ = ZvImportIndices::fromQuadMesh(rows, columns, coordCount);
            // A refused mesh has an empty index list and must have no faces here either. Otherwise
            // the part is the row of quads: 3 rows of 3 vertices give 0, 0, 1, 1.
            if (!coordIndex_.empty())
                for (int32_t r = 0; r + 1 < rows; ++r)
                    for (int32_t k = 0; k + 1 < columns; ++k) partOfFace_.push_back(r);
            break;
        }
        case ImportShapeKind::INDEXED_FACES:
        case ImportShapeKind::INDEXED_LINES: {
            coordIndex_ = importListOf(static_cast<SoIndexedShape*>(shape_)->coordIndex);
            // Counts the separators, plus one for a last face without one: 0 1 2 -1 3 4 5 is two
            // faces.
            int32_t faces = int32_t(std::count(coordIndex_.begin(), coordIndex_.end(), -1));
            if (!coordIndex_.empty() && coordIndex_.back() != -1) ++faces;
            for (int32_t f = 0; f < faces; ++f) partOfFace_.push_back(f);
            break;
        }
        case ImportShapeKind::INDEXED_STRIPS: {
            const auto strips = importListOf(static_cast<SoIndexedShape*>(shape_)->coordIndex);
            coordIndex_ = ZvImportIndices::triangulateStrips(strips);
            int32_t strip = 0;
            size_t begin = 0;
            // Walks the list the way triangulateStrips does, so each triangle gets one entry. A
            // strip too short for a triangle still raises the number, as it has its own entry in a
            // per-part list.
            while (begin < strips.size()) {
                size_t end = begin;
                while (end < strips.size() && strips[end] != -1) ++end;
                for (size_t j = begin; j + 2 < end; ++j) partOfFace_.push_back(strip);
                ++strip;
                begin = end + 1;
            }
            break;
        }
    }
    importSetList(result_->coordIndex, coordIndex_);
}

// Makes the index list for values that have none of their own. Overall binding drops the node; per
// face counts 0, 1, 2 and so on, per part repeats the part number for its faces, and any other
// code follows coordIndex_ with its separators. For strips of 4 and 3 vertices, per part gives 0,
// 0, 1.
void ImportShapeConverter::bind(int code, SoSFBool* perVertex, SoSFNode& node, SoMFInt32& index) {
    if (perVertex != nullptr) *perVertex = code == ZV_BIND_PER_VERTEX;
    if (code == ZV_BIND_OVERALL) {
        node.setValue(nullptr);
        return;
    }
    if (node.getValue() == nullptr) return;
    std::vector<int32_t> list;
    if (code == ZV_BIND_PER_FACE)
        for (int32_t f = 0; f < int32_t(partOfFace_.size()); ++f) list.push_back(f);
    else if (code == ZV_BIND_PER_PART)
        list = partOfFace_;
    else
        list = coordIndex_;
    importSetList(index, list);
}

// Like bind, but for values with an index list from the shape. With no values or an empty list
// just the flag is set and the index stays as it is.
void ImportShapeConverter::bindIndexed(int isIndexed, const SoMFInt32& given, int code,
                                       SoSFBool* perVertex, SoSFNode& node, SoMFInt32& index) {
    if (!isIndexed) {
        bind(code, perVertex, node, index);
        return;
    }
    if (perVertex != nullptr) *perVertex = code == ZV_BIND_PER_VERTEX;
    if (node.getValue() == nullptr || given.getNum() == 0) return;
    const std::vector<int32_t> toolkit = importListOf(given);
    // A leading -1 is the toolkit's default for these fields and means that the coordinate indices
    // serve here too.
    std::vector<int32_t> list = toolkit[0] == -1 ? coordIndex_ : toolkit;
    if (kind_ == ImportShapeKind::INDEXED_STRIPS) {
        if (code == ZV_BIND_PER_PART && !list.empty()) {
            // One entry per triangle, taken from its strip's entry. A strip
            // too short for triangles still has a number, so a strip's entry
            // can lie past the triangles: the list is repeated up to it.
            std::vector<int32_t> strips = list;
            // With entries {7, 8, 9} and parts {0, 0, 2}, where strip 1 is too short, the
            // triangles get 7, 7, 9. The separate copy is needed because `list` is overwritten
            // while the strip entries are still being read.
            for (int32_t part : partOfFace_)
                for (size_t i = strips.size(); i <= size_t(part); ++i)
                    strips.push_back(list[i % list.size()]);
            list.resize(std::max(partOfFace_.size(), list.size()));
            for (size_t i = 0; i < partOfFace_.size(); ++i)
                list[i] = strips[size_t(partOfFace_[i])];
        } else if (code == ZV_BIND_PER_VERTEX && toolkit[0] != -1) {
            list = ZvImportIndices::triangulateStrips(toolkit);
        }
    }
    importSetList(index, list);
}

void ImportShapeConverter::bindAll() {
    const ZvImportState& s = *state_;
    if (kind_ == ImportShapeKind::LINES) {
        int code = s.materialBinding;
        // A part of a line set is a single segment. IndexedLineSet colours by vertex or by whole
        // line, so the binding falls back to overall, which makes bind drop the colours.
        if (code == ZV_BIND_PER_PART) {
            converter_.report(14, shape_);
            code = ZV_BIND_OVERALL;
        }
        bind(code, &result_->colorPerVertex, result_->color, result_->colorIndex);
        return;
    }
    auto* indexedShape = indexed() ? static_cast<SoIndexedShape*>(shape_) : nullptr;
    if (kind_ == ImportShapeKind::INDEXED_LINES) {
        const int code =
            s.materialBinding == ZV_BIND_PER_PART ? ZV_BIND_OVERALL : s.materialBinding;
        bindIndexed(s.materialIndexed, indexedShape->materialIndex, code, &result_->colorPerVertex,
                    result_->color, result_->colorIndex);
        if (s.materialBinding == ZV_BIND_PER_PART) converter_.report(15, shape_);
        return;
    }
    // Takes the per-vertex flag for texture coordinates, as IndexedFaceSet has no such field for
    // them.
    SoSFBool scratch;
    if (indexedShape == nullptr) {
        bind(s.materialBinding, &faces_->colorPerVertex, faces_->color, faces_->colorIndex);
        bind(s.normalBinding, &faces_->normalPerVertex, faces_->normal, faces_->normalIndex);
        bind(s.textureCoordinateBinding, &scratch, faces_->texCoord, faces_->texCoordIndex);
        return;
    }
    bindIndexed(s.materialIndexed, indexedShape->materialIndex, s.materialBinding,
                &faces_->colorPerVertex, faces_->color, faces_->colorIndex);
    bindIndexed(s.normalIndexed, indexedShape->normalIndex, s.normalBinding,
                &faces_->normalPerVertex, faces_->normal, faces_->normalIndex);
    bindIndexed(s.textureCoordinateIndexed, indexedShape->textureCoordIndex,
                s.textureCoordinateBinding, &scratch, faces_->texCoord, faces_->texCoordIndex);
}

// Fits one index list to its values and to coordIndex_. The last three arguments are message
// numbers, one for each flag that ZvImportIndices::repair can set, and a shape may get several of
// them.
void ImportShapeConverter::repair(SoSFNode& node, int valueCount, bool perVertex, SoMFInt32& index,
                                  int repaired, int clamped, int shortList) {
    // This also keeps the promise to ZvImportIndices::repair that there is at least one value to
    // clamp to.
    if (valueCount <= 0) {
        // Nothing an index could point at: the node would only be refused.
        node.setValue(nullptr);
        return;
    }
    std::vector<int32_t> list = importListOf(index);
    const ZvImportIndices::Repair done = ZvImportIndices::repair(
        list, valueCount, perVertex, coordIndex_, int32_t(partOfFace_.size()));
    importSetList(index, list);
    if (done.shortList) converter_.report(shortList, shape_);
    if (done.clamped) converter_.report(clamped, shape_);
    if (done.repaired) converter_.report(repaired, shape_);
}

// Runs after binding and checks the lists it left. Colours are checked for lines and faces, the
// rest for faces alone.
void ImportShapeConverter::validate() {
    if (result_->color.getValue() != nullptr)
        repair(result_->color, static_cast<ZvColor*>(result_->color.getValue())->color.getNum(),
               result_->colorPerVertex.getValue() != 0, result_->colorIndex, 18, 21, 24);
    if (faces_ == nullptr) return;
    if (auto* normals = static_cast<ZvNormal*>(faces_->normal.getValue())) {
        // Normals with fewer indices than vectors are dropped and reported; without a normal node
        // a VRML97 browser works out normals itself.
        if (faces_->normalIndex.getNum() < normals->vector.getNum()) {
            converter_.report(17, shape_);
            faces_->normal.setValue(nullptr);
        }
    }
    // Read again, as the step above may have cleared the field.
    if (auto* normals = static_cast<ZvNormal*>(faces_->normal.getValue()))
        repair(faces_->normal, normals->vector.getNum(), faces_->normalPerVertex.getValue() != 0,
               faces_->normalIndex, 20, 23, 25);
    // Passed as per vertex, since VRML97 matches texture coordinates to the vertices in
    // coordIndex.
    if (auto* points = static_cast<ZvTextureCoordinate*>(faces_->texCoord.getValue()))
        repair(faces_->texCoord, points->point.getNum(), true, faces_->texCoordIndex, 19, 22, 26);
}

ZvIndexedShape* ImportShapeConverter::convert() {
    // Line sets take nothing but coordinates and colours from the state; normals, texture
    // coordinates and the face hints go to face sets.
    if (lines()) {
        result_ = new ZvIndexedLineSet;
    } else {
        faces_ = new ZvIndexedFaceSet;
        result_ = faces_;
        faces_->normal.setValue(state_->normals);
        faces_->texCoord.setValue(state_->textureCoordinates);
        faces_->ccw = state_->ccw != 0;
        faces_->solid = state_->solid != 0;
        faces_->convex = state_->convex != 0;
        faces_->creaseAngle = float(state_->creaseAngle);
    }
    // Held while the fields are filled and given up without deleting, so the caller gets a node
    // with no reference from here and has to take its own.
    result_->ref();
    result_->coord.setValue(state_->coordinates);
    // Set before binding, because bind and bindIndexed look at the node to decide whether an index
    // list is needed; bind removes it again for overall binding.
    result_->color.setValue(state_->colors);
    buildCoordIndex();
    bindAll();
    validate();
    result_->unrefNoDelete();
    return result_;
}

// PointSet has neither a start nor a count, so the chosen range is copied into a Coordinate node
// of its own. With startIndex 2, numPoints -1 and 10 coordinates, points 2 to 9 are taken.
ZvNode* convertPointSet(ZvImportConverter& converter, SoPointSet* shape, ZvImportState* state) {
    auto* points = new ZvPointSet;
    const int64_t start = std::max(shape->startIndex.getValue(), 0);
    const int32_t wanted = shape->numPoints.getValue();
    const int64_t available = std::max<int64_t>(0, coordCountOf(state) - start);
    const int64_t n = wanted < 0 ? available : std::min<int64_t>(wanted, available);
    if (state->coordinates != nullptr) {
        auto* coordinates = new ZvCoordinate;
        if (n > 0)
            coordinates->point.setValues(0, int(n),
                                         state->coordinates->point.getValues(int(start)));
        points->coord.setValue(coordinates);
    }
    if (state->materialBinding != ZV_BIND_OVERALL && state->colors != nullptr) {
        // Per-vertex colours are numbered like the coordinates and so begin at `start`; under the
        // other bindings the first colour belongs to the first point drawn.
        const int64_t from = state->materialBinding == ZV_BIND_PER_VERTEX ? start : 0;
        const int64_t count =
            std::min<int64_t>(std::max<int64_t>(0, state->colors->color.getNum() - from), n);
        if (count > 0) {
            auto* colors = new ZvColor;
            colors->color.setValues(0, int(count), state->colors->color.getValues(int(from)));
            // VRML97 refuses a point set with fewer colours than points: the
            // list is filled by repeating it, and the user told.
            if (count < n) {
                // Three colours for five points give 0, 1, 2, 0, 1, counted from `from`.
                std::vector<SbColor> filled(static_cast<size_t>(n));
                for (int64_t i = 0; i < n; ++i)
                    filled[size_t(i)] = state->colors->color[int(from + i % count)];
                colors->color.setValues(0, int(n), filled.data());
                converter.report(44, shape);
            }
            points->color.setValue(colors);
        }
    }
    return points;
}

}  // namespace

// Returns null for anything that is not a vertex shape or has no converter here. The node returned
// carries no reference from this function.
ZvNode* zvConvertVertexShape(ZvImportConverter& converter, SoNode* node, ZvImportState* state) {
    if (!node->isOfType(SoVertexShape::getClassTypeId())) return nullptr;
    auto* shape = static_cast<SoVertexShape*>(node);
    std::unique_ptr<ZvImportState> owned;
    SoNode* property = shape->vertexProperty.getValue();
    if (property != nullptr && property->isOfType(SoVertexProperty::getClassTypeId())) {
        // Values in a vertex property hold for this shape alone, so they go into a copy of the
        // state. The copy lives until the function returns, which covers the whole conversion, and
        // the caller's state stays unchanged.
        owned.reset(state->copy());
        converter.convertVertexProperty(static_cast<SoVertexProperty*>(property), owned.get());
        state = owned.get();
    }
    ImportShapeKind kind;
    if (node->isOfType(SoFaceSet::getClassTypeId()))
        kind = ImportShapeKind::FACES;
    else if (node->isOfType(SoIndexedFaceSet::getClassTypeId()))
        kind = ImportShapeKind::INDEXED_FACES;
    else if (node->isOfType(SoIndexedLineSet::getClassTypeId()))
        kind = ImportShapeKind::INDEXED_LINES;
    else if (node->isOfType(SoIndexedTriangleStripSet::getClassTypeId()))
        kind = ImportShapeKind::INDEXED_STRIPS;
    else if (node->isOfType(SoLineSet::getClassTypeId()))
        kind = ImportShapeKind::LINES;
    else if (node->isOfType(SoPointSet::getClassTypeId()))
        return convertPointSet(converter, static_cast<SoPointSet*>(node), state);
    else if (node->isOfType(SoQuadMesh::getClassTypeId()))
        kind = ImportShapeKind::MESH;
    else if (node->isOfType(SoTriangleStripSet::getClassTypeId()))
        kind = ImportShapeKind::STRIPS;
    else
        return nullptr;
    ImportShapeConverter converter_(converter, shape, kind, state);
    return converter_.convert();
}
