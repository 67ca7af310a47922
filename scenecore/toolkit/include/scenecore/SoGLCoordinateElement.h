#pragma once
// The OpenGL form of the coordinates: sends one point as a vertex.

#include <scenecore/SoCoordinateElement.h>

class SoGLCoordinateElement : public SoCoordinateElement {
    SO_ELEMENT_HEADER(SoGLCoordinateElement)
    static void initClass() { SO_ELEMENT_INIT_CLASS(SoGLCoordinateElement, SoCoordinateElement); }

    // glVertex of point i, which the caller keeps below getNum().
    void send(int index) const;
};
