#include <scenecore/JwCommandManager.h>
#include <scenecore/JwI18N.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwStateManager.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoInput.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvWriteAction.h>

#include <string>

JwStateManager::JwStateManager() {
    JwPluginState::initClass();
    ZvDB::addChangeCallback(changeCB, this);
}

JwStateManager::~JwStateManager() { ZvDB::removeChangeCallback(changeCB, this); }

SbName JwStateManager::nodeNameOf(const char* pluginName) {
    std::string name(pluginName != nullptr ? pluginName : "");
    for (char& c : name)
        if (!SbName::isBaseNameStartChar(c)) c = '_';
    return SbName(name.c_str());
}

int JwStateManager::findState(const SbName& nodeName) const {
    for (int i = 0; i < states.getLength(); ++i)
        if (states[i] != nullptr && states[i]->getName() == nodeName) return i;
    return -1;
}

JwPluginState* JwStateManager::getPluginState(const char* pluginName) const {
    const int index = findState(nodeNameOf(pluginName));
    return index >= 0 ? states[index] : nullptr;
}

void JwStateManager::removePluginState(const char* pluginName) {
    const int index = findState(nodeNameOf(pluginName));
    if (index >= 0) states.remove(index);
}

JwPluginState* JwStateManager::createPluginState(const char* pluginName, const char* version,
                                                 SbString& storedVersion) {
    const SbName nodeName = nodeNameOf(pluginName);
    JwPluginState* state = getPluginState(pluginName);
    if (state == nullptr) {
        state = new JwPluginState;
        states.append(state);
        state->enableChangeCallback(FALSE);
        state->setName(nodeName);
        state->version.setValue(version);
        state->setFieldHadPersistent(&state->version, FALSE);
        state->enableChangeCallback(TRUE);
    }
    storedVersion = state->version.getValue();
    state->enableChangeCallback(FALSE);
    state->version.setValue(version);
    state->enableChangeCallback(TRUE);
    return state;
}

void JwStateManager::write(SoOutput* out) {
    auto* group = new ZvGroup;
    group->ref();
    for (int i = 0; i < states.getLength(); ++i) group->addChild(states[i]);
    ZvFileContext context;
    ZvWriteAction action(&context, out);
    action.apply(group);
    group->unref();
}

void JwStateManager::read(SoInput* in) {
    SoBase* base = nullptr;
    if (in != nullptr && SoDB::read(in, base) && base != nullptr) {
        base->ref();
        if (base->isOfType(ZvGroup::getClassTypeId())) {
            auto* group = static_cast<ZvGroup*>(base);
            for (int i = 0; i < group->getNumChildren(); ++i) {
                ZvNode* child = group->getChild(i);
                if (child != nullptr && child->isOfType(JwPluginState::getClassTypeId()))
                    restorePluginState(static_cast<JwPluginState*>(child));
            }
            base->unref();
            return;
        }
        if (base->isOfType(JwPluginState::getClassTypeId())) {
            restorePluginState(static_cast<JwPluginState*>(base));
            base->unref();
            return;
        }
        base->unref();
    }
    if (JwCommandManager* manager = JwManagerManager::getCommandManager())
        manager->errorMessage("%s", JwI18N::getString(206));
}

void JwStateManager::restorePluginState(JwPluginState* read) {
    const int index = findState(read->getName());
    if (index < 0) {
        const ZvFieldData* fields = read->getInstanceFieldData();
        for (int i = 0; i < fields->getNumFields(); ++i) {
            SoField* field = fields->getField(read, i);
            read->setFieldHadPersistent(field, TRUE);
            read->setFieldPersistent(field, TRUE);
            read->setFieldAutoUndoable(field, TRUE);
        }
        states.append(read);
        read->enableChangeCallback(TRUE);
        return;
    }
    // Merge the stored values into the live state, which tells its owner.
    JwPluginState* live = states[index];
    live->ref();
    const ZvFieldData* fields = read->getInstanceFieldData();
    for (int i = 0; i < fields->getNumFields(); ++i) {
        SoField* stored = fields->getField(read, i);
        if (stored->isDefault()) continue;
        const SbName& name = fields->getFieldName(i);
        SoField* target = live->getField(name);
        if (target == nullptr) {
            live->beginAddingFields();
            target = live->addField(name, stored->getTypeId(), TRUE, TRUE);
            live->endAddingFields();
            if (target == nullptr) continue;
        }
        // An edited file may store another type under a known name: copying
        // across types would read one value as the other.
        if (target->getTypeId() != stored->getTypeId()) {
            if (JwCommandManager* manager = JwManagerManager::getCommandManager())
                manager->warningMessage(
                    "Plug-in state '%s': stored field '%s' is %s, expected %s; kept the "
                    "current value",
                    read->getName().getString(), name.getString(),
                    stored->getTypeId().getName().getString(),
                    target->getTypeId().getName().getString());
            continue;
        }
        target->copyFrom(*stored);
        live->setFieldHadPersistent(target, TRUE);
    }
    live->unref();
}

void JwStateManager::changeCB(void* userData, const ZvDBChangeData* change) {
    if (change == nullptr || change->type != ZvDBChangeData::FIELD_CHANGED ||
        change->node == nullptr || !change->node->isOfType(JwPluginState::getClassTypeId()))
        return;
    auto* self = static_cast<JwStateManager*>(userData);
    const int index = self->states.find(static_cast<const SoBase*>(change->node));
    if (index < 0) return;
    self->states[index]->fieldChanged(change->field);
}
