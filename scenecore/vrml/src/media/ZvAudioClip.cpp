#include <scenecore/ZvAudioClip.h>

SO_NODE_SOURCE(ZvAudioClip, ZvNode);

void ZvAudioClip::initClass() { SO_NODE_INIT_CLASS(ZvAudioClip, ZvNode, "AudioClip"); }

ZvAudioClip::ZvAudioClip() {
    SO_NODE_CONSTRUCTOR(ZvAudioClip);
    SO_NODE_ADD_FIELD(url, (""));
    SO_NODE_ADD_FIELD(description, (""));
    SO_NODE_ADD_FIELD(loop, (FALSE));
    SO_NODE_ADD_FIELD(startTime, (0.0));
    SO_NODE_ADD_FIELD(stopTime, (0.0));
    SO_NODE_ADD_FIELD(pitch, (1.0f));
    SO_NODE_ADD_FIELD(duration_changed, (0.0));
    SO_NODE_ADD_FIELD(isActive, (FALSE));
    emptyField(&url);
}

ZvAudioClip::~ZvAudioClip() = default;

ZvNode::FieldAccess ZvAudioClip::getFieldAccess(const SoField* field) const {
    if (field == &duration_changed || field == &isActive) return EVENT_OUT;
    if (field == &url || field == &description || field == &loop || field == &startTime ||
        field == &stopTime || field == &pitch)
        return EXPOSED_FIELD;
    return ZvNode::getFieldAccess(field);
}
