/*
 * Declares the AudioClip node and keeps its sound file fetched; it plays nothing itself. A fetch
 * starts after the node is read, and a later change of url queues a refetch that ends in the same
 * fetchCB. The callbacks get the clip as a bare pointer, which is why the destructor takes queued
 * refetches back.
 */
#include <scenecore/ZvAudioClip.h>

#include <scenecore/SoNotification.h>
#include <scenecore/ZvDB.h>

#include "ZvMediaFetch.h"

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

// A refetch still queued must not reach a deleted clip.
ZvAudioClip::~ZvAudioClip() { ZvDB::removeFieldsToRefetch(this); }

ZvNode::FieldAccess ZvAudioClip::getFieldAccess(const SoField* field) const {
    // Results that the clip only sends out; the fields below can also be set from outside.
    if (field == &duration_changed || field == &isActive) return EVENT_OUT;
    if (field == &url || field == &description || field == &loop || field == &startTime ||
        field == &stopTime || field == &pitch)
        return EXPOSED_FIELD;
    return ZvNode::getFieldAccess(field);
}

bool ZvAudioClip::readInstance(SoInput* in, unsigned short flags) {
    if (!ZvNode::readInstance(in, flags)) return false;
    ZvMediaFetch::fetch(url, SbString(), fetchCB, this);
    return true;
}

// Only queues the refetch; refetchCB does the fetching later. With notification off nothing is
// queued, which copyContents relies on.
void ZvAudioClip::notify(SoNotList* list) {
    if (isNotifyEnabled() && list->getLastField() == &url)
        ZvDB::addFieldToRefetch(&url, refetchCB, this);
    ZvNode::notify(list);
}

void ZvAudioClip::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    const SbBool notifying = enableNotify(FALSE);
    ZvNode::copyContents(from, copyConnections);
    // Puts back the earlier state rather than TRUE, so a caller that had silenced the clip finds
    // it still silent.
    enableNotify(notifying);
}

int ZvAudioClip::fetchCB(void* data, const SbString& url, webfetch::Request* request) {
    return static_cast<ZvAudioClip*>(data)->readClip(url, request);
}

void ZvAudioClip::refetchCB(void* data, SoField*) {
    auto* clip = static_cast<ZvAudioClip*>(data);
    ZvMediaFetch::fetch(clip->url, ZvDB::getBaseURL(clip), fetchCB, clip);
}

// Keeps nothing of the file: the answer is 1 if it opens and 0 if not.
int ZvAudioClip::readClip(const SbString&, webfetch::Request* request) {
    return ZvMediaFetch::canOpenFetchedFile(request);
}
