/*
 * Maps effect names to resource numbers and keeps an on/off switch for each learned name in a
 * plug-in state. The state is made when a switch is first read or written, from the names learned
 * by then, so a name learned afterwards gets no switch in it. Reads and writes take the same path:
 * a known name, then the state, then a field whose name is built from the effect's.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwEffectManager.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwStateManager.h>
#include <scenecore/SoSFBool.h>

JwEffectManager::JwEffectManager() { learnEffect("CreationSound", 161); }

JwEffectManager::~JwEffectManager() { release(); }

void JwEffectManager::learnEffect(const char* name, unsigned int resource) {
    effects[name] = resource;
}

// Zero stands for not found, which soundCue() answers with FALSE.
unsigned int JwEffectManager::effectID(const char* name) const {
    if (name == nullptr) return 0;
    auto it = effects.find(name);
    return it != effects.end() ? it->second : 0;
}

// "CreationSound" gives "isCreationSoundEnabled"; stored states depend on this spelling.
SbString JwEffectManager::fieldNameFor(const char* name) {
    SbString field("is");
    field += name;
    field += "Enabled";
    return field;
}

JwPluginState* JwEffectManager::getState() {
    if (state != nullptr) return state;
    JwStateManager* states = JwManagerManager::getStateManager();
    if (states == nullptr) return nullptr;
    SbString storedVersion;
    JwPluginState* made = states->createPluginState(pluginName(), "1.0", storedVersion);
    // Switches stored by another version are not ours to read.
    if (storedVersion != "1.0") {
        states->removePluginState(pluginName());
        made = states->createPluginState(pluginName(), "1.0", storedVersion);
    }
    made->beginAddingFields();
    for (const auto& effect : effects) {
        SoField* field = made->addField(fieldNameFor(effect.first.c_str()).getString(),
                                        SoSFBool::getClassTypeId(), TRUE, TRUE);
        // Only a field the state wants a default for is switched on; an unconditional write would
        // wipe out a stored choice.
        if (made->shouldSetDefaultValue(field)) static_cast<SoSFBool*>(field)->setValue(TRUE);
    }
    made->endAddingFields();
    made->ref();
    state = made;
    return state;
}

namespace {
SoSFBool* effectSwitch(JwPluginState* state, const SbString& fieldName) {
    SoField* field = state != nullptr ? state->getField(fieldName.getString()) : nullptr;
    // The type is tested before the cast, so a field of another type counts as no switch.
    return field != nullptr && field->getTypeId() == SoSFBool::getClassTypeId()
               ? static_cast<SoSFBool*>(field)
               : nullptr;
}
}  // namespace

int JwEffectManager::isEffectEnabled(const char* name) {
    JwCommandManager* commands = JwManagerManager::getCommandManager();
    // Batch mode answers before the state is looked at or made.
    if (commands != nullptr && commands->isBatchMode()) return FALSE;
    if (!isKnownEffect(name)) return FALSE;
    SoSFBool* on = effectSwitch(getState(), fieldNameFor(name));
    return on != nullptr && on->getValue();
}

int JwEffectManager::enableEffect(const char* name, int flag) {
    if (!isKnownEffect(name)) return FALSE;
    SoSFBool* on = effectSwitch(getState(), fieldNameFor(name));
    if (on == nullptr) return FALSE;
    on->setValue(flag);
    return TRUE;
}

int JwEffectManager::soundCue(const char* name) {
    const unsigned int resource = effectID(name);
    return resource != 0 ? soundCue(resource) : FALSE;
}

// The sounds lived in the per-language resource module, which this build
// does not have: nothing plays.
int JwEffectManager::soundCue(unsigned int) { return FALSE; }

// The pointer is cleared so that the destructor can call this again after an earlier release.
void JwEffectManager::release() {
    if (state != nullptr) state->unref();
    state = nullptr;
}
