/*
 * Holds a prototype definition's interface and the list of IS mappings that tie fields of its body
 * to that interface. A mapping is a pair of body field and interface index, and the whole list can
 * be turned into routes and back again. mappingsAreRoutes_ records which form is current, so the
 * two conversions must alternate and a repeated call does nothing. The class setup of the extern
 * variant, which derives from this definition, is here too.
 */
#include <scenecore/SbPList.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoDict.h>
#include <scenecore/ZvRoute.h>

#include <algorithm>

void ZvProtoDef::initClass() {
    classTypeId = createNodeType(ZvNode::getClassTypeId(), "XXXX_ProtoDef_XXXX", createInstance);
}

void* ZvProtoDef::createInstance() { return new ZvProtoDef; }

ZvProtoDef::ZvProtoDef() : interface_(this) {}

// The dictionary is shared by reference count, so it is only released here, while the write
// information belongs to this object and is deleted.
ZvProtoDef::~ZvProtoDef() {
    if (ownDictionary_ != nullptr) ownDictionary_->unref();
    delete writeInfo_;
}

// Interface fields are looked up first, since their access kind was declared with the prototype;
// other fields are left to the base class.
ZvNode::FieldAccess ZvProtoDef::getFieldAccess(const SoField* field) const {
    const int index = interface_.findFieldByPointer(field);
    return index >= 0 ? interface_.getFieldAccess(index) : ZvNode::getFieldAccess(field);
}

// A prototype counts as the type of its first body node; with an empty body it has the bad type.
SoType ZvProtoDef::getType() const {
    return body_.getLength() > 0 ? body_[0]->getTypeId() : SoType::badType();
}

// The outputs are set before the range check, so an index out of range yields a null field and -1
// rather than stale values.
void ZvProtoDef::getIsMapping(int i, SoField*& bodyField, int& interfaceIndex) const {
    bodyField = nullptr;
    interfaceIndex = -1;
    if (i < 0 || i >= getNumIsMappings()) return;
    bodyField = isMappings_[static_cast<size_t>(i)].first;
    interfaceIndex = isMappings_[static_cast<size_t>(i)].second;
}

void ZvProtoDef::addIsMapping(SoField* bodyField, int interfaceIndex) {
    isMappings_.push_back({bodyField, interfaceIndex});
}

// Appends one name and one access kind for each match, so the two lists stay parallel; a body
// field mapped to two interface fields yields two entries. The lists are not cleared first.
SbBool ZvProtoDef::isIS(SoField* bodyField, SbStringList& interfaceNames,
                        SbIntList& accessKinds) const {
    SbBool any = FALSE;
    for (const auto& [field, index] : isMappings_) {
        if (field != bodyField) continue;
        interfaceNames.append(new SbString(interface_.getFieldName(index).getString()));
        accessKinds.append(interface_.getFieldAccess(index));
        any = TRUE;
    }
    return any;
}

// Directions are seen from the body: in carries the interface's value to the body field, out
// carries the body's value back. An exposed field needs both.
void ZvProtoDef::getWhichIsMapRoutes(int interfaceIndex, int& in, int& out) const {
    in = out = FALSE;
    switch (interface_.getFieldAccess(interfaceIndex)) {
        case FIELD:
        case EVENT_IN: in = TRUE; break;
        case EXPOSED_FIELD: in = out = TRUE; break;
        case EVENT_OUT: out = TRUE; break;
        default: break;
    }
}

void ZvProtoDef::moveIsMappingsToRoutes() {
    if (mappingsAreRoutes_) return;
    // Change callbacks are off while the routes are made, and the earlier setting is put back at
    // the end.
    const int callbacks = ZvDB::enableChangeCallbacks(FALSE);
    for (const auto& [bodyField, index] : isMappings_) {
        SoField* interfaceField = interface_.getField(this, index);
        int in = FALSE, out = FALSE;
        getWhichIsMapRoutes(index, in, out);
        if (in) ZvRoute::add(interfaceField, bodyField, FALSE, TRUE, FALSE);
        if (out) ZvRoute::add(bodyField, interfaceField, FALSE, TRUE, FALSE);
    }
    mappingsAreRoutes_ = TRUE;
    ZvDB::enableChangeCallbacks(callbacks);
}

void ZvProtoDef::moveRoutesToIsMappings() {
    if (!mappingsAreRoutes_) return;
    const int callbacks = ZvDB::enableChangeCallbacks(FALSE);
    // The list is rebuilt from the routes as they are now, so its order becomes that of the
    // interface fields.
    isMappings_.clear();
    const int count = interface_.getNumFields();
    for (int index = 0; index < count; ++index) {
        SoField* interfaceField = interface_.getField(this, index);
        std::vector<SoField*> mapped;
        SoFieldList sources;
        ZvRoute::getIncoming(interfaceField, sources);
        for (int i = 0; i < sources.getLength(); ++i) {
            if (std::find(mapped.begin(), mapped.end(), sources[i]) != mapped.end()) continue;
            mapped.push_back(sources[i]);
            addIsMapping(sources[i], index);
            ZvRoute::remove(sources[i], interfaceField);
        }
        SoFieldList destinations;
        ZvRoute::getOutgoing(interfaceField, destinations);
        for (int i = 0; i < destinations.getLength(); ++i) {
            SoField* destination = destinations[i];
            // An exposed field's mapping is already listed from its source.
            if (std::find(mapped.begin(), mapped.end(), destination) == mapped.end()) {
                mapped.push_back(destination);
                addIsMapping(destination, index);
            }
            // The route goes even when the mapping was already listed: an exposed field has one
            // route each way, which give one mapping and two removals.
            ZvRoute::remove(interfaceField, destination);
        }
    }
    mappingsAreRoutes_ = FALSE;
    ZvDB::enableChangeCallbacks(callbacks);
}

void ZvExternProtoDef::initClass() {
    classTypeId =
        createNodeType(ZvProtoDef::getClassTypeId(), "XXXX_ExternProtoDef_XXXX", createInstance);
}

void* ZvExternProtoDef::createInstance() { return new ZvExternProtoDef; }

ZvExternProtoDef::ZvExternProtoDef() { url_.setContainer(this); }
