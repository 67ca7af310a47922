#include <scenecore/ZvRoute.h>

#include <scenecore/SoEngineOutput.h>
#include <scenecore/SoError.h>
#include <scenecore/SoField.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoOutput.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFanIn.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvNode.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Source field -> destinations of its routes, newest first.
using RouteDict = std::unordered_map<const SoField*, std::vector<SoField*>>;

RouteDict& routeDict() {
    // Never freed: fields may outlive static destruction order.
    static RouteDict* dict = new RouteDict;
    return *dict;
}

ZvNode::FieldAccess accessOf(const SoField* field) {
    SoFieldContainer* container = field->getContainer();
    if (container == nullptr || !container->isOfType(ZvNode::getClassTypeId()))
        return ZvNode::NO_ACCESS;
    return static_cast<ZvNode*>(container)->getFieldAccess(field);
}

// The field connected into `field`, when it is fed by a field.
SoField* sourceFieldOf(const SoField* field) {
    SoField* source = nullptr;
    if (!field->isConnectedFromField() || !field->getConnectedField(source)) return nullptr;
    return source;
}

}  // namespace

int ZvRoute::canRouteBetweenTypeIds(const SoType& from, const SoType& to) {
    return from.isDerivedFrom(SoField::getClassTypeId()) && from == to;
}

int ZvRoute::canRouteFromField(SoField* field) {
    const ZvNode::FieldAccess access = accessOf(field);
    return access == ZvNode::EVENT_OUT || access == ZvNode::EXPOSED_FIELD;
}

int ZvRoute::canRouteToField(SoField* field) {
    const ZvNode::FieldAccess access = accessOf(field);
    return access == ZvNode::EVENT_IN || access == ZvNode::EXPOSED_FIELD;
}

ZvFanIn* ZvRoute::fanInFeeding(const SoField* field) {
    SoEngineOutput* output = nullptr;
    if (!field->isConnectedFromEngine() || !field->getConnectedEngine(output)) return nullptr;
    SoFieldContainer* engine = output->getContainer();
    if (engine == nullptr || !engine->isOfType(ZvFanIn::getClassTypeId())) return nullptr;
    return static_cast<ZvFanIn*>(engine);
}

int ZvRoute::add(SoField* from, SoField* to, int checkAccess, int addToDictFlag, int notify) {
    if (from == nullptr || to == nullptr) return FALSE;
    if (!canRouteBetweenTypeIds(from->getTypeId(), to->getTypeId())) return FALSE;
    if (checkAccess && (!canRouteFromField(from) || !canRouteToField(to))) return FALSE;
    // A route passes events; it sets no value, so an unset destination
    // stays unset (and unwritten).
    const SbBool wasDefault = to->isDefault();
    SoField* target = to;
    if (to->isConnected()) {
        target = connectThroughFanIn(from, to);
        to->setDefault(wasDefault);
        if (target == nullptr) return TRUE;
    }
    if (notify && doInvoke) announce(ZvDBChangeData::ROUTE_ADDED, from, to);
    const SbBool notifying = target->enableNotify(FALSE);
    from->evaluate();
    target->connectFrom(from);
    // A node list sent by a route is not announced again by its receiver.
    if (!(checkAccess && from->isOfType(ZvMFNode::getClassTypeId())))
        target->enableNotify(notifying);
    if (target == to) to->setDefault(wasDefault);
    if (addToDictFlag) addToDict(from, to);
    return TRUE;
}

SoField* ZvRoute::connectThroughFanIn(SoField* from, SoField* to) {
    if (ZvFanIn* fanIn = fanInFeeding(to)) {
        for (int i = 0; i < fanIn->getNumInputs(); ++i)
            if (sourceFieldOf(fanIn->getInput(i)) == from) return nullptr;
        return fanIn->addInput();
    }
    if (sourceFieldOf(to) == from) return nullptr;
    auto* fanIn = new ZvFanIn(to->getTypeId());
    if (fanIn->getOutput() == nullptr) {
        fanIn->ref();
        fanIn->unref();
        return nullptr;
    }
    // The first input takes over the present source.
    SoField* first = fanIn->addInput();
    SoEngineOutput* engineSource = nullptr;
    const SbBool notifying = first->enableNotify(FALSE);
    if (to->isConnectedFromEngine() && to->getConnectedEngine(engineSource))
        first->connectFrom(engineSource);
    else if (SoField* fieldSource = sourceFieldOf(to))
        first->connectFrom(fieldSource);
    first->enableNotify(notifying);
    const SbBool toNotifying = to->enableNotify(FALSE);
    to->connectFrom(fanIn->getOutput());
    to->enableNotify(toNotifying);
    return fanIn->addInput();
}

int ZvRoute::remove(SoField* from, SoField* to) {
    if (from == nullptr || to == nullptr || !to->isConnected()) return FALSE;
    SoField* cut = nullptr;
    if (sourceFieldOf(to) == from) {
        cut = to;
    } else if (ZvFanIn* fanIn = fanInFeeding(to)) {
        for (int i = 0; i < fanIn->getNumInputs() && cut == nullptr; ++i)
            if (sourceFieldOf(fanIn->getInput(i)) == from) cut = fanIn->getInput(i);
    }
    if (cut != nullptr) {
        if (doInvoke) announce(ZvDBChangeData::ROUTE_REMOVED, from, to);
        cut->disconnect();
    }
    removeFromDict(from, to);
    return cut != nullptr;
}

void ZvRoute::transfer(SoField* oldField, SoField* newField, int checkAccess, int addToDictFlag,
                       int notify) {
    SoFieldList sources;
    getIncoming(oldField, sources);
    for (int i = 0; i < sources.getLength(); ++i) {
        remove(sources[i], oldField);
        add(sources[i], newField, checkAccess, addToDictFlag, notify);
    }
    SoFieldList destinations;
    getOutgoing(oldField, destinations);
    for (int i = 0; i < destinations.getLength(); ++i) {
        remove(oldField, destinations[i]);
        add(newField, destinations[i], checkAccess, addToDictFlag, notify);
    }
}

int ZvRoute::isRoute(const SoField* from, const SoField* to) {
    const RouteDict& dict = routeDict();
    auto it = dict.find(from);
    if (it == dict.end()) return FALSE;
    return std::find(it->second.begin(), it->second.end(), to) != it->second.end();
}

int ZvRoute::routeExists(const SoField* from, const SoField* to) {
    SoFieldList sources;
    getIncoming(to, sources);
    for (int i = 0; i < sources.getLength(); ++i)
        if (sources[i] == from) return TRUE;
    return FALSE;
}

int ZvRoute::getIncoming(const SoField* field, SoFieldList& sources) {
    if (field == nullptr || !field->isConnected()) return 0;
    int count = 0;
    if (ZvFanIn* fanIn = fanInFeeding(field)) {
        for (int i = 0; i < fanIn->getNumInputs(); ++i) {
            SoField* source = sourceFieldOf(fanIn->getInput(i));
            if (source == nullptr || !isRoute(source, field)) continue;
            sources.append(source);
            ++count;
        }
        return count;
    }
    SoField* source = sourceFieldOf(field);
    if (source == nullptr || !isRoute(source, field)) return 0;
    sources.append(source);
    return 1;
}

int ZvRoute::getOutgoing(const SoField* field, SoFieldList& destinations) {
    if (field == nullptr) return 0;
    SoFieldList forward;
    field->getForwardConnections(forward);
    int count = 0;
    for (int i = 0; i < forward.getLength(); ++i) {
        SoField* destination = forward[i];
        SoFieldContainer* container = destination->getContainer();
        if (container != nullptr && container->isOfType(ZvFanIn::getClassTypeId())) {
            SoEngineOutput* output = static_cast<ZvFanIn*>(container)->getOutput();
            destination =
                output != nullptr && output->getNumConnections() > 0 ? (*output)[0] : nullptr;
        }
        if (destination == nullptr || !isRoute(field, destination)) continue;
        destinations.append(destination);
        ++count;
    }
    return count;
}

int ZvRoute::getIncoming(const ZvNode* node, SoFieldList& pairs) {
    const SoFieldData* data = node != nullptr ? node->getFieldData() : nullptr;
    int count = 0;
    for (int i = 0; data != nullptr && i < data->getNumFields(); ++i) {
        SoField* field = data->getField(node, i);
        SoFieldList sources;
        getIncoming(field, sources);
        for (int s = 0; s < sources.getLength(); ++s, ++count) {
            pairs.append(sources[s]);
            pairs.append(field);
        }
    }
    return count;
}

int ZvRoute::getOutgoing(const ZvNode* node, SoFieldList& pairs) {
    const SoFieldData* data = node != nullptr ? node->getFieldData() : nullptr;
    int count = 0;
    for (int i = 0; data != nullptr && i < data->getNumFields(); ++i) {
        SoField* field = data->getField(node, i);
        SoFieldList destinations;
        getOutgoing(field, destinations);
        for (int d = 0; d < destinations.getLength(); ++d, ++count) {
            pairs.append(field);
            pairs.append(destinations[d]);
        }
    }
    return count;
}

void ZvRoute::announce(int type, SoField* from, SoField* to) {
    ZvDBChangeData change;
    change.type = type;
    change.field = from;
    change.secondField = to;
    ZvDB::invokeChangeCallbacks(&change);
}

void ZvRoute::addToDict(SoField* from, SoField* to) {
    std::vector<SoField*>& chain = routeDict()[from];
    if (std::find(chain.begin(), chain.end(), to) == chain.end()) chain.insert(chain.begin(), to);
}

void ZvRoute::removeFromDict(SoField* from, SoField* to) {
    RouteDict& dict = routeDict();
    auto it = dict.find(from);
    if (it == dict.end()) return;
    std::vector<SoField*>& chain = it->second;
    chain.erase(std::remove(chain.begin(), chain.end(), to), chain.end());
    if (chain.empty()) dict.erase(it);
}

void ZvRoute::getFieldNameString(SoField* field, SbString& text) {
    SoFieldContainer* container = field != nullptr ? field->getContainer() : nullptr;
    SbName nodeName;
    if (container != nullptr) nodeName = container->getName();
    text = !nodeName ? SbString("<UNNAMED>") : SbString(nodeName.getString());
    text += ".";
    SbName fieldName;
    if (container != nullptr && container->getFieldName(field, fieldName))
        text += fieldName.getString();
    else
        text += "<UNKNOWN>";
}

// ---- ROUTE statements ----

int ZvRoute::read(SoInput* in) {
    SoField* from = readEnd(in, TRUE);
    if (from == nullptr) return FALSE;
    SbName word;
    if (!in->read(word, TRUE) || word != "TO") {
        SoReadError::post(in, "Bad ROUTE specification");
        return FALSE;
    }
    SoField* to = readEnd(in, FALSE);
    if (to == nullptr) return FALSE;
    if (add(from, to, TRUE, TRUE, TRUE)) return TRUE;
    // A refused route fails the read; say why rather than fail silently.
    SbString fromName;
    SbString toName;
    getFieldNameString(from, fromName);
    getFieldNameString(to, toName);
    SoReadError::post(in, "Cannot route %s (%s) to %s (%s): the types differ", fromName.getString(),
                      from->getTypeId().getName().getString(), toName.getString(),
                      to->getTypeId().getName().getString());
    return FALSE;
}

SoField* ZvRoute::readEnd(SoInput* in, int isSource) {
    SbName nodeName;
    SbName fieldName;
    char dot = 0;
    if (!ZvDB::readIdentifier(in, nodeName) || !in->get(dot) || dot != '.' ||
        !ZvDB::readIdentifier(in, fieldName)) {
        SoReadError::post(in, "Bad ROUTE specification");
        return nullptr;
    }
    SoBase* object = in->findReference(nodeName);
    if (object == nullptr) {
        SoReadError::post(in, "Unknown node \"%s\"", nodeName.getString());
        return nullptr;
    }
    if (!object->isOfType(ZvNode::getClassTypeId())) {
        SoReadError::post(in, "Cannot route to a non-ZvNode: \"%s\" (%s)", nodeName.getString(),
                          object->getTypeId().getName().getString());
        return nullptr;
    }
    auto* node = static_cast<ZvNode*>(object);
    const char* kind = isSource ? "eventOut" : "eventIn";
    if (SoField* field = node->getField(fieldName)) {
        if (isSource ? canRouteFromField(field) : canRouteToField(field)) return field;
        SoReadError::post(in, "Field %s.%s is not an %s or exposedField", nodeName.getString(),
                          fieldName.getString(), kind);
        return nullptr;
    }
    // The event forms of an exposedField: set_x and x_changed.
    const SbString written(fieldName.getString());
    SoField* exposed = nullptr;
    if (!isSource && written.getLength() > 4 && written.getSubString(0, 3) == "set_")
        exposed = node->getField(SbName(written.getSubString(4).getString()));
    const int length = written.getLength();
    if (isSource && length > 8 && written.getSubString(length - 8) == "_changed")
        exposed = node->getField(SbName(written.getSubString(0, length - 9).getString()));
    if (exposed == nullptr) {
        SoReadError::post(in, "Unknown %s \"%s.%s\"", kind, nodeName.getString(),
                          fieldName.getString());
        return nullptr;
    }
    if (node->getFieldAccess(exposed) != ZvNode::EXPOSED_FIELD) {
        SoReadError::post(in, "\"%s.%s\" is not an exposed field", nodeName.getString(),
                          fieldName.getString());
        return nullptr;
    }
    return exposed;
}

void ZvRoute::getRefNameString(SoOutput* out, SoField* field, SbString& text) {
    SoFieldContainer* container = field->getContainer();
    text = "";
    if (container == nullptr) return;
    const SbName name = container->getName();
    text = name.getString();
    const int reference = out->findReference(container);
    if (reference < 0) return;
    if (!name || container->isNameSharedInWrite()) {
        text += "_";
        text += SbString(reference);
    }
}

void ZvRoute::write(SoOutput* out, SoField* from, SoField* to) {
    SbString fromNode;
    SbString toNode;
    getRefNameString(out, from, fromNode);
    getRefNameString(out, to, toNode);
    SbName fromField;
    SbName toField;
    from->getContainer()->getFieldName(from, fromField);
    to->getContainer()->getFieldName(to, toField);
    out->indent();
    if (fromNode.getLength() == 0 || toNode.getLength() == 0) {
        if (fromNode.getLength() == 0) fromNode = "???";
        if (toNode.getLength() == 0) toNode = "???";
        out->write("# One end of the following route is not in this scope.\n");
        out->indent();
        out->write("# It may be in an inline or other unreachable node.\n");
        out->indent();
        out->write("# ");
    }
    SbString line("ROUTE ");
    line += fromNode;
    line += ".";
    line += fromField.getString();
    if (accessOf(from) == ZvNode::EXPOSED_FIELD) line += "_changed";
    line += " TO ";
    line += toNode;
    line += ".";
    if (accessOf(to) == ZvNode::EXPOSED_FIELD) line += "set_";
    line += toField.getString();
    line += "\n";
    out->write(line.getString());
}
