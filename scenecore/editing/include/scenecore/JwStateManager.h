#pragma once
// Owns the plug-in states of the running editor: creates them by plug-in
// name, writes them all as one VRML97 Group and reads such a group back,
// merging stored values into states that already exist.

#include <scenecore/JwPluginState.h>
#include <scenecore/SbString.h>

class SoInput;
class SoOutput;
struct ZvDBChangeData;

class JwStateManager {
public:
    JwStateManager();
    virtual ~JwStateManager();
    JwStateManager(const JwStateManager&) = delete;
    JwStateManager& operator=(const JwStateManager&) = delete;

    // The state of that plug-in, made when missing; storedVersion gets the
    // version it had (the stored one for a state read earlier).
    JwPluginState* createPluginState(const char* pluginName, const char* version,
                                     SbString& storedVersion);
    JwPluginState* getPluginState(const char* pluginName) const;
    void removePluginState(const char* pluginName);
    const JwPluginStateList& getAllPluginStates() const { return states; }

    void write(SoOutput* out);
    // A Group of states or a single state; anything else is reported.
    void read(SoInput* in);

    // The node name of a plug-in name: every character that cannot start a
    // name becomes '_'.
    static SbName nodeNameOf(const char* pluginName);

private:
    static void changeCB(void* userData, const ZvDBChangeData* change);
    void restorePluginState(JwPluginState* read);
    int findState(const SbName& nodeName) const;

    JwPluginStateList states;
};
