#pragma once
// The OpenGL form of the viewport region: sends the viewport in pixels. A
// region never sent since init is sent even when equal, and a pop adopts
// the popped region when the restored one was never sent.

#include <scenecore/SoViewportRegionElement.h>

class SoGLViewportRegionElement : public SoViewportRegionElement {
    SO_ELEMENT_HEADER(SoGLViewportRegionElement)
    static void initClass();

    void init(SoState* state) override;
    void push(SoState* state) override;
    void pop(SoState* state, const SoElement* prevTopElement) override;

protected:
    void setElt(const SbViewportRegion& newRegion) override;

private:
    void send() const;

    SbBool notSent = TRUE;
};
