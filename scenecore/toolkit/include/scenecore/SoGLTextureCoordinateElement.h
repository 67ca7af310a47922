#pragma once
// The OpenGL form of the texture coordinates: sends explicit coordinates
// per vertex, or has OpenGL generate them through a texgen function that
// issues the glTexGen calls (texture-coordinate function nodes, default
// coordinates of the texture bundle).

#include <scenecore/SoTextureCoordinateElement.h>

// Issues the glTexGen calls for S and T.
using SoTexCoordTexgenCB = void(void* userData);

class SoGLTextureCoordinateElement : public SoTextureCoordinateElement {
    SO_ELEMENT_HEADER(SoGLTextureCoordinateElement)
    static void initClass();

    // Sets the function for other actions, then turns generation on with
    // `texGenFunc` (or off without one).
    static void setTexGen(SoState* state, SoNode* node, SoTexCoordTexgenCB* texGenFunc,
                          void* texGenData = nullptr, SoTextureCoordinateFunctionCB* func = nullptr,
                          void* funcData = nullptr);
    // Registers the element with the caches being built.
    static const SoGLTextureCoordinateElement* getInstance(SoState* state);

    // glTexCoord of coordinate i, which the caller keeps below getNum().
    void send(int index) const;
    SoTexCoordTexgenCB* getTexGenFunction() const { return texgenCB; }

    void init(SoState* state) override;
    void push(SoState* state) override;
    void pop(SoState* state, const SoElement* prevTopElement) override;

private:
    void setElt(SoTexCoordTexgenCB* func, void* data);

    SoTexCoordTexgenCB* texgenCB = nullptr;
    void* texgenData = nullptr;
    SoState* copiedFrom = nullptr;
};
