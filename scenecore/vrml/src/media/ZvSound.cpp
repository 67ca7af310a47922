/*
 * Declares the Sound node, which places a clip or a movie's sound in the scene, and checks its
 * values. Nothing is corrected when a field is set: numbers out of range are found only when
 * isValid is called.
 */
#include <scenecore/ZvSound.h>

#include <scenecore/SbPList.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvAudioClip.h>
#include <scenecore/ZvMovieTexture.h>

SO_NODE_SOURCE(ZvSound, ZvChildNode);

namespace {
// Written so that NaN is out of range too.
bool withinUnit(float value) { return value >= 0.0f && value <= 1.0f; }
}  // namespace

void ZvSound::initClass() { SO_NODE_INIT_CLASS(ZvSound, ZvChildNode, "Sound"); }

ZvSound::ZvSound() {
    SO_NODE_CONSTRUCTOR(ZvSound);
    SO_NODE_ADD_FIELD(source, (nullptr));
    SO_NODE_ADD_FIELD(intensity, (1.0f));
    SO_NODE_ADD_FIELD(priority, (0.0f));
    SO_NODE_ADD_FIELD(location, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(direction, (0.0f, 0.0f, 1.0f));
    SO_NODE_ADD_FIELD(minBack, (1.0f));
    SO_NODE_ADD_FIELD(minFront, (1.0f));
    SO_NODE_ADD_FIELD(maxBack, (10.0f));
    SO_NODE_ADD_FIELD(maxFront, (10.0f));
    SO_NODE_ADD_FIELD(spatialize, (TRUE));
    SoTypeList sources;
    sources.append(ZvAudioClip::getClassTypeId());
    sources.append(ZvMovieTexture::getClassTypeId());
    // source takes an AudioClip or a MovieTexture and no other kind of node.
    source.setValidTypes(sources);
    registerSFNode(&source);
}

ZvSound::~ZvSound() = default;

ZvNode::FieldAccess ZvSound::getFieldAccess(const SoField* field) const {
    // spatialize is a plain field, so it has no events, unlike the fields below.
    if (field == &spatialize) return FIELD;
    if (field == &source || field == &intensity || field == &priority || field == &location ||
        field == &direction || field == &minBack || field == &minFront || field == &maxBack ||
        field == &maxFront)
        return EXPOSED_FIELD;
    return ZvChildNode::getFieldAccess(field);
}

SbBool ZvSound::isValid(SoNodeList& badNodes, SbStringList& messages) {
    SbBool ok = source.isValid(badNodes, messages);
    // Adds the node and its message together, so each complaint made here has an entry in both
    // lists. The string is created with new and left to the list.
    auto fail = [&](const char* message) {
        badNodes.append(this);
        messages.append(new SbString(message));
        ok = FALSE;
    };
    if (!withinUnit(intensity.getValue())) fail("intensity value is out of the range 0 to 1");
    if (!withinUnit(priority.getValue())) fail("priority value is out of the range 0 to 1");
    // One message covers all four distances. With intensity 1.5, minBack -1 and maxBack -2, two
    // complaints are added, not three. NaN fails the comparison too and is reported.
    for (const SoSFFloat* distance : {&minBack, &minFront, &maxBack, &maxFront}) {
        if (distance->getValue() >= 0.0f) continue;
        fail("min or max back or front value is negative");
        break;
    }
    // The base class is asked first, so its complaints are added even when ok is already FALSE.
    return ZvChildNode::isValid(badNodes, messages) && ok;
}
