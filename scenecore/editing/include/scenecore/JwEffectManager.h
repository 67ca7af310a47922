#pragma once
// Plays short interface sounds for editing events and keeps a switch per
// sound in its plug-in state, so the switches persist and their changes
// can be undone. "CreationSound" plays after new objects are brought in.

#include <map>
#include <string>

#include <scenecore/SbString.h>

class JwPluginState;

class JwEffectManager {
public:
    JwEffectManager();
    virtual ~JwEffectManager();
    JwEffectManager(const JwEffectManager&) = delete;
    JwEffectManager& operator=(const JwEffectManager&) = delete;

    static const char* pluginName() { return "org.nimbra.world.effect"; }

    int isKnownEffect(const char* name) const { return effectID(name) != 0; }
    // FALSE in batch mode, for an unknown effect and without its switch.
    int isEffectEnabled(const char* name);
    // TRUE when the effect is known and its switch was set.
    int enableEffect(const char* name, int flag);
    // Plays the effect's sound; answers whether it played.
    int soundCue(const char* name);
    // Drops the plug-in state.
    void release();

private:
    void learnEffect(const char* name, unsigned int resource);
    unsigned int effectID(const char* name) const;
    static SbString fieldNameFor(const char* name);
    JwPluginState* getState();
    int soundCue(unsigned int resource);

    JwPluginState* state = nullptr;
    std::map<std::string, unsigned int> effects;
};
