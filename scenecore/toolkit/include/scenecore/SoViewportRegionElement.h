#pragma once
// The window and viewport of the traversal, set by actions and cameras.

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoSubElement.h>

class SoViewportRegionElement : public SoElement {
    SO_ELEMENT_HEADER(SoViewportRegionElement)
    static void initClass();

    static void set(SoState* state, const SbViewportRegion& region);
    // An empty region (0 by 0) when the action does not enable the stack.
    static const SbViewportRegion& get(SoState* state);

    void init(SoState* state) override;
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;

protected:
    virtual void setElt(const SbViewportRegion& newRegion) { region = newRegion; }

    SbViewportRegion region;

private:
    static inline const SbViewportRegion emptyRegion{short(0), short(0)};
};
