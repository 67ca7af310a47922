#pragma once
// The hidden-line pass of the scene manager, for the nodes: 0 normal
// rendering, 1 the first hidden-line pass, 2 the second. Line sets, point
// sets and the editor's draggers draw nothing in pass 1.

#include <scenecore/SoInt32Element.h>

class ZvHiddenLinePassElement : public SoInt32Element {
    SO_ELEMENT_HEADER(ZvHiddenLinePassElement)
    static void initClass();

    static void set(SoState* state, int pass);
    static int get(SoState* state);

    void init(SoState* state) override;
};
