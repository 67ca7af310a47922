/*
 * Starts the VRML97 layer on top of the toolkit and answers the toolkit's questions about it. Both
 * sides have classes with the same names, so two parallel type lists are kept, and enterMapping
 * decides which side a shared name finds. The toolkit calls back through a table of function
 * pointers that init fills with the small hook functions. Until init has run, the mapping cannot
 * switch; within init, toolkit names are looked up before registerTypes and VRML97 names after it.
 * The rest handles the sub-header text and the characters allowed in identifiers.
 */
#include <scenecore/ZvDB.h>

#include <scenecore/SbDict.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoError.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoInteraction.h>
#include <scenecore/SoNodeKit.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoOneShotSensor.h>
#include <scenecore/SoVRMLHooks.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvMedia.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvSFNode.h>
#include <scenecore/ZvWriteAction.h>

#include <array>
#include <vector>

namespace {

// Names that toolkit and VRML97 classes share, in the order they are
// entered again when the mapping switches.
constexpr std::array<const char*, 19> kSharedNames = {
    "MFNode",    "SFNode",    "Cone",           "Cylinder",       "DirectionalLight",
    "FontStyle", "Group",     "IndexedFaceSet", "IndexedLineSet", "LOD",
    "Material",  "Normal",    "PointLight",     "PointSet",       "Sphere",
    "Shape",     "SpotLight", "Switch",         "Transform"};

// The type each shared name finds in the toolkit mapping and in the VRML97
// one; equal while the VRML97 class of a name is not registered.
std::vector<SoType> toolkitTypes;
// Entry i of both lists belongs to kSharedNames[i], so neither list may be reordered or shortened
// alone.
std::vector<SoType> vrmlTypes;

// The registered type of that name among those derived from `base`.
SoType findTypeByName(const char* name, SoType base) {
    SoTypeList types;
    SoType::getAllDerivedFrom(base, types);
    // Goes from the end, so of two types with the same name the later one in the list wins.
    for (int i = types.getLength() - 1; i >= 0; --i) {
        if (types.get(i).getName() == name) return types.get(i);
    }
    return SoType::badType();
}

SoType findToolkitType(const char* name) {
    SoType type = findTypeByName(name, SoNode::getClassTypeId());
    // MFNode and SFNode are field types, which the node search misses. A name found in neither
    // search keeps its place in the list as a bad type.
    if (type.isBad()) type = findTypeByName(name, SoField::getClassTypeId());
    return type;
}

SoType findVrmlType(const char* name) {
    // The two field types do not derive from ZvNode, so the search below would miss them.
    if (ZvSFNode::getClassTypeId().getName() == name) return ZvSFNode::getClassTypeId();
    if (ZvMFNode::getClassTypeId().getName() == name) return ZvMFNode::getClassTypeId();
    return findTypeByName(name, ZvNode::getClassTypeId());
}

void enterMapping(const std::vector<SoType>& types) {
    if (toolkitTypes.size() != kSharedNames.size() || vrmlTypes.size() != kSharedNames.size())
        return;  // not started
    for (size_t i = 0; i < kSharedNames.size(); ++i) {
        // A name is switched only when both sides have a type for it. Otherwise it stays as it is,
        // since one direction of the switch would have no type to enter.
        if (!toolkitTypes[i].isBad() && !vrmlTypes[i].isBad()) SoType::reenterName(types[i]);
    }
}

// ---- what the toolkit asks of this layer ----

bool isVRMLNodeHook(const SoBase* object) {
    return object != nullptr && object->isOfType(ZvNode::getClassTypeId());
}

bool enableNotifyHook(SoBase* object, bool flag) {
    if (object == nullptr || !object->isOfType(SoFieldContainer::getClassTypeId())) return true;
    return static_cast<SoFieldContainer*>(object)->enableNotify(flag) != FALSE;
}

SbDict* getReferenceDictionaryHook() {
    ZvFileContext* context = ZvDB::getCurrentReadContext();
    return context != nullptr ? context->getReferenceDictionary() : nullptr;
}

void addNodeLocationHook(SoInput* in, SoBase* node) {
    // The cast is unchecked, so the caller must pass a node.
    if (ZvDB::shouldAddNodeLocation()) ZvDB::addNodeLocationString(in, static_cast<SoNode*>(node));
}

SoBase* createProtoInstanceHook(SoInput* in, const SbName& className) {
    ZvFileContext* context = ZvDB::getCurrentReadContext();
    // An extension node's name wins over a PROTO of the same name.
    if (context == nullptr || ZvDB::isExtensionNodeName(className)) return nullptr;
    ZvProtoDef* definition = context->findProtoDefinition(className);
    if (definition == nullptr) return nullptr;
    auto* instance = new ZvProtoUse(definition);
    // The limit is checked once the instance has been built. One that hit it is freed by the ref
    // and unref pair below, and the toolkit gets a null.
    if (!ZvProtoUse::wasSetUpLimitHit()) return instance;
    SoReadError::post(in, "PROTO instances nested too deeply");
    instance->ref();
    instance->unref();
    return nullptr;
}

bool readISHook(SoInput* in, const SbName& fieldName, SoField* field, int& error) {
    return ZvProtoDef::readIS(in, fieldName, field, error) != FALSE;
}

bool isWritingVRMLHook() { return ZvWriteAction::isActive() != 0; }

bool writeISHook(SoOutput* out, const SoField* field, const SbName& fieldName, const char* prefix,
                 bool& mapsValue) {
    // Set before the first return, so the caller does not read an old value when nothing is being
    // written.
    mapsValue = false;
    if (!ZvWriteAction::isActive()) return false;
    auto* bodyField = const_cast<SoField*>(field);
    int fromInterface = FALSE;
    int wrote;
    if (prefix != nullptr) {
        const SbString keyword(prefix);
        wrote = ZvWriteAction::writeIS(out, bodyField, fieldName, &keyword, fromInterface);
    } else {
        wrote = ZvWriteAction::writeIS(out, bodyField, fieldName, nullptr, fromInterface);
    }
    mapsValue = fromInterface != 0;
    return wrote != 0;
}

bool isRouteHook(const SoField* from, const SoField* to) {
    return ZvRoute::isRoute(from, to) != FALSE;
}

bool addRouteHook(SoField* from, SoField* to, bool check, bool record, bool announce) {
    return ZvRoute::add(from, to, check, record, announce) != FALSE;
}

bool isIndentationEnabledHook() { return ZvDB::isIndentationEnabled() != 0; }

int getFieldAccessHook(const SoBase* node, const SoField* field) {
    if (!isVRMLNodeHook(node)) return ZvNode::NO_ACCESS;
    return static_cast<const ZvNode*>(node)->getFieldAccess(field);
}

bool shouldCopyFieldConnectionHook(const SoBase* node, const SoField* field) {
    if (!isVRMLNodeHook(node)) return true;
    return static_cast<const ZvNode*>(node)->shouldCopyFieldConnection(field) != FALSE;
}

}  // namespace

void ZvDB::init() {
    // A later call does nothing, because extensionTypes is set further down.
    if (extensionTypes != nullptr) return;
    // The layer's classes derive from toolkit node, kit and dragger classes:
    // the toolkit starts first.
    SoDB::init();
    SoNodeKit::init();
    SoInteraction::init();

    subHeaderString = new SbString("#");
    extensionTypes = new SoTypeList;
    extensionProtoDefs = new SoNodeList;
    // An underscore may begin an identifier, as isIdentifierChar shows, while a plus sign may not.
    SoBase::setInstancePrefix("_");

    // Must come before registerTypes: afterwards the layer's own node classes of the same names
    // would be found by this search too.
    for (const char* name : kSharedNames) toolkitTypes.push_back(findToolkitType(name));
    registerTypes();
    recordSharedNames();
    installToolkitHooks();
    ZvMedia::initMedia();
    registerHeaders();
    createQueues();
    createRequestManager();
}

void ZvDB::recordSharedNames() {
    for (const char* name : kSharedNames) vrmlTypes.push_back(findVrmlType(name));
    ZvNode::renderFirstType = findVrmlType("DirectionalLight");
}

void ZvDB::registerHeaders() {
    for (const char* header :
         {"#VRML V2.0 utf8", "#VRML Draft #1 V2.0 utf8", "#VRML Draft #2 V2.0 utf8"})
        SoDB::registerHeader(header, FALSE, 2.1f, nullCB, nullCB, nullptr);
}

void ZvDB::createQueues() {
    nodesToUpdate = new SoNodeList;
    nodeUpdateSensor = new SoOneShotSensor(updateNodesCB, nullptr);
    // A sensor of priority 0 runs as soon as the current notification is over instead of waiting
    // in the delay queue.
    nodeUpdateSensor->setPriority(0);
    // Lists that already exist are kept with whatever was added to them before this point. The two
    // are created as a pair.
    if (changeCallbacks == nullptr) {
        changeCallbacks = new SbPList;
        changeCallbackData = new SbPList;
    }
    changedFields = new SoFieldList;
    fieldChangeSensor = new SoOneShotSensor(fieldChangeCB, nullptr);
    fieldChangeSensor->setPriority(0);
}

void ZvDB::installToolkitHooks() {
    SoVRMLHooks& hooks = SoVRMLHooks::get();
    hooks.isVRMLNode = isVRMLNodeHook;
    hooks.enableNotify = enableNotifyHook;
    hooks.getReferenceDictionary = getReferenceDictionaryHook;
    hooks.addNodeLocation = addNodeLocationHook;
    hooks.isIndentationEnabled = isIndentationEnabledHook;
    hooks.createProtoInstance = createProtoInstanceHook;
    hooks.readIS = readISHook;
    hooks.getFieldAccess = getFieldAccessHook;
    hooks.shouldCopyFieldConnection = shouldCopyFieldConnectionHook;
    hooks.writeIS = writeISHook;
    hooks.isWritingVRML = isWritingVRMLHook;
    hooks.isRoute = isRouteHook;
    hooks.addRoute = addRouteHook;
}

void ZvDB::setSubHeaderString(const SbString& text) {
    if (subHeaderString == nullptr)
        subHeaderString = new SbString(text);
    else
        *subHeaderString = text;
}

// While no string is set the answer is a fixed "#". A reference to the set string shows later
// changes made by setSubHeaderString.
const SbString& ZvDB::getSubHeaderString() {
    static const SbString beforeStartUp("#");
    return subHeaderString != nullptr ? *subHeaderString : beforeStartUp;
}

void ZvDB::beginOstrelReading() { enterMapping(toolkitTypes); }

// Calls do not nest: one end call restores the VRML97 names however many begin calls came before
// it.
void ZvDB::endOstrelReading() { enterMapping(vrmlTypes); }

// ---- identifiers ----

int ZvDB::isIdentifierChar(char c, int first) {
    // char may be signed, and the bytes of a non-ASCII UTF-8 character would then be negative and
    // fail the test: 0xC3 is 195 here but -61 as a signed char.
    const auto code = static_cast<unsigned char>(c);
    if (code <= 32) return FALSE;
    switch (c) {
        case '"':
        case '#':
        case '\'':
        case ',':
        case '.':
        case '[':
        case ']':
        case '\\':
        case '{':
        case '}': return FALSE;
        default: break;
    }
    // Digits and signs are barred only at the start: d3 and a-b pass, 3d and -a do not.
    if (first && ((c >= '0' && c <= '9') || c == '+' || c == '-')) return FALSE;
    return TRUE;
}

int ZvDB::isIdentifier(const SbString& text) {
    const char* chars = text.getString();
    if (chars[0] == '\0') return FALSE;
    for (const char* c = chars; *c != '\0'; ++c) {
        if (!isIdentifierChar(*c, c == chars)) return FALSE;
    }
    return TRUE;
}
