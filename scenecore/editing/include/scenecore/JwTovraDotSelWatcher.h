#pragma once
// Keeps the hook dragger's snap source on the current master selection:
// the motion manager activates it while the hook dragger is enabled.

#include <scenecore/JwEditor.h>

class JwTovraHookDragger;

class JwTovraDotSelWatcher : public JwEditor {
public:
    // The dragger is referenced while watched.
    explicit JwTovraDotSelWatcher(JwTovraHookDragger* dragger);
    ~JwTovraDotSelWatcher() override;

    void getName(SbString& name) override;
    void endSelectionChanges() override;
    JwTovraHookDragger* getDragger() const { return dragger; }

private:
    JwTovraHookDragger* dragger;
};
