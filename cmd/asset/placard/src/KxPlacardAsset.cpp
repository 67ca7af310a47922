/*
 * Holds what the placards share: size, mesh resolution, colouring, image, file handling and the
 * grid mesh. Most values live in the property table; width and height there are normalised by
 * setSize so that the longer side is 72, and the scale transform carries the real size. Changes of
 * size, resolution or image lead to updateGeometry, whose mesh builder writes coordinates, texture
 * coordinates and faces and then calls computeVertexColors. The mesh can be rebuilt, so saving
 * marks it as default and reconnect makes it again. Changes of appearance arrive through
 * appearanceChangedCB and need no new mesh.
 */
#include <framework/KxMetaMgr.h>
#include <imageload/YpImage.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <placard/KxPlacardAsset.h>
#include <scenecore/JwDragger.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/SbColor.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbString.h>
#include <scenecore/SoMFColor.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoSFVec2f.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
constexpr int32_t kPlacardRenderFormat = 1;
// Points to one scene unit, and its single-precision reciprocal.
constexpr float kPointsPerUnit = 72.0f;
constexpr float kUnitsPerPoint = 0.013888889f;
// No side of a mesh gets more cells than this, whatever a file or a user
// asked for: the mesh stays a size the editor can build and draw.
constexpr int kMaxMeshSide = 1024;
// Gradient directions of "gradientDirection".
constexpr int kNoGradient = -1;
constexpr int kLeftToRight = 0;
constexpr int kRadial = 2;

// Parameter of a value along [low, high]; 0 when the range is empty.
float placardRatio(float value, float low, float high) {
    const float span = high - low;
    return span != 0.0f ? (value - low) / span : 0.0f;
}
}  // namespace

// The factory is null here; the derived classes pass their own createInstance.
KX_ELEMENT_SOURCE(KxPlacardAsset, KxURLAsset, nullptr);
KX_ASSET_LIBRARY(Placard, "placard");

const QbString KxPlacardAsset::mygImplFile("placardProto.wrl");
const QbString KxPlacardAsset::mygProtoName("Placard");
// One definition is shared by the placards of each kind. It starts out null, and the constructor
// and loadProtoDef both hand it on.
ZvProtoDef* KxPlacardAsset::mygProtoDef = nullptr;
static KxAssetFrame::ProtoDefRelease kxPlacardProtoRelease(KxPlacardAsset::mygProtoDef);

KxPlacardAsset::KxPlacardAsset(KxMetaMgr* meta) : KxURLAsset(meta) {
    setNumTextureComponents(0);
    KxAssetFrame::requireProtoDef(mygProtoDef, mygImplFile, mygProtoName, getDllName(),
                                  MSG_MISSING_PROTO);
}

KxPlacardAsset::~KxPlacardAsset() = default;

void KxPlacardAsset::loadProtoDef() {
    KxAssetFrame::loadProtoDef(mygProtoDef, mygImplFile, mygProtoName);
}

// The result is 0 when the table leaves the variable untouched, so a missing field cannot be told
// from a stored 0.
int KxPlacardAsset::intValue(const char* fieldName) const {
    int value = 0;
    getPropertyTable().getValue(QbString(fieldName), value);
    return value;
}

float KxPlacardAsset::floatValue(const char* fieldName) const {
    float value = 0.0f;
    getPropertyTable().getValue(QbString(fieldName), value);
    return value;
}

// ---- size and mesh resolution ---------------------------------------------

float KxPlacardAsset::getWidth() const {
    // The field holds only the normalised side, so the real width needs the scale: a field of 72
    // under a scale of 2 is 144.
    const ZvTransform* scaleXf = getScaleTransform();
    const float scale = scaleXf != nullptr ? scaleXf->scale.getValue()[0] : 1.0f;
    return floatValue("width") * scale;
}

float KxPlacardAsset::getHeight() const {
    const ZvTransform* scaleXf = getScaleTransform();
    const float scale = scaleXf != nullptr ? scaleXf->scale.getValue()[1] : 1.0f;
    return floatValue("height") * scale;
}

// Splits a size into proportions and one scale. For 144 x 72 the fields become width 72 and height
// 72 x 72 / 144 = 36, and the scale is 144 / 72 = 2; getWidth and getHeight multiply them back to
// 144 and 72.
void KxPlacardAsset::setSize(float width, float height) {
    // A size that is not a positive number makes no placard: keep the old one.
    if (!(width > 0.0f && height > 0.0f && std::isfinite(width) && std::isfinite(height))) return;
    float scale = 0.0f;
    KxPropertyTable& sizes = getPropertyTable();
    if (height > width) {
        sizes.setValue(QbString("height"), static_cast<double>(kPointsPerUnit));
        sizes.setValue(QbString("width"), static_cast<double>(width * kPointsPerUnit / height));
        scale = height * kUnitsPerPoint;
    } else {
        sizes.setValue(QbString("height"), static_cast<double>(height * kPointsPerUnit / width));
        sizes.setValue(QbString("width"), static_cast<double>(kPointsPerUnit));
        scale = width * kUnitsPerPoint;
    }
    // The same factor goes to all three axes, so an uneven scale set earlier is lost.
    if (ZvTransform* scaleXf = getScaleTransform()) scaleXf->scale.setValue(scale, scale, scale);
    updateGeometry();
}

// Gives the stored counts as they are, with 0 for a missing one. Code that builds from them has to
// call limitMeshSize first.
void KxPlacardAsset::getMeshSize(int& columns, int& rows) const {
    const auto* mesh = placardField<SoMFInt32>("meshSize");
    columns = mesh != nullptr && mesh->getNum() > 0 ? (*mesh)[0] : 0;
    rows = mesh != nullptr && mesh->getNum() > 1 ? (*mesh)[1] : 0;
}

void KxPlacardAsset::limitMeshSize(int& first, int& second) const {
    first = std::clamp(first, 1, kMaxMeshSide);
    second = std::clamp(second, 1, kMaxMeshSide);
}

// The counts are limited before they are compared, so asking for 5000 columns on a mesh that
// already has 1024 rebuilds nothing.
void KxPlacardAsset::setMeshSize(int columns, int rows) {
    limitMeshSize(columns, rows);
    int oldColumns = 0;
    int oldRows = 0;
    getMeshSize(oldColumns, oldRows);
    if (columns == oldColumns && rows == oldRows) return;
    getPropertyTable().set1Value(QbString("meshSize"), 0, columns);
    getPropertyTable().set1Value(QbString("meshSize"), 1, rows);
    // -1 means that no facet count was asked for; getUserRequestedFacets then answers with columns
    // x rows. Callers that have a request must store it after this method.
    getPropertyTable().setValue(QbString("userRequestedFacets"), -1);
    updateGeometry();
}

// Raises each side on its own and lowers neither to the wish: a 4 x 4 mesh asked for 10 x 2
// becomes 10 x 4. The mesh is rebuilt once, after both sides.
void KxPlacardAsset::setMinimumMeshSize(int columns, int rows) {
    int current[2] = {0, 0};
    getMeshSize(current[0], current[1]);
    const int wanted[2] = {columns, rows};
    bool changed = false;
    for (int k = 0; k < 2; ++k) {
        if (current[k] >= wanted[k]) continue;
        int raised[2] = {current[0], current[1]};
        raised[k] = wanted[k];
        limitMeshSize(raised[0], raised[1]);
        // A side already at its limit stays as it is, however much more is wanted.
        if (raised[k] == current[k]) continue;
        current[k] = raised[k];
        getPropertyTable().set1Value(QbString("meshSize"), k, current[k]);
        changed = true;
    }
    if (changed) updateGeometry();
}

// Chooses near-square cells whose number comes close to the request. For a 200 x 100 placard and
// 16 facets, sqrt(2 x 16) + 0.5 rounds down to 6 columns, and 16 / 6 gives 3 rows, so 18 cells are
// built while 16 is remembered.
void KxPlacardAsset::setUserRequestedFacets(int facets) {
    facets = std::max(facets, 1);
    const auto nf = static_cast<float>(facets);
    const float aspect = getWidth() / getHeight();
    const float wanted = std::floor(std::sqrt(aspect * nf) + 0.5f);
    // An aspect that is no number (no size yet) gives one column per facet.
    const int columns =
        std::isnan(wanted) ? facets : static_cast<int>(std::clamp(wanted, 1.0f, nf));
    // Columns are between 1 and the facet count here, so the quotient is at least 1 and there is
    // no mesh without rows.
    const int rows = static_cast<int>(std::floor(nf / static_cast<float>(columns) + 0.5f));
    setMeshSize(columns, rows);
    // Written after setMeshSize, which would otherwise reset it to -1.
    getPropertyTable().setValue(QbString("userRequestedFacets"), facets);
}

int KxPlacardAsset::getUserRequestedFacets() const {
    const int asked = intValue("userRequestedFacets");
    if (asked != -1) return asked;
    int columns = 0;
    int rows = 0;
    getMeshSize(columns, rows);
    return columns * rows;
}

// ---- appearance -----------------------------------------------------------

void KxPlacardAsset::updateChoice() {
    const int choice = intValue("choice");
    // A hidden placard stays hidden when its appearance changes; only setVisibility leaves -1.
    if (choice == -1) return;
    const bool lit = intValue("lit") == 1;
    const bool gradient = intValue("gradientDirection") != kNoGradient;
    // Lit gives 0, or 2 with a gradient; unlit gives 1, or 3 with a gradient.
    const int next = lit ? (gradient ? 2 : 0) : (gradient ? 3 : 1);
    getPropertyTable().setValue(QbString("choice"), next);
}

void KxPlacardAsset::setVisibility(int visible) {
    if (visible != 0) {
        // Any value but -1 will do here: updateChoice returns early on -1 and would never bring
        // the placard back.
        getPropertyTable().setValue(QbString("choice"), 0);
        updateChoice();
    } else {
        getPropertyTable().setValue(QbString("choice"), -1);
    }
    KxAsset::setVisibility(visible);
}

void KxPlacardAsset::computeVertexColors() {
    const float w = floatValue("width");
    const float h = floatValue("height");
    // Half the width in scene units: width / 72 / 2. A width of 72 runs from -0.5 to 0.5, as in
    // the mesh builders, and x = 0 lies at t = 0.5.
    const float x0 = -w / 144.0f;
    const float y0 = -h / 144.0f;
    const int direction = intValue("gradientDirection");
    const bool oval = intValue("oval") == 1;
    SbColor diffuse(0.8f, 0.8f, 0.8f);
    SbColor bottom(0, 0, 0);
    SbColor top(1, 1, 1);
    getPropertyTable().getValue(QbString("diffuseColor"), diffuse);
    getPropertyTable().getValue(QbString("bottomOrLeftGradColor"), bottom);
    getPropertyTable().getValue(QbString("topOrRightGradColor"), top);
    int columns = 0;
    int rows = 0;
    getMeshSize(columns, rows);
    // Has to give the same counts as the mesh builder used, or the ring worked out from a vertex
    // index would be wrong.
    limitMeshSize(columns, rows);

    auto* coords = placardField<SoMFVec3f>("coord");
    auto* colors = placardField<SoMFColor>("color");
    if (coords == nullptr || colors == nullptr) return;
    const int count = coords->getNum();
    // Without a gradient each vertex keeps the diffuse colour.
    std::vector<SbColor> values(static_cast<size_t>(count), diffuse);
    for (int i = 0; direction != kNoGradient && i < count; ++i) {
        const SbVec3f& p = (*coords)[i];
        float t = 0.0f;
        if (direction == kLeftToRight) {
            t = placardRatio(p[0], x0, -x0);
        } else if (direction == kRadial && oval) {
            // Ring r of the radial mesh holds vertices (r-1)*columns+1 .. r*columns.
            const int ring = i == 0 ? 0 : (i + columns - 1) / columns;
            // With 16 sectors and 2 rings, vertex 16 is in ring (16 + 15) / 16 = 1 and gets t =
            // 0.5, and vertex 17 is in ring 2 and gets t = 1. Without rings the lone centre takes
            // the bottom colour.
            t = rows > 0 ? static_cast<float>(ring) / static_cast<float>(rows) : 0.0f;
        } else {
            // Bottom to top, also for a radial gradient on a grid.
            t = placardRatio(p[1], y0, -y0);
        }
        values[static_cast<size_t>(i)] = bottom * (1.0f - t) + top * t;
    }
    // Keeps one colour per vertex, also when the new mesh has fewer vertices than the old.
    colors->setNum(count);
    if (count > 0) colors->setValues(0, count, values.data());
}

// The component count decides who owns colour and transparency. With 1 component both stay with
// the placard, with 2 only the colour, with 3 only the transparency, and with 4 neither;
// transparency also needs "lit".
void KxPlacardAsset::updateCapabilities() {
    const bool textured = hasTexture() != 0;
    const unsigned long components = getNumTextureComponents();
    const bool colourImage = textured && components >= 3;
    setAttributeSettable(ATTR_COLOR, !colourImage);
    setAttributeSettable(18, !colourImage);
    const bool lit = intValue("lit") != 0;
    for (int attribute : {5, 6, 7}) setAttributeSettable(attribute, lit);
    // An image with alpha, or of unknown components, owns the transparency.
    const bool imageTransparency = textured && components != 1 && components != 3;
    setAttributeSettable(ATTR_TRANSPARENCY, lit && !imageTransparency);
    for (int attribute : {1, 2, 3, 8, 12, 13, 14, 16, 17, 19, 20})
        setAttributeSettable(attribute, true);
    for (int attribute : {9, 10, 11, 24}) setAttributeSettable(attribute, textured);
}

void KxPlacardAsset::appearanceChangedCB(QbCallbackObj*, void* userData, void* callData) {
    auto* placard = static_cast<KxPlacardAsset*>(userData);
    // The manager reports changes of other assets too. The cast to KxAsset comes before the one to
    // void because a base class pointer may have another address than the object.
    if (placard == nullptr || callData != static_cast<void*>(static_cast<KxAsset*>(placard)))
        return;
    placard->updateChoice();
    placard->computeVertexColors();
    placard->updateCapabilities();
}

void KxPlacardAsset::addCallbacks() {
    KxMetaMgr* meta = getMetaMgr();
    if (QbMgr* assets = meta != nullptr ? meta->getAssetMgr() : nullptr)
        assets->addCallback(KxAssetMgr::ASSET_APPEARANCE_CHANGED_CB, &appearanceChangedCB, this);
}

// Function and user data must match those given in addCallbacks. The manager holds a plain pointer
// to this placard, so the pair has to be undone while the placard still exists.
void KxPlacardAsset::removeCallbacks() {
    KxMetaMgr* meta = getMetaMgr();
    if (QbMgr* assets = meta != nullptr ? meta->getAssetMgr() : nullptr)
        assets->removeCallback(KxAssetMgr::ASSET_APPEARANCE_CHANGED_CB, &appearanceChangedCB, this);
}

// ---- the image --------------------------------------------------------------

int KxPlacardAsset::setUrl(QbString url, KxMetaMgr* meta) {
    // Runs before the image is read, so the mesh exists even when the read fails. reconnect relies
    // on this and calls updateGeometry itself only when there is no path.
    updateGeometry();
    if (url.getLength() == 0) {
        setNumTextureComponents(0);
        updateCapabilities();
        return KxURLAsset::setUrl(url, meta);
    }
    const std::string path(static_cast<const char*>(QbCharString(url)));
    int32_t width = 0;
    int32_t height = 0;
    int32_t components = 0;
    {
        // The image lives only in this block; its size and component count are all that is carried
        // out of it.
        YpImage image(kPlacardRenderFormat);
        const int32_t read = image.readImage(path);
        if (read != 1) {
            KxErrorMgr::postErrorMessage(getDllName(),
                                         read == -6 ? MSG_CANNOT_OPEN_IMAGE : MSG_CANNOT_READ_IMAGE,
                                         path.c_str(), 0);
            // Nothing of the old image has been touched yet, so there is nothing to put back.
            return 0;
        }
        width = image.getWidth();
        height = image.getHeight();
        components = image.getComponents();
    }
    // Remembered so that the dragger is rebuilt only if the size changes, and so that a refused
    // URL can be undone.
    const float oldWidth = getWidth();
    const float oldHeight = getHeight();
    const unsigned long oldTexWidth = texWidth;
    const unsigned long oldTexHeight = texHeight;
    const unsigned long oldComponents = getNumTextureComponents();
    // A negative size would turn into a huge unsigned number, so it is raised to 0 first.
    texWidth = static_cast<unsigned long>(std::max(width, 0));
    texHeight = static_cast<unsigned long>(std::max(height, 0));
    setNumTextureComponents(static_cast<unsigned long>(components) & 7u);
    const int result = KxURLAsset::setUrl(url, meta);
    if (result == 0) {
        // The URL was refused: the old image stays the placard's.
        texWidth = oldTexWidth;
        texHeight = oldTexHeight;
        setNumTextureComponents(oldComponents);
        updateCapabilities();
        return 0;
    }
    if (getWidth() != oldWidth || getHeight() != oldHeight) updateDragger();
    return result;
}

void KxPlacardAsset::updateDragger() {
    ZvTransform* xf = getTransform();
    auto* object = xf != nullptr ? dynamic_cast<JwTangibleObject*>(xf->getObject()) : nullptr;
    auto* dragger = object != nullptr ? dynamic_cast<JwDragger*>(object->getDragger()) : nullptr;
    if (dragger != nullptr) dragger->updateContextDependentGeometry(0, 1, 1);
}

// ---- writing and reading ----------------------------------------------------

void KxPlacardAsset::markGeneratedDefault(bool isDefault) {
    // These four arrays follow from the other fields. A field marked as default is left out when
    // the scene is written, which keeps the mesh out of the file.
    for (const char* generated : {"coord", "texCoord", "coordIndex", "color"})
        if (SoField* f = getPropertyTable().getField(QbString(generated))) f->setDefault(isDefault);
}

void KxPlacardAsset::preWrite(KxWriteKind kind) {
    KxURLAsset::preWrite(kind);
    // Only a SAVE_COPY carries the mesh with it; the other kinds leave it to be rebuilt by
    // reconnect.
    markGeneratedDefault(kind != SAVE_COPY);
}

void KxPlacardAsset::postWrite(KxWriteKind kind) {
    KxURLAsset::postWrite(kind);
    // Takes back what preWrite did for the copy, so that the next save leaves the mesh out again.
    if (kind == SAVE_COPY) markGeneratedDefault(true);
}

void KxPlacardAsset::negateTexCenter() {
    SoField* field =
        getProto() != nullptr ? findFieldByName(QbString("texCenter"), getProto()) : nullptr;
    // The type is checked because the static cast below does not check it.
    if (field == nullptr || !field->isOfType(SoSFVec2f::getClassTypeId())) return;
    auto* center = static_cast<SoSFVec2f*>(field);
    // A second call would undo the first: (0.5, 0.5) becomes (-0.5, -0.5) and then (0.5, 0.5)
    // again. So it must run once per file.
    center->setValue(-center->getValue());
}

void KxPlacardAsset::replaceProto(ZvBaseGroup* parent, long fileVersion) {
    ZvProtoUse* old = getProto();
    // Keeps the old proto use alive while the base class swaps it; the unref at the end lets it
    // go.
    if (old != nullptr) old->ref();
    KxURLAsset::replaceProto(parent, fileVersion);
    // Inside reconnect the file's "texCenter" is turned once, there.
    if (fileVersion < 22 && !reconnecting) negateTexCenter();
    if (old != nullptr) old->unref();
}

int KxPlacardAsset::reconnect(ZvCullingGroup* root, long fileVersion) {
    // Tells replaceProto, should the base class call it from here, to leave "texCenter" to this
    // method. Cleared before the failure return so that later replacements are not affected.
    reconnecting = true;
    const int connected = KxURLAsset::reconnect(root, fileVersion);
    reconnecting = false;
    if (connected == 0) return 0;
    if (fileVersion < 22) negateTexCenter();
    SbString url;
    const auto* urls = placardField<SoMFString>("url");
    if (urls != nullptr && urls->getNum() > 0) url = (*urls)[0];
    std::string path;
    // Reads the image again to learn its size and components. The result is not looked at: a
    // missing image does not stop the placard from being connected.
    if (url.getLength() > 0 && KxFileMgr::convertUrlToDos(url.getString(), path))
        setUrl(QbString(path.c_str()), getMetaMgr());
    else
        updateGeometry();
    return 1;
}

// Turns the stored scale into one that does not depend on the extent: a scale of (1, 1) over an
// extent of 1 x 0.75 becomes (1, 1.333). Must be called after the mesh is rebuilt and once only,
// since each call divides again.
void KxPlacardAsset::repairTexScale(long fileVersion) {
    if (fileVersion >= 24) return;
    const auto* texCoords = placardField<SoMFVec2f>("texCoord");
    if (texCoords == nullptr) return;
    // The limits start the wrong way round, so an empty field ends with no extent and the scale is
    // kept.
    float uMin = 9999.0f;
    float vMin = 9999.0f;
    float uMax = -9999.0f;
    float vMax = -9999.0f;
    for (int i = 0; i < texCoords->getNum(); ++i) {
        const SbVec2f& uv = (*texCoords)[i];
        uMin = std::min(uMin, uv[0]);
        uMax = std::max(uMax, uv[0]);
        vMin = std::min(vMin, uv[1]);
        vMax = std::max(vMax, uv[1]);
    }
    // No extent to divide by: the stored scale is the best there is.
    if (!(uMax > uMin && vMax > vMin)) return;
    SbVec2f texScale(1.0f, 1.0f);
    getPropertyTable().getValue(QbString("texScale"), texScale);
    getPropertyTable().setValue(QbString("texScale"),
                                SbVec2f(texScale[0] / (uMax - uMin), texScale[1] / (vMax - vMin)));
}

// ---- the grid mesh ------------------------------------------------------------

SbVec2f KxPlacardAsset::worldScale() const {
    KxMetaMgr* meta = getMetaMgr();
    auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
    // Without an asset manager the placard counts as unscaled.
    if (assets == nullptr) return SbVec2f(1.0f, 1.0f);
    SbMatrix matrix;
    assets->getAssetMatrix(const_cast<KxPlacardAsset*>(this), matrix);
    SbVec3f translation;
    SbVec3f scale;
    SbRotation rotation;
    SbRotation scaleOrientation;
    // The matrix is split so that a rotation does not get mixed into the scale; only x and y
    // matter to a flat placard.
    matrix.getTransform(translation, rotation, scale, scaleOrientation);
    return SbVec2f(scale[0], scale[1]);
}

// Scales the sides so that the longer half is 0.5: 72 x 36 gives (0.5, 0.25). With both sides 0
// the answer is (0.5, 0.5), which avoids dividing by 0.
SbVec2f KxPlacardAsset::normalisedHalfExtents() const {
    const float w = floatValue("width");
    const float h = floatValue("height");
    if (w > h) return SbVec2f(0.5f, 0.5f * h / w);
    return SbVec2f(h > 0.0f ? 0.5f * w / h : 0.5f, 0.5f);
}

// Vertices run row by row from the bottom left corner, (columns + 1) to a row. With fitTexScale
// the texture scale is rewritten as well; otherwise the stored one stays.
void KxPlacardAsset::buildGridMesh(bool fitTexScale) {
    auto* coords = placardField<SoMFVec3f>("coord");
    auto* texCoords = placardField<SoMFVec2f>("texCoord");
    auto* faces = placardField<SoMFInt32>("coordIndex");
    if (coords == nullptr || texCoords == nullptr || faces == nullptr) return;
    const float w = floatValue("width");
    const float h = floatValue("height");
    const SbVec2f half = normalisedHalfExtents();
    int c = 0;
    int r = 0;
    getMeshSize(c, r);
    // At least one cell a side, so that the steps below do not divide by 0.
    limitMeshSize(c, r);

    const float x0 = -w / 144.0f;
    const float x1 = -x0;
    const float y0 = -h / 144.0f;
    const float y1 = -y0;
    const float dx = (x1 - x0) / static_cast<float>(c);
    const float dy = (y1 - y0) / static_cast<float>(r);

    // The texture spans the longer side as seen after scaling and a centred
    // part of the other, so the asset's scale does not stretch it.
    const SbVec2f scale = worldScale();
    // For a 72 x 36 placard of 4 x 4 cells under an even scale of 2, a = 1 and b = 0.5. Then du =
    // 0.25 and dv = 0.5 / 4 = 0.125, the extent is (1, 0.5), and v runs from 0.25 to 0.75.
    const float a = half[0] * scale[0];
    const float b = half[1] * scale[1];
    float du = 1.0f / static_cast<float>(c);
    float dv = 1.0f / static_cast<float>(r);
    if (a > b)
        dv = (b / a) / static_cast<float>(r);
    else if (b > 0.0f)
        du = (a / b) / static_cast<float>(c);
    const SbVec2f dim(static_cast<float>(c) * du, static_cast<float>(r) * dv);
    getPropertyTable().setValue(QbString("textureDim"), dim);
    const float uMin = 0.5f - dim[0] / 2.0f;
    const float vMin = 0.5f - dim[1] / 2.0f;

    std::vector<SbVec3f> points;
    std::vector<SbVec2f> uvs;
    // With sides of at most 1024 this is 1025 x 1025 = 1050625 at the most, well within an int.
    points.reserve(static_cast<size_t>((c + 1) * (r + 1)));
    uvs.reserve(points.capacity());
    for (int i = 0; i <= r; ++i) {
        // The last row takes the edge itself, not a sum of steps, so rounding cannot move the
        // border; the last column does the same.
        const float y = i == r ? y1 : y0 + static_cast<float>(i) * dy;
        for (int j = 0; j <= c; ++j) {
            const float x = j == c ? x1 : x0 + static_cast<float>(j) * dx;
            points.emplace_back(x, y, 0.0f);
            uvs.emplace_back(uMin + static_cast<float>(j) * du, vMin + static_cast<float>(i) * dv);
        }
    }
    std::vector<int32_t> index;
    index.reserve(static_cast<size_t>(5 * c * r));
    for (int i = 0; i < r; ++i) {
        for (int j = 0; j < c; ++j) {
            // With 4 columns, the cell at i = 1, j = 2 has below = 7 and above = 12, so its face
            // is 7, 8, 13, 12, counterclockwise, and -1 ends it.
            const int32_t below = i * (c + 1) + j;
            const int32_t above = (i + 1) * (c + 1) + j;
            index.insert(index.end(), {below, below + 1, above + 1, above, -1});
        }
    }
    // A coarser mesh has fewer entries than the old one, and setValues alone would leave the
    // surplus behind.
    coords->setNum(0);
    texCoords->setNum(0);
    faces->setNum(0);
    coords->setValues(0, static_cast<int>(points.size()), points.data());
    texCoords->setValues(0, static_cast<int>(uvs.size()), uvs.data());
    faces->setValues(0, static_cast<int>(index.size()), index.data());
    if (fitTexScale) {
        const SbVec2f texScale = du > dv ? SbVec2f(1.0f, du / dv) : SbVec2f(dv / du, 1.0f);
        getPropertyTable().setValue(QbString("texScale"), texScale);
    }
    // Comes last because it reads the new vertices and makes one colour for each.
    computeVertexColors();
}
