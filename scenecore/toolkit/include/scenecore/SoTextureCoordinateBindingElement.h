/*
 * Stores the binding as an integer through the base class, under this class's own stack index, and
 * casts it back to the enumeration on reading.
 */
#pragma once
// How texture coordinates are bound to vertices; set by texture-coordinate-
// binding nodes.

#include <cstdint>

#include <scenecore/SoInt32Element.h>

class SoTextureCoordinateBindingElement : public SoInt32Element {
    SO_ELEMENT_HEADER(SoTextureCoordinateBindingElement)
    enum Binding { PER_VERTEX = 2, PER_VERTEX_INDEXED = 3 };

    static void initClass() {
        SO_ELEMENT_INIT_CLASS(SoTextureCoordinateBindingElement, SoInt32Element);
    }
    static void set(SoState* state, Binding val) {
        SoInt32Element::set(classStackIndex, state, val);
    }
    // The node is ignored, so both overloads store the same thing.
    static void set(SoState* state, const SoNode*, Binding val) { set(state, val); }
    static Binding get(SoState* state) {
        return static_cast<Binding>(SoInt32Element::get(classStackIndex, state));
    }
    static Binding getDefault() { return PER_VERTEX_INDEXED; }

    // Until something is set, the state holds 3, PER_VERTEX_INDEXED.
    void init(SoState*) override { value = getDefault(); }
};
