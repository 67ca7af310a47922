#pragma once
// A VRML97 child node through which an asset draws feedback while the user
// edits (a text cursor, path handles): a switch with at most one child,
// shown or hidden as a whole. Never written to a file. The text and path
// feedback of their assets derive from it.

#include <scenecore/ZvChildNode.h>
#include <scenecore/ZvSFNode.h>

class KxAsset;
class KxMetaMgr;
class SoSwitch;

class KxFeedback : public ZvChildNode {
    SO_NODE_HEADER(KxFeedback);

public:
    static void initClass();
    KxFeedback();

    ZvSFNode myFeedbackField;

    void enable(bool on);
    void setAsset(KxAsset* owner) { asset = owner; }
    KxAsset* getAsset() const { return asset; }
    void setMetaMgr(KxMetaMgr* mgr) { metaMgr = mgr; }
    KxMetaMgr* getMetaMgr() const { return metaMgr; }
    // Redraws from the owner's current state; the kinds of feedback fill it.
    virtual void updateFeedback() {}
    // Neither the node nor its geometry is part of saved or published files.
    void write(SoWriteAction* action) override;

protected:
    ~KxFeedback() override;
    // Replaces the geometry; whether it shows stays as enable last set it.
    void setOstrelGeom(SoNode* geometry);
    SoSwitch* getSwitch() const;

private:
    KxAsset* asset = nullptr;
    KxMetaMgr* metaMgr = nullptr;
};
