/*
 * Shows an appearance's texture on a square in front of a grey checkerboard, so that transparency
 * can be seen. Create builds the scene from text, finds the three nodes that change and takes the
 * placeholder's spot; setValue then writes the appearance into those nodes and asks for a repaint.
 * The node pointers are good only while the scene lives, and a null material_ tells setValue that
 * none of them may be used.
 */
#include <assetkit/KxAppearance.h>
#include <assetkit/KxTextureSwatchlet.h>

#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoTexture2.h>
#include <scenecore/ZvDB.h>

#include <cstring>

namespace {
// The camera sees 2 units in height, so the mesh from -2 to 2 shows only its middle, and a 2 by 2
// face in front at z 1 covers the view. createSceneGraph needs the names MTL, TEX and COORD.
const char kSwatchScene[] = R"(#Ostrel V2.1 ascii
Separator {
  OrthographicCamera { position 0 0 4 nearDistance 1 farDistance 6 height 2 }
  Separator {
    LightModel { model BASE_COLOR }
    BaseColor { rgb [ 0.3 0.3 0.3, 0.6 0.6 0.6, 0.6 0.6 0.6, 0.3 0.3 0.3 ] }
    MaterialBinding { value PER_FACE }
    Coordinate3 { point [ -2 2 0, 0 2 0, 2 2 0, -2 0 0, 0 0 0, 2 0 0, -2 -2 0, 0 -2 0, 2 -2 0 ] }
    QuadMesh { verticesPerColumn 3 verticesPerRow 3 }
  }
  Separator {
    LightModel { model BASE_COLOR }
    Complexity { value 0.9 textureQuality 0.9 }
    DEF MTL Material {
      ambientColor 0 0 0 specularColor 0 0 0 emissiveColor 0 0 0 shininess 0.2
    }
    DEF TEX Texture2 { }
    TextureCoordinate2 { point [ 0 0, 1 0, 1 1, 0 1 ] }
    TextureCoordinateBinding { value PER_VERTEX }
    DEF COORD Coordinate3 { point [ -1 -1 1, 1 -1 1, 1 1 1, -1 1 1 ] }
    FaceSet { }
  }
}
)";

// Names are looked up in this swatch's own scene: another swatchlet's
// scene has nodes of the same names.
SoNode* findSwatchNode(SoNode* root, const char* name) {
    SoSearchAction search;
    search.setName(SbName(name));
    search.setFind(SoSearchAction::FIND_NAME);
    search.apply(root);
    SoPath* path = search.getPath();
    return path != nullptr ? path->getTail() : nullptr;
}

void setSwatchCorners(SoCoordinate3* coords, float w, float h) {
    // The order, anticlockwise from the lower left, matches the scene's texture coordinates;
    // another order would turn or mirror the image.
    const SbVec3f corners[4] = {SbVec3f(-w / 2, -h / 2, 1), SbVec3f(w / 2, -h / 2, 1),
                                SbVec3f(w / 2, h / 2, 1), SbVec3f(-w / 2, h / 2, 1)};
    coords->point.setValues(0, 4, corners);
    coords->point.setNum(4);
}
}  // namespace

KxTextureSwatchlet::KxTextureSwatchlet() = default;

KxTextureSwatchlet::~KxTextureSwatchlet() = default;

int KxTextureSwatchlet::createSceneGraph() {
    SoNode* root = nullptr;
    {
        SoInput in;
        in.setBuffer(kSwatchScene, std::strlen(kSwatchScene));
        const ZvDB::OstrelReadingScope toolkitNames;
        if (!SoDB::read(&in, root) || root == nullptr) return 0;
    }
    // The searches put root in a path and release it again; without this reference that could
    // delete the scene. unrefNoDelete later gives the reference back without deleting root.
    root->ref();
    SoNode* mtl = findSwatchNode(root, "MTL");
    SoNode* tex = findSwatchNode(root, "TEX");
    SoNode* coord = findSwatchNode(root, "COORD");
    setSceneGraph(root);
    root->unrefNoDelete();
    if (mtl == nullptr || tex == nullptr || coord == nullptr ||
        !mtl->isOfType(SoMaterial::getClassTypeId()) ||
        !tex->isOfType(SoTexture2::getClassTypeId()) ||
        !coord->isOfType(SoCoordinate3::getClassTypeId())) {
        material_ = nullptr;
        return 0;
    }
    material_ = static_cast<SoMaterial*>(mtl);
    texture_ = static_cast<SoTexture2*>(tex);
    coords_ = static_cast<SoCoordinate3*>(coord);
    return 1;
}

int KxTextureSwatchlet::Create(plat::ui::Window* parent, plat::ui::Window* placeholder) {
    if (parent == nullptr || placeholder == nullptr) return 0;
    setTransparencyType(SoGLRenderAction::BLENDED);
    autoRedraw_ = 0;
    if (!createSceneGraph()) return 0;
    // Copied now because the placeholder is destroyed before the window that replaces it is
    // created.
    plat::ui::Rect r = placeholder->rect();
    if (placeholder->parent() != parent) return 0;
    // A non-square placeholder keeps its bottom edge and width: width 40 with bottom 100 gives top
    // 60.
    if (r.height() != r.width()) r.top = r.bottom - r.width();
    parent->destroyChild(*placeholder);
    if (!OpenGLWnd::Create(parent, r, 0) || !setContext()) return 0;
    return 1;
}

void KxTextureSwatchlet::setValue(KxAppearance* a) {
    if (a == nullptr) return;
    appearance_ = a;
    if (!hasContext() || material_ == nullptr) return;
    // With notification off, the many field changes below cause none of their own; the single
    // touch at the end, after it is back on, reports them together.
    material_->enableNotify(FALSE);
    texture_->enableNotify(FALSE);
    coords_->enableNotify(FALSE);
    const SbString& file = a->getUrlFile();
    const uint32_t mixed = a->getTrivalueFlags();
    if ((mixed & KxAppearance::UrlSet) != 0 || file.getLength() == 0) {
        material_->diffuseColor.setValue(getSchemeBackgroundColor());
        material_->transparency.setValue(0);
        texture_->filename.setValue("");
        setSwatchCorners(coords_, 2, 2);
    } else {
        material_->diffuseColor.setValue(
            (mixed & KxAppearance::DiffuseColorSet) != 0 ? SbColor(1, 1, 1) : a->getDiffuseColor());
        material_->transparency.setValue(
            (mixed & KxAppearance::TransparencySet) != 0 ? 0.0f : a->getTransparency());
        texture_->filename.setValue(file);
        // Two and four components include alpha, so the material's transparency is set to 0 and
        // the texture's alone counts. Three and four bring their own colour, and white leaves that
        // unchanged under MODULATE; one and two are tinted by the diffuse colour.
        switch (a->getUrlComponents()) {
            case 1: texture_->model.setValue(SoTexture2::MODULATE); break;
            case 2:
                material_->transparency.setValue(0);
                texture_->model.setValue(SoTexture2::MODULATE);
                break;
            case 3:
                texture_->model.setValue(SoTexture2::MODULATE);
                material_->diffuseColor.setValue(SbColor(1, 1, 1));
                break;
            case 4:
                material_->transparency.setValue(0);
                texture_->model.setValue(SoTexture2::MODULATE);
                material_->diffuseColor.setValue(SbColor(1, 1, 1));
                break;
            default: break;
        }
        float wt = float(a->getUrlWidth()), ht = float(a->getUrlHeight());
        if (wt <= 0 || ht <= 0) wt = ht = 2;
        // The longer side fills the view's 2 units: 400 by 100 gives r 4 and a face of 2 by 0.5.
        const float r = wt / ht;
        if (wt > ht)
            setSwatchCorners(coords_, 2, 2 / r);
        else
            setSwatchCorners(coords_, 2 * r, 2);
    }
    material_->enableNotify(TRUE);
    texture_->enableNotify(TRUE);
    coords_->enableNotify(TRUE);
    material_->touch();
    // The scene manager's redraw waits for the sensor queue; the swatch is
    // wanted at the next paint.
    updateWindow();
}

void KxTextureSwatchlet::onDestroy() {
    ZvRenderArea::onDestroy();
    material_ = nullptr;
    texture_ = nullptr;
    coords_ = nullptr;
}
