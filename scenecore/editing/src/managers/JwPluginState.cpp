/*
 * Implements a scene node whose fields can be added and removed at run time, with per-field flags
 * held in vectors that run parallel to the field table. While change callbacks are on,
 * fieldChanged queues an undo item against a private snapshot copy, brings the snapshot up to date
 * and then calls the listeners. Turning the callbacks on takes a fresh snapshot, so changes made
 * while they were off are absorbed without undo.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwPluginState.h>
#include <scenecore/JwStateFieldUndo.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvDB.h>

#include <algorithm>

void JwPluginState::initClass() {
    if (!classTypeId.isBad()) return;
    classTypeId = createNodeType(ZvChildNode::getClassTypeId(), "PluginState", createInstance);
}

void* JwPluginState::createInstance() { return new JwPluginState; }

JwPluginState::JwPluginState() : fields_(this) {
    initClass();
    const int callbacks = ZvDB::enableChangeCallbacks(0);
    version.setContainer(this);
    version.setValue("");
    // This follows setValue because setting a value clears the default flag; write() leaves
    // version out while it is default.
    version.setDefault(TRUE);
    fields_.addField("version", &version, EXPOSED_FIELD, FALSE);
    fields_.setNumBuiltInFields(1);
    ZvDB::enableChangeCallbacks(callbacks);
    // setFlag looks the field up in the table and does nothing if it is missing, so these calls
    // must follow addField.
    setFlag(persistent_, &version, TRUE);
    setFlag(hadStored_, &version, TRUE);
    setFlag(autoUndoable_, &version, TRUE);
}

JwPluginState::~JwPluginState() {
    dropSnapshot();
    // The added fields go with the table; nothing may be queued for them.
    enableNotify(FALSE);
}

int JwPluginState::flag(const std::vector<int>& flags, const SoField* field) const {
    const int index = fields_.findFieldByPointer(field);
    return index >= 0 && index < static_cast<int>(flags.size()) ? flags[size_t(index)] : FALSE;
}

void JwPluginState::setFlag(std::vector<int>& flags, const SoField* field, int on) {
    const int index = fields_.findFieldByPointer(field);
    if (index < 0) return;
    // Vectors grow on demand: setting index 3 in a one-entry vector fills 1 and 2 with FALSE, the
    // same answer flag() gives past the end.
    if (index >= static_cast<int>(flags.size())) flags.resize(size_t(index) + 1, FALSE);
    flags[size_t(index)] = on;
}

SoField* JwPluginState::addField(const SbName& name, SoType type, int persistent,
                                 int autoUndoable) {
    // An existing field keeps its value and type; only its persistent and undo flags are updated.
    SoField* field = getField(name);
    if (field == nullptr) {
        field = fields_.addField(name, type, EXPOSED_FIELD, FALSE);
        if (field == nullptr) return nullptr;
        field->setDefault(TRUE);
        setFlag(hadStored_, field, FALSE);
    }
    setFlag(persistent_, field, persistent);
    setFlag(autoUndoable_, field, autoUndoable);
    return field;
}

void JwPluginState::removeField(const SbName& name) {
    const int index = fields_.findFieldByName(name);
    if (index < fields_.getNumBuiltInFields()) return;
    // Erasing at the field's index moves the flags of later fields down by one, to stay in step
    // with the table. The index must be found before the field is removed.
    for (std::vector<int>* flags : {&persistent_, &autoUndoable_, &hadStored_})
        if (index < static_cast<int>(flags->size())) flags->erase(flags->begin() + index);
    fields_.removeField(name);
}

int JwPluginState::shouldSetDefaultValue(const SoField* field) const {
    return field != nullptr && !fieldHadStoredValue(field) && field->isDefault();
}

void JwPluginState::addFieldChangedCallback(FieldChangedCB* function, void* userData) {
    callbacks_.push_back({function, userData});
}

void JwPluginState::removeFieldChangedCallback(FieldChangedCB* function, void* userData) {
    // Removes one registration per call, so a pair added twice must be removed twice.
    auto it = std::find_if(callbacks_.begin(), callbacks_.end(), [&](const Callback& cb) {
        return cb.function == function && cb.userData == userData;
    });
    if (it != callbacks_.end()) callbacks_.erase(it);
}

void JwPluginState::dropSnapshot() {
    if (snapshot != nullptr) snapshot->unref();
    snapshot = nullptr;
}

void JwPluginState::enableChangeCallback(int on) {
    if (on) {
        dropSnapshot();
        snapshot = static_cast<JwPluginState*>(copy(FALSE));
        if (snapshot != nullptr) {
            snapshot->ref();
            // Updating the snapshot must not queue undo items or call listeners of its own.
            snapshot->changeCallbackEnabled = FALSE;
        }
    }
    changeCallbackEnabled = on;
}

void JwPluginState::fieldChanged(SoField* field) {
    if (!changeCallbackEnabled || field == nullptr) return;
    SbName name;
    if (!getFieldName(field, name)) return;
    // The undo item is created while the snapshot still has the old value: for a change from 3 to
    // 5 it holds 3 here and 5 after copyFrom below.
    if (snapshot != nullptr && isFieldAutoUndoable(field)) {
        if (JwCommandManager* manager = JwManagerManager::getCommandManager())
            manager->saveUndoItem(new JwStateFieldUndo(this, snapshot, field, 100));
    }
    if (snapshot != nullptr) {
        SoField* kept = snapshot->getField(name);
        if (kept != nullptr && kept->getTypeId() != field->getTypeId()) {
            snapshot->removeField(name);
            kept = nullptr;
        }
        if (kept == nullptr) kept = snapshot->addField(name, field->getTypeId(), FALSE, FALSE);
        if (kept != nullptr) kept->copyFrom(*field);
    } else {
        // The snapshot taken here already contains the new value, so this first change gets no
        // undo item.
        enableChangeCallback(TRUE);
    }
    // Iterating over a copy lets a listener add or remove callbacks during the loop; the change
    // applies from the next notification.
    const std::vector<Callback> listeners = callbacks_;
    for (const Callback& cb : listeners) cb.function(cb.userData, this, field);
}

// The descriptions are copied first so that the base class finds the added fields when it copies
// the contents.
void JwPluginState::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    const auto* source = static_cast<const JwPluginState*>(from);
    // A fresh copy has only the built-in field.
    if (fields_.getNumFields() == fields_.getNumBuiltInFields())
        fields_.copyFieldDescriptions(&source->fields_);
    ZvChildNode::copyContents(from, copyConnections);
}

bool JwPluginState::readInstance(SoInput* in, unsigned short flags) {
    const SbBool notifying = enableNotify(FALSE);
    // Declarations come before values because they create the fields that the values go into; if
    // they fail, no values are read. Notification is restored either way.
    const bool ok = fields_.readDescriptions(in, TRUE, FALSE) && readInstance2(in, flags, FALSE);
    enableNotify(notifying);
    return ok;
}

void JwPluginState::write(SoWriteAction* action) {
    SoOutput* out = action->getOutput();
    if (out->getStage() == SoOutput::COUNT_REFS) {
        ZvChildNode::write(action);
        return;
    }
    // A true result means the node is already fully written, as when it is a repeated reference to
    // an earlier one.
    if (writeHeader(out)) return;
    // Only persistent added fields are stored, each with its declaration.
    for (int i = fields_.getNumBuiltInFields(); i < fields_.getNumFields(); ++i)
        if (isFieldPersistent(fields_.getField(this, i))) fields_.writeDescription(out, i, TRUE);
    if (!version.isDefault()) version.write(out, "version");
    writeFooter(out);
}
