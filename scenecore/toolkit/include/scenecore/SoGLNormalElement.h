#pragma once
// The OpenGL form of the normals: sends one normal; OpenGL normalizes
// them, since transforms may scale.

#include <scenecore/SoNormalElement.h>

class SoGLNormalElement : public SoNormalElement {
    SO_ELEMENT_HEADER(SoGLNormalElement)
    static void initClass() { SO_ELEMENT_INIT_CLASS(SoGLNormalElement, SoNormalElement); }

    // glNormal of normal i, which the caller keeps below getNum().
    void send(int index) const;
    void init(SoState* state) override;
};
