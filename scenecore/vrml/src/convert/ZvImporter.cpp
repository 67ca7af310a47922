// The importer's front: read, restructure, convert, write. Also the
// complexity pass and the tessellation it uses.

#include <scenecore/SbPList.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoComplexity.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoIndexedFaceSet.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoResetTransform.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShape.h>
#include <scenecore/SoTransformSeparator.h>
#include <scenecore/SoVertexProperty.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvImportConverter.h>
#include <scenecore/ZvImportReporter.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvWriteAction.h>

#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// ---- tessellation ----

struct ImportTriangles {
    int normals = 0;
    int textureCoordinates = 0;
    SbMatrix model, normal, texture;
    // points, vectors and texCoords hold one unmerged entry per corner in order of arrival: corner
    // c of triangle k is at 3 * k + c.
    std::vector<SbVec3f> points, vectors;
    std::vector<SbVec2f> texCoords;
    // Has a -1 after each triangle, unlike the lists above, so it can be compared directly with
    // coordIndex.
    std::vector<int32_t> materialIndex;
};

SoCallbackAction::Response importPreShape(void* data, SoCallbackAction* action, const SoNode*) {
    auto* t = static_cast<ImportTriangles*>(data);
    t->model = action->getModelMatrix();
    // Normals need the inverse transpose to stay at right angles to a surface scaled unevenly.
    // Under a scale of (2, 1, 1) the direction (1, 1, 0) becomes (0.5, 1, 0), not (2, 1, 0).
    if (t->normals) t->normal = t->model.inverse().transpose();
    if (t->textureCoordinates) t->texture = action->getTextureMatrix();
    return SoCallbackAction::RESPONSE_CONTINUE;
}

void importTriangle(void* data, SoCallbackAction*, const SoPrimitiveVertex* v1,
                    const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3) {
    auto* t = static_cast<ImportTriangles*>(data);
    for (const SoPrimitiveVertex* v : {v1, v2, v3}) {
        SbVec3f p;
        t->model.multVecMatrix(v->getPoint(), p);
        t->points.push_back(p);
        if (t->normals) {
            SbVec3f n;
            t->normal.multDirMatrix(v->getNormal(), n);
            n.normalize();
            t->vectors.push_back(n);
        }
        if (t->textureCoordinates) {
            const SbVec4f& st = v->getTextureCoords();
            SbVec3f out;
            t->texture.multVecMatrix(SbVec3f(st[0], st[1], 0.0f), out);
            t->texCoords.emplace_back(out[0], out[1]);
        }
        t->materialIndex.push_back(v->getMaterialIndex());
    }
    t->materialIndex.push_back(-1);
}

// Equal values share one index. Keys follow the values' place in their
// box, so near values meet in one chain; equality is exact.
template <class Vec, int N>
class ImportPointHash {
public:
    // Each axis is scaled to the box and weighted by its own prime: in a unit box (1, 0, 0) gives
    // 233 and (0, 1, 0) gives 72091. There are three primes, so N can be at most 3.
    ImportPointHash(const float* lower, const float* scale) {
        static const double primes[3] = {233.0, 72091.0, 453451.0};
        for (int a = 0; a < N; ++a) {
            lower_[a] = lower[a];
            factor_[a] = double(scale[a]) * primes[a];
        }
    }
    // Returns the place of v in unique, adding it at the end when it is new. Indices follow first
    // appearance: values A, B, A give 0, 1, 0.
    int32_t findOrAdd(const Vec& v) {
        double sum = 0;
        for (int a = 0; a < N; ++a) sum += (double(v[a]) - lower_[a]) * factor_[a];
        // Values outside any box (NaN, huge) all land in one chain.
        const int64_t key = std::isfinite(sum) && std::fabs(sum) < 9.0e18 ? int64_t(sum) : 0;
        std::vector<int32_t>& chain = chains_[key];
        // The key only narrows the search: in a unit box x = 0.5 and x = 0.501 give 116.5 and
        // 116.7, both cut to 116. A value holding a NaN never equals itself, so it gets a new
        // entry each time.
        for (int32_t index : chain)
            if (unique[size_t(index)] == v) return index;
        const auto index = int32_t(unique.size());
        chain.push_back(index);
        unique.push_back(v);
        return index;
    }
    std::vector<Vec> unique;

private:
    double lower_[N];
    double factor_[N];
    std::unordered_map<int64_t, std::vector<int32_t>> chains_;
};

// Replaces each index's value by its unique one.
template <class Vec, int N>
std::vector<Vec> importMerge(const std::vector<Vec>& values, std::vector<int32_t>& index,
                             const float* lower, const float* scale) {
    // On entry index holds places in values, on return places in the result. The -1 face ends
    // stay, and the other entries must lie inside values.
    ImportPointHash<Vec, N> hash(lower, scale);
    for (int32_t& i : index)
        if (i >= 0) i = hash.findOrAdd(values[size_t(i)]);
    return hash.unique;
}

}  // namespace

// Builds a small scene that gives the path's tail the state it inherits: at each level above the
// tail, the state-changing children before the path, in traversal order. These nodes are shared
// with the original scene, not copied. The result has no reference yet, so the caller must take
// one.
SoSeparator* buildStateSeparator(SoPath* path) {
    auto* result = new SoSeparator;
    for (int level = 0; level + 1 < path->getLength(); ++level) {
        SoNode* node = path->getNode(level);
        if (!node->isOfType(SoGroup::getClassTypeId())) continue;
        auto* group = static_cast<SoGroup*>(node);
        const int next = path->getIndex(level + 1);
        for (int i = 0; i < next && i < group->getNumChildren(); ++i)
            if (group->getChild(i)->affectsState()) result->addChild(group->getChild(i));
    }
    // Drops the transforms gathered above, so the triangles come out in the shape's own space and
    // their replacement can stand in the shape's place under the same transforms.
    result->addChild(new SoResetTransform);
    result->addChild(path->getTail());
    return result;
}

// Turns the shape at the path's tail into an indexed face set, returned as child 0 of a separator
// that has no reference yet. One traversal collects loose corners; points, normals and texture
// coordinates are then merged separately and stored in a vertex property node.
SoSeparator* tessellateShape(SoPath* path, int /*strips*/, int normals, int textureCoordinates) {
    SoSeparator* state = buildStateSeparator(path);
    state->ref();
    ImportTriangles t;
    t.normals = normals;
    t.textureCoordinates = textureCoordinates;
    SoCallbackAction action;
    action.addPreCallback(SoShape::getClassTypeId(), importPreShape, &t);
    action.addTriangleCallback(SoShape::getClassTypeId(), importTriangle, &t);
    action.apply(state);

    const auto triangles = int32_t(t.points.size() / 3);
    std::vector<int32_t> coordIndex;
    coordIndex.reserve(size_t(triangles) * 4);
    // Each corner starts with its own number, so two triangles give 0, 1, 2, -1, 3, 4, 5, -1.
    for (int32_t k = 0; k < triangles; ++k)
        coordIndex.insert(coordIndex.end(), {3 * k, 3 * k + 1, 3 * k + 2, -1});
    std::vector<int32_t> normalIndex = coordIndex;
    std::vector<int32_t> texIndex = coordIndex;

    // Points: the lower corner of their box, each axis scaled to one.
    float lower[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
    if (!t.points.empty()) {
        SbVec3f lo = t.points[0], hi = t.points[0];
        for (const SbVec3f& p : t.points)
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], p[a]);
                hi[a] = std::max(hi[a], p[a]);
            }
        for (int a = 0; a < 3; ++a) {
            lower[a] = lo[a];
            // A flat axis would divide by zero, so it keeps a scale of 1. An axis from 2 to 6 gets
            // lower 2 and scale 0.25.
            scale[a] = hi[a] > lo[a] ? 1.0f / (hi[a] - lo[a]) : 1.0f;
        }
    }
    const std::vector<SbVec3f> points = importMerge<SbVec3f, 3>(t.points, coordIndex, lower, scale);
    std::vector<SbVec3f> vectors;
    if (normals) {
        const float nLower[3] = {-1, -1, -1}, nScale[3] = {0.5f, 0.5f, 0.5f};
        vectors = importMerge<SbVec3f, 3>(t.vectors, normalIndex, nLower, nScale);
        // Both lists number values by first appearance, so they are equal when corners share
        // normals just as they share points. A lone -1 then stands for using the coordinate
        // indices.
        if (normalIndex == coordIndex) normalIndex = {-1};
    }
    std::vector<SbVec2f> texCoords;
    if (textureCoordinates) {
        const float tLower[2] = {0, 0}, tScale[2] = {1, 1};
        texCoords = importMerge<SbVec2f, 2>(t.texCoords, texIndex, tLower, tScale);
        if (texIndex == coordIndex) texIndex = {-1};
    }
    std::vector<int32_t> materialIndex = t.materialIndex;
    int materialBinding = SoVertexProperty::PER_VERTEX_INDEXED;
    bool anyMaterial = false;
    // The -1 face ends do not count as materials. If only index 0 occurs, one overall binding is
    // enough and no colours are stored.
    for (int32_t m : materialIndex) anyMaterial = anyMaterial || m > 0;
    if (!anyMaterial) {
        materialIndex = {0};
        materialBinding = SoVertexProperty::OVERALL;
    } else if (materialIndex == coordIndex) {
        materialIndex = {-1};
    }

    SoMaterial* material = nullptr;
    // Searching from the end finds the last material among the direct children. The pointer holds
    // no reference, so it must not be used after state is released.
    for (int i = state->getNumChildren() - 1; i >= 0 && material == nullptr; --i)
        if (state->getChild(i)->isOfType(SoMaterial::getClassTypeId()))
            material = static_cast<SoMaterial*>(state->getChild(i));

    auto* property = new SoVertexProperty;
    if (!points.empty()) property->vertex.setValues(0, int(points.size()), points.data());
    if (normals) {
        if (!vectors.empty()) property->normal.setValues(0, int(vectors.size()), vectors.data());
        property->normalBinding = SoVertexProperty::PER_VERTEX_INDEXED;
    }
    if (textureCoordinates && !texCoords.empty())
        property->texCoord.setValues(0, int(texCoords.size()), texCoords.data());
    property->materialBinding = materialBinding;
    if (material != nullptr && materialBinding != SoVertexProperty::OVERALL) {
        const SoMFFloat& transparency = material->transparency;
        std::vector<uint32_t> packed;
        // Colours are stored by diffuse index, which the material indices refer to. With three
        // colours and transparencies 0 and 0.5, the third colour also gets 0.5.
        for (int i = 0; i < material->diffuseColor.getNum(); ++i) {
            // A short transparency list repeats its last value.
            const float alpha = transparency.getNum() == 0
                                    ? 0.0f
                                    : transparency[std::min(i, transparency.getNum() - 1)];
            packed.push_back(material->diffuseColor[i].getPackedValue(alpha));
        }
        if (!packed.empty()) property->orderedRGBA.setValues(0, int(packed.size()), packed.data());
    }
    auto* faces = new SoIndexedFaceSet;
    faces->coordIndex.setValues(0, int(coordIndex.size()), coordIndex.data());
    if (normals) faces->normalIndex.setValues(0, int(normalIndex.size()), normalIndex.data());
    if (textureCoordinates)
        faces->textureCoordIndex.setValues(0, int(texIndex.size()), texIndex.data());
    faces->materialIndex.setValues(0, int(materialIndex.size()), materialIndex.data());
    faces->vertexProperty.setValue(property);
    state->unref();
    auto* result = new SoSeparator;
    result->addChild(faces);
    return result;
}

// ---- pass 4 ----

void ZvComplexityPass::apply(SoGroup* group) {
    auto* path = new SoPath(group);
    path->ref();
    walk(path, 0.5f);
    path->unref();
}

// value is a copy, so a complexity node acts on the siblings after it and the groups below them,
// and ends with its group. The path must end at a group and is handed back unchanged.
void ZvComplexityPass::walk(SoPath* path, float value) {
    auto* group = static_cast<SoGroup*>(path->getTail());
    for (int i = 0; i < group->getNumChildren(); ++i) {
        SoNode* child = group->getChild(i);
        if (child->isOfType(SoGroup::getClassTypeId())) {
            path->append(i);
            walk(path, value);
            path->pop();
        } else if (child->isOfType(SoComplexity::getClassTypeId())) {
            value = static_cast<SoComplexity*>(child)->value.getValue();
        } else if (child->isOfType(SoShape::getClassTypeId()) &&
                   std::fabs(value - 0.5f) > tolerance_) {
            // With a tolerance of 0.1, a complexity of 0.55 leaves the shape alone and 0.8 brings
            // it here. The shape must be on the path while tessellateShape collects its state, and
            // off it before the replacement.
            path->append(i);
            SoSeparator* made = tessellateShape(path, 0, normals_, textureCoordinates_);
            path->pop();
            made->ref();
            auto* faces = static_cast<SoIndexedFaceSet*>(made->getChild(0));
            // A shape that gives no triangles (lines, points) stays as it is
            // rather than vanishing.
            if (faces->coordIndex.getNum() > 0) replaceChild(group, i, faces);
            made->unref();
        }
    }
}

// ---- the import ----

SoNode* ZvImportConverter::restructure(SoSeparator* root) {
    // A file of one Separator is that Separator, as the toolkit reads it.
    SoNode* top = root;
    if (root->getNumChildren() == 1 && root->getChild(0)->isOfType(SoSeparator::getClassTypeId()))
        top = root->getChild(0);
    // The complexity walk, for one, visits only the children of its group, so top needs a parent
    // to be reached itself.
    auto* wrapper = new SoTransformSeparator;
    wrapper->ref();
    wrapper->addChild(top);
    ZvExpandPass(reporter_).apply(wrapper);
    ZvCleanupPass(reporter_).apply(wrapper);
    ZvTransformPass(reporter_).apply(wrapper);
    ZvComplexityPass(reporter_, options_.complexityTolerance, options_.tessellateNormals,
                     options_.tessellateTextureCoordinates)
        .apply(wrapper);
    if (options_.prune) ZvPrunePass(reporter_).apply(wrapper);
    // Either way the caller gets one reference to release. A single child is referenced before the
    // wrapper goes, as the wrapper may be its last holder.
    if (wrapper->getNumChildren() != 1) return wrapper;
    SoNode* only = wrapper->getChild(0);
    only->ref();
    wrapper->unref();
    return only;
}

// Returns 1 once the output file has been opened, and 0 when the scene cannot be read or the file
// cannot be opened. With a null outputPath the scene is still read and converted, which fills
// messages, but the result is 0.
int importScene(const char* inputPath, const char* outputPath, SbStringList* messages,
                const ZvImportOptions& options) {
    // The node-location table and the toolkit type names are process-wide.
    static std::mutex importing;
    std::lock_guard<std::mutex> lock(importing);
    ZvDB::saveNodeLocations();
    const int callbacks = ZvDB::enableChangeCallbacks(0);
    int result = 0;
    {
        ZvImportReporter reporter;
        ZvImportConverter converter(options, &reporter);
        // Both branches below must end this mapping, or shared names would go on finding toolkit
        // types after the import. On success it ends after restructure and before convertNode, so
        // conversion runs under the VRML97 names.
        ZvDB::beginOstrelReading();
        SoSeparator* read = ZvImportPass::readToolkitScene(inputPath, nullptr, &reporter);
        if (read == nullptr) {
            ZvDB::endOstrelReading();
        } else {
            SoNode* restructured = converter.restructure(read);
            ZvDB::endOstrelReading();
            auto* state = new ZvImportState;
            ZvNode* converted = converter.convertNode(restructured, state);
            delete state;
            SoOutput output;
            if (outputPath != nullptr && output.openFile(outputPath)) {
                result = 1;
                if (converted != nullptr) {
                    converted->ref();
                    ZvFileContext context;
                    ZvWriteAction action(&context, &output);
                    action.apply(converted);
                    converted->unref();
                }
                output.closeFile();
            } else if (converted != nullptr) {
                // Taking and dropping a reference frees a converted scene that nobody holds.
                converted->ref();
                converted->unref();
            }
            restructured->unref();
            read->unref();
        }
        if (messages != nullptr) {
            std::vector<SbString> lines;
            reporter.copyMessages(lines);
            for (const SbString& line : lines) messages->append(new SbString(line));
        }
    }
    ZvDB::freeNodeLocations();
    ZvDB::enableChangeCallbacks(callbacks);
    return result;
}
