/*
 * Sends one coordinate to OpenGL with three or four components.
 */
#include <scenecore/SoGLCoordinateElement.h>

#include <platformgl/Gl.h>

void SoGLCoordinateElement::send(int index) const {
    if (is3D())
        gl::Vertex3fv(get3(index).getValue());
    else
        gl::Vertex4fv(get4(index).getValue());
}
