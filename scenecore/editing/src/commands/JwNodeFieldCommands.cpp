/*
 * Commands that name a node, create and remove routes between fields, and set, insert or remove
 * field values in the current scene. A path and a field name are resolved to a live field anew in
 * verifyArguments() and in execute(), so no field pointer is kept between the two. Value edits are
 * tried on a copy of the node by tryOnCopy(), which judges reading and validity, and the scene's
 * own methods make the real change. Bad arguments come back as FALSE, usually with a localized
 * text, and a run that cannot proceed returns FAILED.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwI18N.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwNodeFieldCommands.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/SoError.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoMField.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvInterpolator.h>
#include <scenecore/ZvNode.h>

namespace {

// Null when there is no scene manager or no current scene; the callers treat both as a failure.
JwScene* jwNodeFieldScene() {
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    return scenes != nullptr ? scenes->getCurrentScene() : nullptr;
}

std::u16string jwNodeFieldUndoName(unsigned int id) {
    return JwCommandManager::fromUtf8(JwI18N::getString(id));
}

// Returns FALSE so that a check can refuse in one return statement; a null errorText just drops
// the text.
int jwNodeFieldRefuse(SbString* errorText, unsigned int textId) {
    if (errorText != nullptr) *errorText = JwI18N::getString(textId);
    return FALSE;
}

// The node at the tail of the path, made consistent first.
ZvNode* jwNodeFieldTail(const JwSFPath& path) {
    SoPath* value = path.getValue();
    // An empty path has no last index, so it has to be caught before the subtraction below.
    if (value == nullptr || value->getFullLength() == 0) return nullptr;
    SoNode* tail = value->getNode(value->getFullLength() - 1);
    // The type test is what makes the cast below valid; a tail of another node type counts as no
    // node.
    if (tail == nullptr || !tail->isOfType(ZvNode::getClassTypeId())) return nullptr;
    return static_cast<ZvNode*>(tail);
}

// Asks the node whether it is valid; the problem texts go to the string.
int jwNodeFieldValid(ZvNode* node, SbString* problems) {
    SoNodeList badNodes;
    SbStringList messages;
    const int valid = node->isValid(badNodes, messages);
    // The message strings are owned here once isValid() has filled the list, so they are deleted
    // even when the caller wants no text. Each appended message is followed by a space.
    for (int i = 0; i < messages.getLength(); ++i) {
        if (problems != nullptr) {
            *problems += *messages[i];
            *problems += " ";
        }
        delete messages[i];
    }
    return valid;
}

// Collects the text of the read errors posted while it lives.
class JwNodeFieldReadErrors {
public:
    // The read error handler is global, so the previous one is remembered here and put back by the
    // destructor. Keep the object's scope tight around the read: errors posted elsewhere in that
    // time would land in this text as well.
    JwNodeFieldReadErrors()
        : oldHandler_(SoReadError::getHandlerCallback()), oldData_(SoReadError::getHandlerData()) {
        SoReadError::setHandlerCallback(&JwNodeFieldReadErrors::collect, this);
    }
    ~JwNodeFieldReadErrors() { SoReadError::setHandlerCallback(oldHandler_, oldData_); }
    // A copy would restore the handler a second time, and the installed callback data points to
    // one particular object.
    JwNodeFieldReadErrors(const JwNodeFieldReadErrors&) = delete;
    JwNodeFieldReadErrors& operator=(const JwNodeFieldReadErrors&) = delete;
    const SbString& text() const { return text_; }

private:
    // Keeps the message without the prefix and the location lines.
    static void collect(const SoError* error, void* data) {
        auto* self = static_cast<JwNodeFieldReadErrors*>(data);
        std::string message = error->getDebugString().getString();
        const size_t prefix = message.find("error: ");
        // The 7 is the length of the searched text. "Read error: Bad value" followed by a line
        // break and a location becomes "Bad value"; a message without the prefix keeps its start.
        if (prefix != std::string::npos) message.erase(0, prefix + 7);
        const size_t end = message.find('\n');
        if (end != std::string::npos) message.erase(end);
        // Several errors from one read are joined with spaces.
        if (self->text_.getLength() > 0) self->text_ += " ";
        self->text_ += message.c_str();
    }

    SoErrorCB* oldHandler_;
    void* oldData_;
    SbString text_;
};

// Always returns FALSE, so a reader can return its result directly. The fallback text covers a
// read that failed without posting an error.
int jwNodeFieldReadFailed(SbString* readError, const JwNodeFieldReadErrors& errors) {
    if (readError != nullptr)
        *readError = errors.text().getLength() > 0 ? errors.text() : SbString("unreadable value");
    return FALSE;
}

// An abstract command type: text cannot create it.
SoType jwNodeFieldAbstractType(const char* name) {
    // The parent has to be registered before its type is used below.
    JwCommand::initClass();
    SbString typeName(JwCommand::defaultCommandPrefix());
    typeName += name;
    return SoType::createType(JwCommand::getClassTypeId(), typeName.getString());
}

}  // namespace

void JwNodeFieldCommands::initClasses() {
    // Each abstract base is registered before the commands that derive from it: the route base
    // before its two commands, the field value base before its four.
    JwNameNodeCommand::initClass();
    JwRouteCommand::initClass();
    JwCreateRouteCommand::initClass();
    JwRemoveRouteCommand::initClass();
    JwFieldValueCommand::initClass();
    JwSetFieldValueCommand::initClass();
    JwSetIndexedFieldValueCommand::initClass();
    JwInsertFieldValueCommand::initClass();
    JwRemoveFieldValueCommand::initClass();
}

// nameNode

JW_COMMAND_SOURCE(JwNameNodeCommand, JwCommand, "nameNode")

JwNameNodeCommand::JwNameNodeCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwNameNodeCommand);
    JW_CONTAINER_ADD_FIELD(nodePath, (nullptr));
    JW_CONTAINER_ADD_FIELD(nodeName, (""));
}
JwNameNodeCommand::~JwNameNodeCommand() = default;

int JwNameNodeCommand::verifyArguments(SbString* errorText) const {
    const SbString& name = nodeName.getValue();
    // An empty name skips the identifier test and is accepted; a non-empty one has to be a legal
    // identifier.
    if (name.getLength() > 0 && !ZvDB::isIdentifier(name)) return jwNodeFieldRefuse(errorText, 180);
    if (jwNodeFieldTail(nodePath) == nullptr) return jwNodeFieldRefuse(errorText, 181);
    return TRUE;
}

JwCommand::UndoStatus JwNameNodeCommand::execute() {
    // Node and scene are looked up again, so a path that no longer leads to a node ends in FAILED.
    ZvNode* node = jwNodeFieldTail(nodePath);
    JwScene* scene = jwNodeFieldScene();
    if (node == nullptr || scene == nullptr) return FAILED;
    scene->setNodeName(node, SbName(nodeName.getValue().getString()));
    return UNDOABLE;
}
std::u16string JwNameNodeCommand::getUndoName() const { return jwNodeFieldUndoName(150); }

// Routes

JW_CONTAINER_ABSTRACT_SOURCE(JwRouteCommand, JwCommand);

void JwRouteCommand::initClass() {
    // The test keeps a second call from creating the type again.
    if (classTypeId.isBad()) classTypeId = jwNodeFieldAbstractType(":routeCommand");
}

JwRouteCommand::JwRouteCommand() { JW_CONTAINER_CONSTRUCTOR(JwRouteCommand); }
JwRouteCommand::~JwRouteCommand() = default;

// Also used by the field value commands. Null means either that the path has no suitable tail node
// or that the node has no field of that name.
SoField* JwRouteCommand::getField(const JwSFPath& path, const SoSFString& fieldName) {
    ZvNode* node = jwNodeFieldTail(path);
    if (node == nullptr) return nullptr;
    return node->getField(SbName(fieldName.getValue().getString()));
}

// Tests that both ends exist, the source first. Whether the two fields may be joined is left to
// createRoute.
int JwRouteCommand::verifyArguments(SbString* errorText) const {
    if (getField(fromNodePath, fromFieldName) == nullptr) return jwNodeFieldRefuse(errorText, 184);
    if (getField(toNodePath, toFieldName) == nullptr) return jwNodeFieldRefuse(errorText, 185);
    return TRUE;
}

// Both route commands take the same arguments, in this order.
#define JW_NODE_FIELD_ROUTE_ARGUMENTS()                  \
    do {                                                 \
        JW_CONTAINER_ADD_FIELD(fromNodePath, (nullptr)); \
        JW_CONTAINER_ADD_FIELD(toNodePath, (nullptr));   \
        JW_CONTAINER_ADD_FIELD(fromFieldName, (""));     \
        JW_CONTAINER_ADD_FIELD(toFieldName, (""));       \
    } while (0)

JW_COMMAND_SOURCE(JwCreateRouteCommand, JwRouteCommand, "createRoute")

JwCreateRouteCommand::JwCreateRouteCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwCreateRouteCommand);
    // The route fields are members of the base class, but they are added here, in the concrete
    // command's constructor.
    JW_NODE_FIELD_ROUTE_ARGUMENTS();
}
JwCreateRouteCommand::~JwCreateRouteCommand() = default;

int JwCreateRouteCommand::verifyArguments(SbString* errorText) const {
    if (!JwRouteCommand::verifyArguments(errorText)) return FALSE;
    JwScene* scene = jwNodeFieldScene();
    // Refuses without setting a text, so a caller may find errorText unchanged.
    if (scene == nullptr) return FALSE;
    JwScene::RouteProblem problem = JwScene::ROUTE_VALID;
    // Runs after the base check, so both fields are known to exist. On refusal canRoute() reports
    // the reason through problem, which is turned into text below.
    if (scene->canRoute(getField(fromNodePath, fromFieldName), getField(toNodePath, toFieldName),
                        problem))
        return TRUE;
    if (errorText != nullptr) JwScene::getProblemString(problem, *errorText);
    return FALSE;
}

JwCommand::UndoStatus JwCreateRouteCommand::execute() {
    SoField* from = getField(fromNodePath, fromFieldName);
    SoField* to = getField(toNodePath, toFieldName);
    JwScene* scene = jwNodeFieldScene();
    // The fields are resolved anew, so a null is possible here even after a successful check.
    if (from == nullptr || to == nullptr || scene == nullptr) return FAILED;
    scene->createRoute(from, to);
    return UNDOABLE;
}
std::u16string JwCreateRouteCommand::getUndoName() const { return jwNodeFieldUndoName(151); }

JW_COMMAND_SOURCE(JwRemoveRouteCommand, JwRouteCommand, "removeRoute")

JwRemoveRouteCommand::JwRemoveRouteCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwRemoveRouteCommand);
    JW_NODE_FIELD_ROUTE_ARGUMENTS();
}
JwRemoveRouteCommand::~JwRemoveRouteCommand() = default;

// Nothing is changed unless both ends and the scene are found.
JwCommand::UndoStatus JwRemoveRouteCommand::execute() {
    SoField* from = getField(fromNodePath, fromFieldName);
    SoField* to = getField(toNodePath, toFieldName);
    JwScene* scene = jwNodeFieldScene();
    if (from == nullptr || to == nullptr || scene == nullptr) return FAILED;
    scene->removeRoute(from, to);
    return UNDOABLE;
}
std::u16string JwRemoveRouteCommand::getUndoName() const { return jwNodeFieldUndoName(152); }

// Field values

JW_CONTAINER_ABSTRACT_SOURCE(JwFieldValueCommand, JwCommand);

void JwFieldValueCommand::initClass() {
    if (classTypeId.isBad()) classTypeId = jwNodeFieldAbstractType(":fieldValueCommand");
}

JwFieldValueCommand::JwFieldValueCommand() { JW_CONTAINER_CONSTRUCTOR(JwFieldValueCommand); }
JwFieldValueCommand::~JwFieldValueCommand() = default;

SoField* JwFieldValueCommand::getField() const {
    return JwRouteCommand::getField(nodePath, fieldName);
}

SoMField* JwFieldValueCommand::getMField() const {
    SoField* field = getField();
    // The type test comes first because the cast itself checks nothing. A missing field and a
    // single-value field both give null.
    if (field == nullptr || !field->isOfType(SoMField::getClassTypeId())) return nullptr;
    return static_cast<SoMField*>(field);
}

int JwFieldValueCommand::verifyArguments(SbString* errorText) const {
    return getField() != nullptr ? TRUE : jwNodeFieldRefuse(errorText, 182);
}

// The argument extra widens the range for insertion. With 3 values, replacing or removing (extra
// 0) allows 0 to 2, while inserting (extra 1) allows 0 to 3, where 3 appends. An empty field
// accepts index 0 for insertion and no index otherwise.
int JwFieldValueCommand::verifyIndexed(int at, int extra, SbString* errorText) const {
    // getMField() cannot tell a missing field from a single-value one, so this test comes first to
    // give each its own text.
    if (getField() == nullptr) return jwNodeFieldRefuse(errorText, 182);
    SoMField* field = getMField();
    if (field == nullptr) return jwNodeFieldRefuse(errorText, 183);
    if (at < 0 || at >= field->getNum() + extra) return jwNodeFieldRefuse(errorText, 189);
    return TRUE;
}

int JwFieldValueCommand::setFromText(SoField* field, const char* text, SbString* readError) {
    // A string field takes the text literally. Going through set() would parse it, and then quotes
    // and spaces in the text would carry meaning.
    if (field->isOfType(SoSFString::getClassTypeId())) {
        static_cast<SoSFString*>(field)->setValue(text);
        return TRUE;
    }
    // Has to exist before set() runs in order to catch its messages. It is destroyed after the
    // return value is computed, so the collected text is still there for the failure call.
    JwNodeFieldReadErrors errors;
    return field->set(text) ? TRUE : jwNodeFieldReadFailed(readError, errors);
}

int JwFieldValueCommand::set1FromText(SoMField* field, int at, const char* text,
                                      SbString* readError) {
    // The same exception as for a single string: the element is stored literally and not parsed.
    if (field->isOfType(SoMFString::getClassTypeId())) {
        static_cast<SoMFString*>(field)->set1Value(at, SbString(text));
        return TRUE;
    }
    JwNodeFieldReadErrors errors;
    return field->set1(at, text) ? TRUE : jwNodeFieldReadFailed(readError, errors);
}

// Applies the change to a copy of the node, so a refused value leaves the real node untouched.
// With checkValidity set, a change that turns a valid node into an invalid one is refused as well;
// without it only the result of the change counts. The copy is released before the result is
// returned.
int JwFieldValueCommand::tryOnCopy(const CopyChange& change, unsigned int textId, int checkValidity,
                                   SbString* errorText) const {
    ZvNode* node = jwNodeFieldTail(nodePath);
    if (node == nullptr) return jwNodeFieldRefuse(errorText, 182);
    // An invalid node is never blocked, but the value must still read.
    const int wasValid = checkValidity && jwNodeFieldValid(node, nullptr);
    // Validity of the original is settled before this point, so the later test can tell a new
    // problem from an old one.
    ZvNode* copy = ZvDB::copyNode(node, 0, FALSE);
    if (copy == nullptr) return jwNodeFieldRefuse(errorText, textId);
    // The reference keeps the copy alive during the trial; the matching unref() below lets it be
    // deleted.
    copy->ref();
    SoField* field = copy->getField(SbName(fieldName.getValue().getString()));
    // On an interpolator the trial edit is made with the field's notification switched off, so the
    // copy is not told of it.
    if (field != nullptr && copy->isOfType(ZvInterpolator::getClassTypeId()))
        field->enableNotify(FALSE);
    SbString problems;
    SbString readError;
    // If the copy has no such field the change is refused with the plain text, since no problem
    // was collected.
    int accepted = field != nullptr;
    if (accepted && !change(field, &readError)) {
        accepted = FALSE;
        problems = readError;
        problems += " ";
    }
    // Skipped when the node was invalid to begin with or validity was not asked for. The problem
    // texts are collected from the copy, so this has to happen before unref().
    if (accepted && wasValid && !jwNodeFieldValid(copy, &problems)) accepted = FALSE;
    copy->unref();
    if (accepted) return TRUE;
    if (errorText != nullptr) {
        *errorText = JwI18N::getString(textId);
        // The details go in brackets after the localized text. A read error "Bad value" gives "
        // [Bad value ]", with the separating space kept at the end.
        if (problems.getLength() > 0) {
            *errorText += " [";
            *errorText += problems;
            *errorText += "]";
        }
    }
    return FALSE;
}

// setFieldValue

JW_COMMAND_SOURCE(JwSetFieldValueCommand, JwFieldValueCommand, "setFieldValue")

JwSetFieldValueCommand::JwSetFieldValueCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwSetFieldValueCommand);
    JW_CONTAINER_ADD_FIELD(nodePath, (nullptr));
    JW_CONTAINER_ADD_FIELD(fieldName, (""));
    JW_CONTAINER_ADD_FIELD(value, (""));
    JW_CONTAINER_ADD_FIELD(keepNodeConsistent, (FALSE));
}
JwSetFieldValueCommand::~JwSetFieldValueCommand() = default;

int JwSetFieldValueCommand::verifyArguments(SbString* errorText) const {
    // Makes sure the field exists, so an unknown field gets its own text and not the one for a bad
    // value.
    if (!JwFieldValueCommand::verifyArguments(errorText)) return FALSE;
    const SbString text = value.getValue();
    return tryOnCopy(
        [&](SoField* field, SbString* readError) {
            return setFromText(field, text.getString(), readError);
        },
        186, TRUE, errorText);
}

JwCommand::UndoStatus JwSetFieldValueCommand::execute() {
    SoField* field = getField();
    JwScene* scene = jwNodeFieldScene();
    if (field == nullptr || scene == nullptr) return FAILED;
    // A value that does not read would leave the field half set.
    const SbString text = value.getValue();
    // Only reading is tried again here, not validity, and no text is produced; a value that reads
    // but makes the node invalid does not stop the run at this point.
    if (!tryOnCopy(
            [&](SoField* copy, SbString* readError) {
                return setFromText(copy, text.getString(), readError);
            },
            186, FALSE, nullptr))
        return FAILED;
    scene->setFieldValue(field, text.getString(), keepNodeConsistent.getValue(), TRUE);
    return UNDOABLE;
}
std::u16string JwSetFieldValueCommand::getUndoName() const { return jwNodeFieldUndoName(153); }

// setIndexedFieldValue

JW_COMMAND_SOURCE(JwSetIndexedFieldValueCommand, JwFieldValueCommand, "setIndexedFieldValue")

JwSetIndexedFieldValueCommand::JwSetIndexedFieldValueCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwSetIndexedFieldValueCommand);
    JW_CONTAINER_ADD_FIELD(nodePath, (nullptr));
    JW_CONTAINER_ADD_FIELD(fieldName, (""));
    JW_CONTAINER_ADD_FIELD(index, (0));
    JW_CONTAINER_ADD_FIELD(indexedValue, (""));
    JW_CONTAINER_ADD_FIELD(keepNodeConsistent, (FALSE));
}
JwSetIndexedFieldValueCommand::~JwSetIndexedFieldValueCommand() = default;

int JwSetIndexedFieldValueCommand::verifyArguments(SbString* errorText) const {
    // Only an existing value is replaced: the field never grows here.
    const int at = index.getValue();
    // Has to pass before the trial, because the function below casts the field to a multiple-value
    // field without testing it.
    if (!verifyIndexed(at, 0, errorText)) return FALSE;
    const SbString text = indexedValue.getValue();
    return tryOnCopy(
        [&](SoField* field, SbString* readError) {
            return set1FromText(static_cast<SoMField*>(field), at, text.getString(), readError);
        },
        186, TRUE, errorText);
}

JwCommand::UndoStatus JwSetIndexedFieldValueCommand::execute() {
    SoMField* field = getMField();
    JwScene* scene = jwNodeFieldScene();
    const int at = index.getValue();
    // The range is tested again because the field may have shrunk since the arguments were
    // verified.
    if (field == nullptr || scene == nullptr || !verifyIndexed(at, 0, nullptr)) return FAILED;
    const SbString text = indexedValue.getValue();
    // The trial replaces the same index on the copy, so an unreadable element is found before the
    // scene's field is touched.
    if (!tryOnCopy(
            [&](SoField* copy, SbString* readError) {
                return set1FromText(static_cast<SoMField*>(copy), at, text.getString(), readError);
            },
            186, FALSE, nullptr))
        return FAILED;
    scene->setIndexedFieldValue(field, at, text.getString(), keepNodeConsistent.getValue(), TRUE);
    return UNDOABLE;
}
std::u16string JwSetIndexedFieldValueCommand::getUndoName() const {
    return jwNodeFieldUndoName(154);
}

// insertFieldValue

JW_COMMAND_SOURCE(JwInsertFieldValueCommand, JwFieldValueCommand, "insertFieldValue")

JwInsertFieldValueCommand::JwInsertFieldValueCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwInsertFieldValueCommand);
    JW_CONTAINER_ADD_FIELD(nodePath, (nullptr));
    JW_CONTAINER_ADD_FIELD(fieldName, (""));
    JW_CONTAINER_ADD_FIELD(index, (0));
    JW_CONTAINER_ADD_FIELD(indexedValue, (""));
    JW_CONTAINER_ADD_FIELD(keepNodeConsistent, (FALSE));
}
JwInsertFieldValueCommand::~JwInsertFieldValueCommand() = default;

// Lets the copy's node respond to a value just inserted or removed, as keepNodeConsistent asks.
// The container is the copy because the trial passes in the copy's own field. The list of changes
// is not needed afterwards and is freed at once.
void JwFieldValueCommand::respondOnCopy(SoField* field, int at, int removal) {
    auto* node = static_cast<ZvNode*>(field->getContainer());
    ZvNode::ZvNodeChangeData change;
    change.field = static_cast<SoMField*>(field);
    change.index = at;
    change.word = removal ? 1 : 0;
    SbPList changes;
    node->respondToFieldChange(&change, changes, TRUE);
    ZvNode::freeChangeList(changes);
}

int JwInsertFieldValueCommand::insertIntoCopy(SoField* field, SbString* readError) const {
    auto* values = static_cast<SoMField*>(field);
    const int at = index.getValue();
    // Later values move up first: with A, B, C and index 1 the field becomes A, an open slot, B,
    // C, and the new value then fills the slot. Setting the value without this step would replace
    // B.
    values->insertSpace(at, 1);
    if (!set1FromText(values, at, indexedValue.getValue().getString(), readError)) return FALSE;
    // Comes after the value is in place and before tryOnCopy() tests validity, so the test sees
    // the node with its response included.
    if (keepNodeConsistent.getValue()) respondOnCopy(field, at, FALSE);
    return TRUE;
}

int JwInsertFieldValueCommand::verifyArguments(SbString* errorText) const {
    // The extra 1 allows an index equal to the count, which appends.
    if (!verifyIndexed(index.getValue(), 1, errorText)) return FALSE;
    return tryOnCopy(
        [&](SoField* field, SbString* readError) { return insertIntoCopy(field, readError); }, 187,
        TRUE, errorText);
}

JwCommand::UndoStatus JwInsertFieldValueCommand::execute() {
    SoMField* field = getMField();
    JwScene* scene = jwNodeFieldScene();
    if (field == nullptr || scene == nullptr || !verifyIndexed(index.getValue(), 1, nullptr))
        return FAILED;
    // Repeats the whole insertion on a fresh copy, including the node's response when it is asked
    // for, but without the validity test.
    if (!tryOnCopy(
            [&](SoField* copy, SbString* readError) { return insertIntoCopy(copy, readError); },
            187, FALSE, nullptr))
        return FAILED;
    scene->insertFieldValue(field, index.getValue(), indexedValue.getValue().getString(),
                            keepNodeConsistent.getValue(), TRUE);
    return UNDOABLE;
}
std::u16string JwInsertFieldValueCommand::getUndoName() const { return jwNodeFieldUndoName(155); }

// removeFieldValue

JW_COMMAND_SOURCE(JwRemoveFieldValueCommand, JwFieldValueCommand, "removeFieldValue")

JwRemoveFieldValueCommand::JwRemoveFieldValueCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwRemoveFieldValueCommand);
    JW_CONTAINER_ADD_FIELD(nodePath, (nullptr));
    JW_CONTAINER_ADD_FIELD(fieldName, (""));
    JW_CONTAINER_ADD_FIELD(index, (0));
    JW_CONTAINER_ADD_FIELD(keepNodeConsistent, (FALSE));
}
JwRemoveFieldValueCommand::~JwRemoveFieldValueCommand() = default;

int JwRemoveFieldValueCommand::verifyArguments(SbString* errorText) const {
    const int at = index.getValue();
    if (!verifyIndexed(at, 0, errorText)) return FALSE;
    return tryOnCopy(
        [&](SoField* field, SbString*) {
            // The later values move down: removing index 1 from A, B, C leaves A, C. No text is
            // read here, so the change itself cannot be refused and only the validity test can
            // turn the removal down.
            static_cast<SoMField*>(field)->deleteValues(at, 1);
            if (keepNodeConsistent.getValue()) respondOnCopy(field, at, TRUE);
            return TRUE;
        },
        188, TRUE, errorText);
}

JwCommand::UndoStatus JwRemoveFieldValueCommand::execute() {
    SoMField* field = getMField();
    JwScene* scene = jwNodeFieldScene();
    // With no value to read, the index test is enough and no second trial is made before the scene
    // is changed.
    if (field == nullptr || scene == nullptr || !verifyIndexed(index.getValue(), 0, nullptr))
        return FAILED;
    scene->removeFieldValue(field, index.getValue(), keepNodeConsistent.getValue());
    return UNDOABLE;
}
std::u16string JwRemoveFieldValueCommand::getUndoName() const { return jwNodeFieldUndoName(156); }

#undef JW_NODE_FIELD_ROUTE_ARGUMENTS
