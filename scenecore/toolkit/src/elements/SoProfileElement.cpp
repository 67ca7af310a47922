#include <scenecore/SoField.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoProfileElement.h>
#include <scenecore/SoSFEnum.h>

void SoProfileElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoProfileElement, SoAccumulatedElement);
}

SoProfileElement::~SoProfileElement() { profiles.truncate(0); }

void SoProfileElement::init(SoState*) { profiles.truncate(0); }

void SoProfileElement::push(SoState*) {
    const auto* below = static_cast<const SoProfileElement*>(getNextInStack());
    profiles = below->profiles;
    copyNodeIds(below);
}

namespace {
// The profile's "linkage" value, brought up to date; profiles without the
// field add to the current list.
int linkageOf(SoNode* profile) {
    SoField* field = profile->getField("linkage");
    if (field == nullptr || !field->isOfType(SoSFEnum::getClassTypeId()))
        return SoProfileElement::ADD_TO_CURRENT;
    return static_cast<SoSFEnum*>(field)->getValue();
}
}  // namespace

void SoProfileElement::add(SoState* state, SoNode* profile) {
    auto* elt = static_cast<SoProfileElement*>(getElement(state, classStackIndex));
    if (elt == nullptr || profile == nullptr) return;
    if (linkageOf(profile) == START_FIRST) {
        elt->profiles.truncate(0);
        elt->clearNodeIds();
    }
    elt->profiles.append(profile);
    elt->addNodeId(profile);
}

const SoNodeList& SoProfileElement::get(SoState* state) {
    return static_cast<const SoProfileElement*>(getConstElement(state, classStackIndex))->profiles;
}
