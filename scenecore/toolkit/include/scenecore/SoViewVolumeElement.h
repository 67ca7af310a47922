/*
 * Keeps an SbViewVolume in the traversal state as a replaced element: set stores one on behalf of
 * a node, get reads the current one.
 */
#pragma once
// The view volume of the camera in force.

#include <scenecore/SbViewVolume.h>
#include <scenecore/SoReplacedElement.h>

class SoViewVolumeElement : public SoReplacedElement {
    SO_ELEMENT_HEADER(SoViewVolumeElement)
    static void initClass();

    static void set(SoState* state, SoNode* node, const SbViewVolume& viewVolume);
    static const SbViewVolume& get(SoState* state);

    void init(SoState* state) override;

private:
    SbViewVolume volume;
};
