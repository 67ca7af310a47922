/*
 * Implements a nodekit whose parts can be replaced by surrogate paths: geometry elsewhere in the
 * scene that stands in for a part when picked. Each kit keeps its surrogates in two parallel
 * lists, and a part name leads to the kit that owns the entry, which may be nested. Setting or
 * handing out a real part drops its surrogate, so internal code calls the SoBaseKit versions
 * wherever the surrogate must survive. Parts can also be set as defaults, which are left out when
 * writing. A field sensor keeps the four caching and culling fields connected to the current top
 * separator.
 */
#include <scenecore/SoInteractionKit.h>

#include <scenecore/SoDB.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeKitPath.h>
#include <scenecore/SoNodekitCatalog.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

#include <cstdlib>
#include <string>

SO_KIT_SOURCE(SoInteractionKit, SoBaseKit)

void SoInteractionKit::initClass() {
    SO_KIT_INIT_CLASS(SoInteractionKit, SoBaseKit, "InteractionKit");
}

SoInteractionKit::SoInteractionKit() {
    SO_KIT_CONSTRUCTOR(SoInteractionKit);
    // Both separators start out null and are not public, so they are reached only by calls that
    // leave publicCheck off.
    SO_KIT_ADD_CATALOG_ENTRY(topSeparator, SoSeparator, TRUE, this, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(geomSeparator, SoSeparator, TRUE, topSeparator, , FALSE);

    SO_KIT_ADD_FIELD(renderCaching, (AUTO));
    SO_KIT_ADD_FIELD(boundingBoxCaching, (AUTO));
    SO_KIT_ADD_FIELD(renderCulling, (AUTO));
    SO_KIT_ADD_FIELD(pickCulling, (AUTO));
    SO_NODE_DEFINE_ENUM_VALUE(CacheEnabled, OFF);
    SO_NODE_DEFINE_ENUM_VALUE(CacheEnabled, ON);
    SO_NODE_DEFINE_ENUM_VALUE(CacheEnabled, AUTO);
    SO_NODE_SET_SF_ENUM_TYPE(renderCaching, CacheEnabled);
    SO_NODE_SET_SF_ENUM_TYPE(boundingBoxCaching, CacheEnabled);
    SO_NODE_SET_SF_ENUM_TYPE(renderCulling, CacheEnabled);
    SO_NODE_SET_SF_ENUM_TYPE(pickCulling, CacheEnabled);

    // Builds the instance from the catalog, so it has to follow the catalog entries and fields
    // above.
    SO_KIT_INIT_INSTANCE();
    // The sensor below hears of a new top separator through the field.
    topSeparator.enableNotify(TRUE);
    fieldSensor = new SoFieldSensor(fieldSensorCB, this);
    // Priority 0 makes the sensor fire at once, inside the change to the field, instead of waiting
    // in the delay queue.
    fieldSensor->setPriority(0);
    // The second TRUE forces the work whatever connectionsSetUp holds.
    setUpConnections(TRUE, TRUE);
}

// The kit owns one reference to connectedSeparator, taken in fieldSensorCB, and gives it back
// here.
SoInteractionKit::~SoInteractionKit() {
    surrogatePartPathList.truncate(0);
    surrogatePartNameList.clear();
    if (connectedSeparator != nullptr) connectedSeparator->unref();
    delete fieldSensor;
}

// ---- default parts

namespace {

// Scenes read for default parts stay for the run: their named nodes are the defaults.
void keepForTheRun(SoSeparator* scene) {
    // Held by pointer and not deleted, so no static destructor releases the scenes at exit. A null
    // scene, from a failed read, is ignored.
    static auto* kept = new std::vector<SoSeparator*>;
    if (scene == nullptr) return;
    scene->ref();
    kept->push_back(scene);
}

}  // namespace

// Reads the built-in buffer first and then, if SO_DRAGGER_DIR is set, the file of that name.
// Lookup by name yields the node named last, so definitions in the file take precedence over those
// in the buffer.
void SoInteractionKit::readDefaultParts(const char* fileName, const char* buffer,
                                        size_t bufferSize) {
    if (buffer != nullptr) {
        SoInput in;
        in.setBuffer(buffer, bufferSize);
        keepForTheRun(SoDB::readAll(&in));
    }
    if (fileName == nullptr || std::getenv("SO_DRAGGER_DIR") == nullptr) return;

    // The directory strings are copied because dirs refers to the live list, which
    // clearDirectories empties. While the file is read, only SO_DRAGGER_DIR is searched, so a file
    // of the same name elsewhere is not picked up.
    std::vector<std::string> saved;
    const SbStringList& dirs = SoInput::getDirectories();
    for (int i = 0; i < dirs.getLength(); ++i)
        saved.emplace_back(static_cast<const SbString*>(dirs.get(i))->getString());
    SoInput::clearDirectories();
    SoInput::addEnvDirectoriesLast("SO_DRAGGER_DIR");
    {
        SoInput in;
        // TRUE means a missing file is no error; the parts from the buffer then stay in use.
        if (in.openFile(fileName, TRUE)) {
            keepForTheRun(SoDB::readAll(&in));
            in.closeFile();
        }
    }
    SoInput::clearDirectories();
    // Appending in the saved order restores the earlier search order.
    for (const std::string& dir : saved) SoInput::addDirectoryLast(dir.c_str());
}

// Public entry: with both checks on, it accepts only public leaf parts.
SbBool SoInteractionKit::setPartAsPath(const SbName& partName, SoPath* surrogatePath) {
    return setAnyPartAsPath(partName, surrogatePath, TRUE, TRUE);
}

// With onlyIfAlready set, a part that no longer has its default value is left alone and the result
// is FALSE.
SbBool SoInteractionKit::setPartAsDefault(const SbName& partName, const SbName& nodeName,
                                          SbBool onlyIfAlready) {
    return setAnyPartAsDefault(partName, nodeName, FALSE, onlyIfAlready);
}

SbBool SoInteractionKit::setPartAsDefault(const SbName& partName, SoNode* node,
                                          SbBool onlyIfAlready) {
    return setAnyPartAsDefault(partName, node, FALSE, onlyIfAlready);
}

// The name is looked up at the time of the call, so the scene defining it must have been read
// before. An unknown name gives a null node, which empties the part.
SbBool SoInteractionKit::setAnyPartAsDefault(const SbName& partName, const SbName& nodeName,
                                             SbBool anyPart, SbBool onlyIfAlready) {
    return setAnyPartAsDefault(partName, SoNode::getByName(nodeName), anyPart, onlyIfAlready);
}

namespace {

// The text after the last '.' of a part name: the field in its owning kit.
SbName lastComponent(const SbName& partName) {
    std::string name = partName.getString();
    // For example "a.b.c" gives "c", while a name without a dot comes back unchanged.
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? partName : SbName(name.substr(dot + 1).c_str());
}

// The nearest kit above the tail of a full path, or null.
SoBaseKit* kitAboveTail(const SoPath* path, SoNode* skip) {
    // The loop starts at the tail itself, so callers pass the tail as skip. For kit, separator,
    // part it passes over the part and the separator and returns the kit.
    for (int i = path->getFullLength() - 1; i >= 0; --i) {
        SoNode* node = path->getNode(i);
        if (node == skip) continue;
        if (node->isOfType(SoBaseKit::getClassTypeId())) return static_cast<SoBaseKit*>(node);
    }
    return nullptr;
}

}  // namespace

// Run this after the part is set, since storing a value clears the field's default flag. Returns
// FALSE if the owner has no field of that name.
SbBool SoInteractionKit::markPartFieldDefault(SoBaseKit* owner, const SbName& partName) {
    SoField* field = owner->getField(lastComponent(partName));
    if (field == nullptr) return FALSE;
    field->setDefault(TRUE);
    return TRUE;
}

// Tells whether a part inside a nested kit may still be replaced by a default. The base path call
// is used so that asking neither builds the part nor drops its surrogate.
SbBool SoInteractionKit::nestedPartIsAtDefault(const SbName& partName, SoNode* node) {
    SoNodeKitPath* path = SoBaseKit::createPathToAnyPart(partName, FALSE, FALSE, FALSE, nullptr);
    // A part that does not exist yet counts as being at its default.
    if (path == nullptr) return TRUE;
    path->ref();
    // Viewed as a plain SoPath, the indices cover all nodes; SoNodeKitPath's own accessors count
    // only nodekits.
    const SoPath* full = path;
    SoBaseKit* owner = nullptr;
    // Starts at length - 2 because the tail is the part itself, which may be a kit but does not
    // own its field.
    for (int i = full->getFullLength() - 2; i >= 0 && owner == nullptr; --i)
        if (full->getNode(i)->isOfType(SoBaseKit::getClassTypeId()))
            owner = static_cast<SoBaseKit*>(full->getNode(i));
    SbBool ok = FALSE;
    if (owner != nullptr) {
        auto* field = static_cast<SoSFNode*>(owner->getField(lastComponent(partName)));
        // A field that already holds this node also gives FALSE, so the caller stops without
        // setting it again.
        ok = field != nullptr && field->isDefault() && field->getValue() != node;
    }
    path->unref();
    return ok;
}

// Sets the part, finds the kit whose field holds it, and flags that field as default. The part is
// set through this class's setAnyPart, so a surrogate for it goes away too.
SbBool SoInteractionKit::setAnyPartAsDefault(const SbName& partName, SoNode* node, SbBool anyPart,
                                             SbBool onlyIfAlready) {
    // Temporary paths take and release references to this kit; without this one, a kit with a
    // count of zero could be deleted midway. unrefNoDelete at the end restores the count without
    // deleting.
    ref();
    SbBool result = FALSE;
    SoBaseKit* owner = nullptr;
    // A part in this kit's own catalog has its field here; a compound name such as "a.b" is not in
    // the catalog and needs the search below.
    const bool ownPart = getNodekitCatalog()->getPartNumber(partName) >= 0;
    if (ownPart) owner = this;
    // Runs once; break serves as the common exit, so the closing unrefNoDelete is reached on
    // failure too.
    do {
        if (onlyIfAlready) {
            if (ownPart) {
                SoField* field = getField(partName);
                if (field == nullptr || !field->isDefault()) break;
            } else if (!nestedPartIsAtDefault(partName, node)) {
                break;
            }
        }
        if (!setAnyPart(partName, node, anyPart)) break;
        if (owner == nullptr) {
            SoNodeKitPath* path =
                SoBaseKit::createPathToAnyPart(partName, TRUE, !anyPart, !anyPart, nullptr);
            if (path == nullptr) break;
            path->ref();
            const SoPath* full = path;
            SoNode* tail = full->getNode(full->getFullLength() - 1);
            // If the path ends at the node just set, that node is skipped even when it is a kit,
            // because its field belongs to the kit above.
            owner = tail == node ? kitAboveTail(full, node)
                                 : (tail->isOfType(SoBaseKit::getClassTypeId())
                                        ? static_cast<SoBaseKit*>(tail)
                                        : kitAboveTail(full, tail));
            // Taken before the path is released, as the path may hold the references that keep the
            // owner alive.
            if (owner != nullptr) owner->ref();
            path->unref();
            if (owner == nullptr) break;
        } else {
            owner->ref();
        }
        // Making the path may have made the part afresh.
        if (node == nullptr) setAnyPart(partName, nullptr, anyPart);
        result = markPartFieldDefault(owner, partName);
        owner->unrefNoDelete();
    } while (false);
    unrefNoDelete();
    return result;
}

// ---- surrogate paths

void SoInteractionKit::setMySurrogatePath(const SbName& partName, SoPath* path) {
    // Any old entry goes first, so a name appears at most once. Both lists are changed at the same
    // index, which keeps name i matched to path i.
    for (size_t i = 0; i < surrogatePartNameList.size(); ++i) {
        if (surrogatePartNameList[i] != partName) continue;
        surrogatePartNameList.erase(surrogatePartNameList.begin() + static_cast<long>(i));
        surrogatePartPathList.remove(static_cast<int>(i));
        break;
    }
    // A null path means removal only.
    if (path == nullptr) return;
    surrogatePartNameList.push_back(partName);
    surrogatePartPathList.append(path);
}

// A pick matches if it contains the whole surrogate path, so picks on anything below the surrogate
// count too. The first match in list order wins; -1 means none.
int SoInteractionKit::indexOfSurrogateInMyList(const SoPath* pickPath) const {
    for (int i = 0; i < surrogatePartPathList.getLength(); ++i)
        if (pickPath->containsPath(surrogatePartPathList[i])) return i;
    return -1;
}

// Stores or, with a null path, removes a surrogate in the kit that owns the part. Own parts are
// settled in this kit's lists; for other names the owner is found along a path to the part.
SbBool SoInteractionKit::setAnySurrogatePath(const SbName& partName, SoPath* path, SbBool leafCheck,
                                             SbBool publicCheck) {
    const SoNodekitCatalog* catalog = getNodekitCatalog();
    int partNum = catalog->getPartNumber(partName);
    if (partNum >= 0) {
        if (leafCheck && !catalog->isLeaf(partNum)) return FALSE;
        if (publicCheck && !catalog->isPublic(partNum)) return FALSE;
        setMySurrogatePath(partName, path);
        return TRUE;
    }

    std::string name = partName.getString();
    // For "a.b" or "a[0].b" the first component is "a". If "a" is not a part here or has not been
    // built, there is no surrogate to remove and the call succeeds.
    size_t cut = name.find_first_of(".[");
    if (path == nullptr && cut != std::string::npos) {
        // Nothing to remove from a nested kit that does not exist; make none for it.
        SbName first(name.substr(0, cut).c_str());
        if (catalog->getPartNumber(first) < 0) return TRUE;
        if (SoBaseKit::getAnyPart(first, FALSE, TRUE, publicCheck) == nullptr) return TRUE;
    }

    // Callers may pass a path nobody has referenced yet; this keeps it alive until the list holds
    // it.
    if (path != nullptr) path->ref();
    ref();
    SbBool result = FALSE;
    bool created = false;
    SoNodeKitPath* kitPath =
        SoBaseKit::createPathToAnyPart(partName, FALSE, leafCheck, publicCheck, nullptr);
    // The part is built only if no path to it exists, and created records that so it can be taken
    // out again below.
    if (kitPath == nullptr) {
        kitPath = SoBaseKit::createPathToAnyPart(partName, TRUE, leafCheck, publicCheck, nullptr);
        created = kitPath != nullptr;
    }
    if (kitPath != nullptr) {
        kitPath->ref();
        const SoPath* full = kitPath;
        SoInteractionKit* owner = nullptr;
        // Picks the nearest interaction kit above the part. Plain nodekits in between are passed
        // over, as they have no surrogate lists.
        for (int i = full->getFullLength() - 2; i >= 0 && owner == nullptr; --i)
            if (full->getNode(i)->isOfType(SoInteractionKit::getClassTypeId()))
                owner = static_cast<SoInteractionKit*>(full->getNode(i));
        if (owner != nullptr) {
            // The owner stores the name as seen from itself: "a.b" here becomes "b" when the kit
            // at "a" is the owner.
            SbString inOwner = owner->getPartString(full);
            owner->setMySurrogatePath(SbName(inOwner.getString()), path);
            result = TRUE;
            // The part was built just to reach its owner, so it is removed again. The base
            // setAnyPart is needed: this class's version would delete the surrogate stored a
            // moment ago.
            if (created)
                result = SoBaseKit::setAnyPart(partName, nullptr, !leafCheck && !publicCheck);
        }
        kitPath->unref();
    }
    unrefNoDelete();
    if (path != nullptr) path->unrefNoDelete();
    return result;
}

// Records the surrogate first, then removes the real part so that the two do not stand side by
// side. Nothing is removed if the surrogate is refused.
SbBool SoInteractionKit::setAnyPartAsPath(const SbName& partName, SoPath* surrogatePath,
                                          SbBool leafCheck, SbBool publicCheck) {
    if (!setAnySurrogatePath(partName, surrogatePath, leafCheck, publicCheck)) return FALSE;
    SoNodeKitPath* kitPath =
        SoBaseKit::createPathToAnyPart(partName, FALSE, leafCheck, publicCheck, nullptr);
    // No part has been built, so there is nothing to remove.
    if (kitPath == nullptr) return TRUE;
    kitPath->ref();
    const SoPath* full = kitPath;
    int length = full->getFullLength();
    SoNode* part = full->getNode(length - 1);
    SoNode* parent = length > 1 ? full->getNode(length - 2) : nullptr;
    SoNode* replacement = nullptr;
    // Under a switch, taking out a child shifts the numbers of those after it. A plain group or
    // separator is therefore swapped for an empty one, which readInstance later recognises as a
    // placeholder; for other types whichChild is adjusted.
    if (parent != nullptr && parent->isOfType(SoSwitch::getClassTypeId())) {
        // Groups keep their place, so the switch's child numbers stay.
        if (part->getTypeId() == SoGroup::getClassTypeId()) {
            replacement = new SoGroup;
        } else if (part->getTypeId() == SoSeparator::getClassTypeId()) {
            replacement = new SoSeparator;
        } else {
            auto* sw = static_cast<SoSwitch*>(parent);
            int index = full->getIndex(length - 1);
            int which = sw->whichChild.getValue();
            // With whichChild at 2, removing child 0 makes it 1, so the same node stays selected.
            // Removing child 2 itself gives -1, which selects none. Negative settings match
            // neither case and stay.
            if (index < which)
                sw->whichChild.setValue(which - 1);
            else if (index == which)
                sw->whichChild.setValue(-1);
        }
    }
    if (replacement != nullptr) replacement->ref();
    // Goes through the base class so the surrogate just recorded survives. A null replacement
    // removes the part.
    SbBool result = SoBaseKit::setAnyPart(partName, replacement, !(leafCheck || publicCheck));
    if (replacement != nullptr) replacement->unref();
    kitPath->unref();
    return result;
}

// Once a caller receives the real part, that part takes over and its surrogate is dropped. If the
// result is null, the surrogate stays.
SoNode* SoInteractionKit::getAnyPart(const SbName& partName, SbBool makeIfNeeded, SbBool leafCheck,
                                     SbBool publicCheck) {
    SoNode* node = SoBaseKit::getAnyPart(partName, makeIfNeeded, leafCheck, publicCheck);
    if (node != nullptr) {
        // Guards a node with no other references while the surrogate call builds and releases
        // paths through it.
        node->ref();
        setAnySurrogatePath(partName, nullptr, leafCheck, publicCheck);
        node->unrefNoDelete();
    }
    return node;
}

// Follows the same rule as getAnyPart: a path to the real part ends its surrogate, and the new
// path is returned without a reference held for the caller.
SoNodeKitPath* SoInteractionKit::createPathToAnyPart(const SbName& partName, SbBool makeIfNeeded,
                                                     SbBool leafCheck, SbBool publicCheck,
                                                     const SoPath* pathToExtend) {
    SoNodeKitPath* path = SoBaseKit::createPathToAnyPart(partName, makeIfNeeded, leafCheck,
                                                         publicCheck, pathToExtend);
    if (path != nullptr) {
        path->ref();
        setAnySurrogatePath(partName, nullptr, leafCheck, publicCheck);
        path->unrefNoDelete();
    }
    return path;
}

// The surrogate is removed only after the base class has accepted the part, so a refused node
// leaves it in place.
SbBool SoInteractionKit::setAnyPart(const SbName& partName, SoNode* from, SbBool anyPart) {
    if (!SoBaseKit::setAnyPart(partName, from, anyPart)) return FALSE;
    return setAnySurrogatePath(partName, nullptr, !anyPart, !anyPart);
}

SbBool SoInteractionKit::isPathSurrogateInMySubgraph(const SoPath* pickPath) {
    SoPath* owner = nullptr;
    SoPath* surrogate = nullptr;
    SbName name;
    return isPathSurrogateInMySubgraph(pickPath, owner, name, surrogate, FALSE);
}

// Searches this kit and the kits below it for one whose surrogate lies on pickPath. The three
// output arguments are written only on a match with fillArgs set.
SbBool SoInteractionKit::isPathSurrogateInMySubgraph(const SoPath* pickPath, SoPath*& pathToOwner,
                                                     SbName& surrogateNameInOwner,
                                                     SoPath*& surrogatePathInOwner,
                                                     SbBool fillArgs) {
    if (pickPath == nullptr) return FALSE;
    // One action serves all calls, so it is reset before use and again on both ways out, which
    // also lets go of the paths it found.
    static SoSearchAction* search = new SoSearchAction;
    search->reset();
    search->setType(SoInteractionKit::getClassTypeId(), TRUE);
    search->setInterest(SoSearchAction::SEARCH_ALL);
    // Nodekits hide their children from searches unless this flag is on. It is global to all kits,
    // so the previous value is put back right after the search.
    SbBool wasSearching = SoBaseKit::isSearchingChildren();
    SoBaseKit::setSearchingChildren(TRUE);
    search->apply(this);
    SoBaseKit::setSearchingChildren(wasSearching);

    // Deeper kits first: they lie later in the list than the kits holding them.
    SoPathList& found = search->getPaths();
    for (int i = found.getLength() - 1; i >= 0; --i) {
        const SoPath* path = found[i];
        auto* kit = static_cast<SoInteractionKit*>(path->getNode(path->getFullLength() - 1));
        int index = kit->indexOfSurrogateInMyList(pickPath);
        if (index < 0) continue;
        if (fillArgs) {
            // Copied because the reset below clears the search results. The copy carries no
            // reference, so the caller must take one; surrogatePathInOwner is the kit's stored
            // path, not a copy.
            pathToOwner = path->copy();
            surrogateNameInOwner = kit->surrogatePartNameList[static_cast<size_t>(index)];
            surrogatePathInOwner = kit->surrogatePartPathList[index];
        }
        search->reset();
        return TRUE;
    }
    search->reset();
    return FALSE;
}

// Does nothing for null or for types other than exactly SoSwitch. With two children, 1 and -1 are
// accepted and 2 is ignored.
void SoInteractionKit::setSwitchValue(SoNode* node, int newValue) {
    if (node == nullptr || node->getTypeId() != SoSwitch::getClassTypeId()) return;
    auto* sw = static_cast<SoSwitch*>(node);
    // Setting an equal value is avoided because it would still send a notification.
    if (sw->whichChild.getValue() != newValue && newValue < sw->getNumChildren())
        sw->whichChild.setValue(newValue);
}

// ---- top separator connections

void SoInteractionKit::connectSeparatorFields(SoSeparator* separator, SbBool onOff) {
    // The two arrays below are matched by index, so their order must stay the same.
    if (separator == nullptr) return;
    SoSFEnum* theirs[] = {&separator->renderCaching, &separator->boundingBoxCaching,
                          &separator->renderCulling, &separator->pickCulling};
    SoSFEnum* ours[] = {&renderCaching, &boundingBoxCaching, &renderCulling, &pickCulling};
    for (int i = 0; i < 4; ++i) {
        if (!onOff) {
            theirs[i]->disconnect();
            continue;
        }
        SoField* source = nullptr;
        // A field already connected to ours is left alone, which avoids needless notification.
        if (!theirs[i]->isConnected() || !theirs[i]->getConnectedField(source) || source != ours[i])
            theirs[i]->connectFrom(ours[i]);
    }
}

// Moves the connections to whatever separator the field now holds. Runs from the sensor and also
// directly from setUpConnections, hence the unused sensor argument.
void SoInteractionKit::fieldSensorCB(void* data, SoSensor*) {
    auto* kit = static_cast<SoInteractionKit*>(data);
    SoNode* node = kit->topSeparator.getValue();
    auto* current = node != nullptr && node->isOfType(SoSeparator::getClassTypeId())
                        ? static_cast<SoSeparator*>(node)
                        : nullptr;
    if (current == kit->connectedSeparator) return;
    // The old separator is disconnected while our reference still keeps it alive; the unref below
    // may delete it.
    kit->connectSeparatorFields(kit->connectedSeparator, FALSE);
    if (current != nullptr) current->ref();
    if (kit->connectedSeparator != nullptr) kit->connectedSeparator->unref();
    kit->connectedSeparator = current;
    kit->connectSeparatorFields(current, TRUE);
}

// Returns onOff if the connections are already as asked, otherwise !onOff, even when doItAlways
// forced the work.
SbBool SoInteractionKit::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    if (onOff) {
        SoBaseKit::setUpConnections(TRUE, FALSE);
        // Needed because switching off disconnects the fields but keeps connectedSeparator. For an
        // unchanged separator, the callback on the next line returns early and would not reconnect
        // them.
        connectSeparatorFields(connectedSeparator, TRUE);
        // Catches a top separator that was replaced while the sensor was detached.
        fieldSensorCB(this, nullptr);
        if (fieldSensor->getAttachedField() != &topSeparator) fieldSensor->attach(&topSeparator);
    } else {
        // Detached first, so that changes made while switched off do not bring the connections
        // back.
        if (fieldSensor->getAttachedField() != nullptr) fieldSensor->detach();
        connectSeparatorFields(connectedSeparator, FALSE);
        SoBaseKit::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

// ---- writing, copying, reading

void SoInteractionKit::setDefaultOnNonWritingFields() {
    for (SoSFEnum* field : {&renderCaching, &boundingBoxCaching, &renderCulling, &pickCulling}) {
        // A field driven by a connection keeps its flag even at AUTO, so the connection is still
        // written.
        bool driven = field->isConnected() && field->isConnectionEnabled();
        if (!driven && field->getValue() == AUTO) field->setDefault(TRUE);
    }
    // The separators are flagged whatever they contain, since they are rebuilt from the catalog.
    topSeparator.setDefault(TRUE);
    geomSeparator.setDefault(TRUE);
    // Intermediate parts are rebuilt on reading; switches keep nothing a user set.
    const SoNodekitCatalog* catalog = getNodekitCatalog();
    // Entry 0 of a catalog is the kit itself and has no part field, so the loop starts at 1.
    for (int i = 1; i < catalog->getNumEntries(); ++i) {
        if (catalog->isLeaf(i)) continue;
        auto* field = static_cast<SoSFNode*>(getField(catalog->getName(i)));
        if (field == nullptr) continue;
        SoNode* node = field->getValue();
        if (node == nullptr || node->getTypeId() == SoSwitch::getClassTypeId())
            field->setDefault(TRUE);
    }
    SoBaseKit::setDefaultOnNonWritingFields();
}

void SoInteractionKit::copyContents(const SoFieldContainer* fromFC, SbBool copyConnections) {
    // The base copy comes first; the loop then replaces its result for the parts that are default
    // in the source.
    SoBaseKit::copyContents(fromFC, copyConnections);
    // Default parts are shared with the source, not copied, and stay default.
    const auto* from = static_cast<const SoInteractionKit*>(fromFC);
    const SoNodekitCatalog* catalog = getNodekitCatalog();
    for (int i = 1; i < catalog->getNumEntries(); ++i) {
        if (!catalog->isLeaf(i)) continue;
        SoField* field = from->getField(catalog->getName(i));
        if (field == nullptr || !field->isDefault() || !field->isOfType(SoSFNode::getClassTypeId()))
            continue;
        SoNode* node = static_cast<SoSFNode*>(field)->getValue();
        // anyPart is TRUE so that non-public parts pass, and onlyIfAlready is FALSE so that the
        // flag in the copy does not matter.
        if (node != nullptr) setAnyPartAsDefault(catalog->getName(i), node, TRUE, FALSE);
    }
    // Comes after the loop because setting a part there removes its surrogate from this kit. The
    // copy refers to the same paths as the source, so its surrogates remain the original geometry.
    surrogatePartPathList = from->surrogatePartPathList;
    surrogatePartNameList = from->surrogatePartNameList;
}

// Surrogates are checked against the parts even if the base read failed, and the base result is
// returned unchanged.
bool SoInteractionKit::readInstance(SoInput* in, unsigned short flags) {
    bool result = SoBaseKit::readInstance(in, flags);
    // A part read from the file replaces its surrogate, unless it is an empty placeholder.
    for (size_t i = 0; i < surrogatePartNameList.size();) {
        // The base getAnyPart is used because this class's version would drop the surrogate merely
        // by looking.
        SoNode* part = SoBaseKit::getAnyPart(surrogatePartNameList[i], FALSE, FALSE, FALSE);
        bool placeholder =
            part == nullptr || ((part->getTypeId() == SoGroup::getClassTypeId() ||
                                 part->getTypeId() == SoSeparator::getClassTypeId()) &&
                                static_cast<SoGroup*>(part)->getNumChildren() == 0);
        // The index advances only when an entry is kept; after a removal the next entry has moved
        // into slot i.
        if (placeholder) {
            ++i;
            continue;
        }
        surrogatePartNameList.erase(surrogatePartNameList.begin() + static_cast<long>(i));
        surrogatePartPathList.remove(static_cast<int>(i));
    }
    return result;
}
