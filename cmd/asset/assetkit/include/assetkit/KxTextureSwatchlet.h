#pragma once
// A square preview of an appearance's texture on a checkerboard, rendered
// from a small built-in scene.

#include <assetkit/ZvRenderArea.h>

class KxAppearance;
class SoCoordinate3;
class SoMaterial;
class SoTexture2;

class KxTextureSwatchlet : public ZvRenderArea {
public:
    KxTextureSwatchlet();
    ~KxTextureSwatchlet() override;

    // Takes the place of `placeholder` (a control of `parent`, destroyed),
    // made square by moving its top edge; 0 on failure.
    int Create(plat::ui::Window* parent, plat::ui::Window* placeholder);
    using OpenGLWnd::Create;

    // Shows the appearance's texture, colour and transparency.
    void setValue(KxAppearance* appearance);

    // The named nodes of the scene; null before Create and after destruction.
    SoMaterial* materialNode() const { return material_; }
    SoTexture2* textureNode() const { return texture_; }
    SoCoordinate3* coordNode() const { return coords_; }

protected:
    void onDestroy() override;

private:
    int createSceneGraph();

    KxAppearance* appearance_ = nullptr;
    SoMaterial* material_ = nullptr;
    SoTexture2* texture_ = nullptr;
    SoCoordinate3* coords_ = nullptr;
};
