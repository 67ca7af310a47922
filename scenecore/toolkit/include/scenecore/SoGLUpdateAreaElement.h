#pragma once
// The part of the window a render pass redraws, as fractions of the
// window: sent as the scissor box (the render action switches scissor
// testing).

#include <scenecore/SbVec2f.h>
#include <scenecore/SoSubElement.h>

class SoGLUpdateAreaElement : public SoElement {
    SO_ELEMENT_HEADER(SoGLUpdateAreaElement)
    static void initClass();

    static void set(SoState* state, const SbVec2f& origin, const SbVec2f& size);
    // TRUE when the area is the whole window.
    static SbBool get(SoState* state, SbVec2f& origin, SbVec2f& size);
    static SbVec2f getDefaultOrigin() { return SbVec2f(0.0f, 0.0f); }
    static SbVec2f getDefaultSize() { return SbVec2f(1.0f, 1.0f); }

    void init(SoState* state) override;
    void push(SoState* state) override;
    void pop(SoState* state, const SoElement* prevTopElement) override;
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;

private:
    void send(SoState* state) const;

    SbVec2f origin{0.0f, 0.0f};
    SbVec2f size{1.0f, 1.0f};
    SbBool notSent = TRUE;
};
