#pragma once
// How normals are bound to the parts of vertex shapes; set by normal-binding
// and vertex-property nodes.

#include <cstdint>

#include <scenecore/SoInt32Element.h>
#include <scenecore/SoMaterialBindingElement.h>

class SoNormalBindingElement : public SoInt32Element {
    SO_ELEMENT_HEADER(SoNormalBindingElement)
    // The same values as material bindings.
    using Binding = SoMaterialBindingElement::Binding;
    using enum SoMaterialBindingElement::Binding;

    static void initClass() { SO_ELEMENT_INIT_CLASS(SoNormalBindingElement, SoInt32Element); }
    static void set(SoState* state, Binding val) {
        SoInt32Element::set(classStackIndex, state, val);
    }
    static void set(SoState* state, const SoNode*, Binding val) { set(state, val); }
    static Binding get(SoState* state) {
        return static_cast<Binding>(SoInt32Element::get(classStackIndex, state));
    }
    static Binding getDefault() { return PER_VERTEX_INDEXED; }

    void init(SoState*) override { value = getDefault(); }
};
