#pragma once
// The name of the font text is drawn in, set by font nodes. Caches compare
// the name itself, so two nodes naming one font share caches.

#include <scenecore/SbName.h>
#include <scenecore/SoReplacedElement.h>

class SoFontNameElement : public SoReplacedElement {
    SO_ELEMENT_HEADER(SoFontNameElement)
    static void initClass();

    static void set(SoState* state, SoNode* node, const SbName& fontName);
    static const SbName& get(SoState* state);
    static SbName getDefault() { return SbName("defaultFont"); }

    void init(SoState* state) override;
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;

private:
    SbName name;
};
