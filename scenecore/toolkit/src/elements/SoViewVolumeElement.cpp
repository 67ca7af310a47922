/*
 * Keeps the current view volume, replaced as a whole by each set together with the id of the
 * setting node; until then it is an orthographic box from -1 to 1 on each axis.
 */
#include <scenecore/SoViewVolumeElement.h>

void SoViewVolumeElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoViewVolumeElement, SoReplacedElement);
}

void SoViewVolumeElement::init(SoState* state) {
    SoReplacedElement::init(state);
    volume.ortho(-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f);
}

void SoViewVolumeElement::set(SoState* state, SoNode* node, const SbViewVolume& viewVolume) {
    if (auto* elt = static_cast<SoViewVolumeElement*>(getElement(state, classStackIndex, node)))
        elt->volume = viewVolume;
}

const SbViewVolume& SoViewVolumeElement::get(SoState* state) {
    return static_cast<const SoViewVolumeElement*>(getConstElement(state, classStackIndex))->volume;
}
