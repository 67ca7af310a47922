#pragma once
// The accumulation pass being drawn, so that caches built in one pass are
// not replayed in another.

#include <scenecore/SoSubElement.h>

class SoGLRenderPassElement : public SoElement {
    SO_ELEMENT_HEADER(SoGLRenderPassElement)
    static void initClass();

    static void set(SoState* state, int pass);
    static int get(SoState* state);

    void init(SoState* state) override;
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;

private:
    int passNum = 0;
};
