#pragma once
// The VRML97 AudioClip node as the authoring side keeps it: its fields, and
// a fetch of its url after every read and url change, so that a clip that
// cannot be reached is known. It plays nothing.

#include <scenecore/SoMFString.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvNode.h>

namespace webfetch {
class Request;
}

class ZvAudioClip : public ZvNode {
    SO_NODE_HEADER(ZvAudioClip);

public:
    static void initClass();
    ZvAudioClip();

    SoMFString url;
    SoSFString description;
    SoSFBool loop;
    SoSFTime startTime;
    SoSFTime stopTime;
    SoSFFloat pitch;
    SoSFTime duration_changed;
    SoSFBool isActive;

    FieldAccess getFieldAccess(const SoField* field) const override;
    // Fetches the url after a successful read.
    bool readInstance(SoInput* in, unsigned short flags) override;
    // A changed url is fetched again later, against the node's base URL.
    void notify(SoNotList* list) override;
    // Fields only: the copied url is not fetched again.
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

    // Fetch callback: 1 (stop) when the fetched file opens.
    static int fetchCB(void* data, const SbString& url, webfetch::Request* request);
    static void refetchCB(void* data, SoField* field);

protected:
    ~ZvAudioClip() override;

private:
    int readClip(const SbString& url, webfetch::Request* request);
};
