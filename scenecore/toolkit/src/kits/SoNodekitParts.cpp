/*
 * Finds, makes, replaces and removes the parts of a nodekit by name, and builds paths to them. The
 * first component of a name is looked up in this kit's catalog, then in the catalogs of kits
 * nested below it, and the rest of a dotted name goes to the kit found. State is held twice, in
 * node fields indexed by part number and in the child lists of the scene graph, and a part exists
 * when both agree all the way up to the kit. Lookups may make missing parts on the way, so they
 * report what existed before, which lets a failed request take its additions back.
 */
#include "SoNodekitParts.h"

#include <scenecore/SoBaseKit.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoNodeKitListPart.h>
#include <scenecore/SoNodeKitPath.h>
#include <scenecore/SoNodekitCatalog.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

// ---- part names -------------------------------------------------------------

struct SoNodekitParts::Component {
    bool valid = false;
    // Whether a rest follows the first component's ".".
    bool dotted = false;
    // Keeps the brackets of a list item, as in "list[2]", so that it can be passed on as a full
    // name that means the item and not its list.
    SbName first;
    SbName rest;
    bool isListItem = false;
    SbName listName;
    // Stays -1 unless parseIndex succeeds; it is meaningful when isListItem and valid are both
    // set.
    int index = -1;

    // Empty components, and list indices that are negative, not decimal or
    // out of int range, name nothing.
    static Component parse(const SbName& name) {
        // Each early return hands back valid as false. "a.b[2].c" gives first "a" and rest
        // "b[2].c"; the rest is not checked here but parsed in turn by the kit that receives it.
        Component c;
        std::string text = name.getString();
        size_t dot = text.find('.');
        std::string firstText = text.substr(0, dot);
        if (firstText.empty()) return c;
        if (dot != std::string::npos) {
            std::string restText = text.substr(dot + 1);
            if (restText.empty()) return c;
            c.dotted = true;
            c.rest = SbName(restText.c_str());
        }
        c.first = SbName(firstText.c_str());
        size_t bracket = firstText.find('[');
        if (bracket == std::string::npos) {
            c.valid = true;
            return c;
        }
        c.isListItem = true;
        std::string listText = firstText.substr(0, bracket);
        size_t close = firstText.find(']', bracket);
        // A missing "]" is tolerated; text after it is not.
        if (close != std::string::npos && close + 1 != firstText.size()) return c;
        // For "list[12]" the bracket is at 4 and close at 7, so 7 - 4 - 1 = 2 characters are
        // taken. For "list[12" everything after the bracket is taken.
        std::string digits = firstText.substr(
            bracket + 1, close == std::string::npos ? std::string::npos : close - bracket - 1);
        if (listText.empty() || !parseIndex(digits, c.index)) return c;
        c.listName = SbName(listText.c_str());
        c.valid = true;
        return c;
    }

    // Writes index on success and leaves it alone otherwise.
    static bool parseIndex(const std::string& digits, int& index) {
        // INT_MAX has ten digits, so the length limit keeps the sum well inside long long, and the
        // later comparison refuses ten-digit values such as 2147483648. Leading zeros count
        // towards the length.
        if (digits.empty() || digits.size() > 10) return false;
        long long value = 0;
        for (char ch : digits) {
            // The cast matters because isdigit is undefined for negative char values other than
            // EOF.
            if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
            value = value * 10 + (ch - '0');
        }
        if (value > INT_MAX) return false;
        index = static_cast<int>(value);
        return true;
    }
};

// ---- construction -----------------------------------------------------------

SoNodekitParts::SoNodekitParts(SoBaseKit* theKit)
    : kit(theKit),
      catalog(theKit->getNodekitCatalog()),
      numEntries(catalog->getNumEntries()),
      fieldList(new SoSFNode*[numEntries]) {
    // Entry 0 stands for the kit itself and has no field, so the loop starts at 1 and getPartNode
    // answers for 0 on its own.
    fieldList[0] = nullptr;
    for (int i = 1; i < numEntries; ++i) {
        // An entry without a single-node field keeps null in the array, which makes makePart and
        // replacePart refuse it.
        SoField* field = kit->getField(catalog->getName(i));
        fieldList[i] = field != nullptr && field->isOfType(SoSFNode::getClassTypeId())
                           ? static_cast<SoSFNode*>(field)
                           : nullptr;
        // The kit hears of its parts through its children, not their fields.
        if (fieldList[i] != nullptr) fieldList[i]->enableNotify(FALSE);
    }
}

// The array is owned here; the fields it points to were obtained from the kit and are not deleted.
SoNodekitParts::~SoNodekitParts() { delete[] fieldList; }

// Part 0 and numbers out of range, including the catalog's -1, give null, so callers can test the
// result instead of the number.
SoSFNode* SoNodekitParts::getField(int partNumber) const {
    return partNumber > 0 && partNumber < numEntries ? fieldList[partNumber] : nullptr;
}

// Gives what the field holds, which need not be in the scene graph; verifyPartExistence decides
// that.
SoNode* SoNodekitParts::getPartNode(int partNumber) const {
    if (partNumber == 0) return kit;
    SoSFNode* field = getField(partNumber);
    return field != nullptr ? field->getValue() : nullptr;
}

namespace {

SoGroup* asGroup(SoNode* node) {
    return node != nullptr && node->isOfType(SoGroup::getClassTypeId())
               ? static_cast<SoGroup*>(node)
               : nullptr;
}

SoBaseKit* asKit(SoNode* node) {
    return node != nullptr && node->isOfType(SoBaseKit::getClassTypeId())
               ? static_cast<SoBaseKit*>(node)
               : nullptr;
}

// Needs a path with at least one node. It uses the full length because the plain length of a path
// can stop short of nodes that are hidden from the public interface.
SoNode* fullTail(const SoPath* path) { return path->getNode(path->getFullLength() - 1); }

// Temporary paths: held while used, freed when done.
struct PathHold {
    SoNodeKitPath* path;
    explicit PathHold(SoNodeKitPath* p) : path(p) {
        // A new path starts without references, so the matching unref in the destructor frees it
        // unless someone else holds it too.
        if (path != nullptr) path->ref();
    }
    ~PathHold() {
        if (path != nullptr) path->unref();
    }
    // A copy would release the same reference a second time.
    PathHold(const PathHold&) = delete;
    PathHold& operator=(const PathHold&) = delete;
};

}  // namespace

// A filled field is not enough: the node must also be a child of its parent part, and that parent
// must pass the same test, up to the kit. A node that was taken out of the graph while its field
// still holds it therefore counts as missing.
SbBool SoNodekitParts::verifyPartExistence(int partNumber) const {
    if (partNumber == 0) return TRUE;
    SoNode* node = getPartNode(partNumber);
    if (node == nullptr) return FALSE;
    int parent = catalog->getParentPartNumber(partNumber);
    if (parent == 0) return kit->findChild(node) >= 0;
    SoGroup* parentNode = asGroup(getPartNode(parent));
    if (parentNode == nullptr || parentNode->findChild(node) < 0) return FALSE;
    return verifyPartExistence(parent);
}

// ---- making, replacing and removing parts -----------------------------------

SbBool SoNodekitParts::makePartQuietly(int partNumber) {
    // The previous setting is restored rather than TRUE, so a quiet call inside another quiet
    // section does not switch notification back on too early.
    SbBool notifying = kit->enableNotify(FALSE);
    SbBool made = makePart(partNumber);
    kit->enableNotify(notifying);
    return made;
}

// Makes the missing ancestors first by calling itself through makePartQuietly, until it reaches
// the kit or a part that exists. A part that is already there is success and stays unchanged.
SbBool SoNodekitParts::makePart(int partNumber) {
    if (partNumber == 0 || verifyPartExistence(partNumber)) return TRUE;
    if (getField(partNumber) == nullptr) return FALSE;
    auto* node = static_cast<SoNode*>(catalog->getDefaultType(partNumber).createInstance());
    if (node == nullptr) return FALSE;
    if (catalog->isList(partNumber)) {
        // The list gets its container and item types before it is locked, since a locked list
        // takes no further types.
        auto* list = static_cast<SoNodeKitListPart*>(node);
        list->setContainerType(catalog->getListContainerType(partNumber));
        const SoTypeList& items = catalog->getListItemTypes(partNumber);
        for (int i = 0; i < items.getLength(); ++i) list->addChildType(items.get(i));
        list->lockTypes();
    }
    // Nothing else holds the new node yet. The reference keeps it alive through the steps below,
    // and the final unref frees it if neither the field nor a parent took it.
    node->ref();
    SbBool made = makePartQuietly(catalog->getParentPartNumber(partNumber));
    if (made) {
        // The field is set first because verifyPartExistence starts from it; if the node then did
        // not end up under its parent, the field is cleared again.
        getField(partNumber)->setValue(node);
        insertInPlace(partNumber, node);
        made = verifyPartExistence(partNumber);
        if (!made) getField(partNumber)->setValue(nullptr);
    }
    node->unref();
    return made;
}

// Keeps children in catalog order by inserting before the nearest right sibling that exists. With
// siblings A, B, C of which C alone exists, adding A skips B and goes in front of C; with no
// sibling to the right, the node is appended.
void SoNodekitParts::insertInPlace(int partNumber, SoNode* node) {
    int sibling = catalog->getRightSiblingPartNumber(partNumber);
    while (sibling != -1 && !verifyPartExistence(sibling))
        sibling = catalog->getRightSiblingPartNumber(sibling);
    SoNode* siblingNode = sibling != -1 ? getPartNode(sibling) : nullptr;
    int parent = catalog->getParentPartNumber(partNumber);
    if (parent == 0) {
        if (siblingNode != nullptr)
            kit->insertChild(node, kit->findChild(siblingNode));
        else
            kit->addChild(node);
        return;
    }
    // A parent field given a node that is no group by hand holds no parts.
    SoGroup* parentNode = asGroup(getPartNode(parent));
    if (parentNode == nullptr) return;
    if (siblingNode != nullptr)
        parentNode->insertChild(node, parentNode->findChild(siblingNode));
    else
        parentNode->addChild(node);
}

// Expects the node to be a current child of its parent part, which replacePart has checked by
// then.
void SoNodekitParts::removeFromParent(int partNumber, SoNode* node) {
    int parent = catalog->getParentPartNumber(partNumber);
    if (parent == 0) {
        kit->removeChild(kit->findChild(node));
        return;
    }
    SoGroup* parentNode = asGroup(getPartNode(parent));
    if (parentNode == nullptr) return;
    parentNode->removeChild(parentNode->findChild(node));
    if (parentNode->isOfType(SoSwitch::getClassTypeId())) {
        auto* sw = static_cast<SoSwitch*>(parentNode);
        // Keeps whichChild within the remaining children: with three children and whichChild 2,
        // removing one leaves two and sets it to 1. When the last child goes it becomes -1, which
        // shows nothing. The special negative settings are never at or above the count and stay as
        // they are.
        if (sw->whichChild.getValue() >= sw->getNumChildren())
            sw->whichChild.setValue(sw->getNumChildren() - 1);
    }
}

// Tells whether the node may fill the part, but is not a pure test: a list whose types are still
// unlocked is set up and locked for this part here. Null is accepted because it means removal.
SbBool SoNodekitParts::acceptsNode(int partNumber, SoNode* node) const {
    if (catalog->getParentPartNumber(partNumber) == -1) return FALSE;
    if (node == nullptr) return TRUE;
    // The test uses the declared type, not the default type that makePart creates, so instances of
    // derived types are accepted.
    if (!node->isOfType(catalog->getType(partNumber))) return FALSE;
    if (catalog->isList(partNumber)) {
        auto* list = static_cast<SoNodeKitListPart*>(node);
        const SoTypeList& items = catalog->getListItemTypes(partNumber);
        if (!list->isTypeLocked()) {
            list->setContainerType(catalog->getListContainerType(partNumber));
            for (int i = 0; i < items.getLength(); ++i) list->addChildType(items.get(i));
            list->lockTypes();
        }
        // A list locked beforehand must use the same container type and permit each item type of
        // the catalog; it may permit more.
        if (list->getContainerType() != catalog->getListContainerType(partNumber)) return FALSE;
        for (int i = 0; i < items.getLength(); ++i)
            if (!list->isTypePermitted(items.get(i))) return FALSE;
    }
    // Sub-parts of a group part are rebuilt from their own fields.
    if (!catalog->isLeaf(partNumber)) {
        SoChildList* children = node->getChildren();
        if (children != nullptr && children->getLength() > 0) return FALSE;
    }
    return TRUE;
}

// Sets, swaps or, for null, removes a part, updating the field and the child list together.
// Refusals come before the part itself is changed.
SbBool SoNodekitParts::replacePart(int partNumber, SoNode* newNode) {
    if (getField(partNumber) == nullptr || !acceptsNode(partNumber, newNode)) return FALSE;
    int parent = catalog->getParentPartNumber(partNumber);
    // Parents are made when something is to be put under them, never for a removal.
    if (newNode != nullptr && !makePartQuietly(parent)) return FALSE;

    // A node that sits in the field but not in the graph is treated as absent, so the new one is
    // inserted rather than swapped in.
    SoNode* oldNode = verifyPartExistence(partNumber) ? getPartNode(partNumber) : nullptr;
    // Setting the node that is already in place must stop here, before the sub-part fields are
    // cleared.
    if (newNode != nullptr && newNode == oldNode) return TRUE;
    if (newNode != nullptr) newNode->ref();
    if (oldNode != nullptr) {
        // Keeps the old node valid while its field and its parent let go of it one after the
        // other.
        oldNode->ref();
        // Sub-parts hang under the old node, so their fields would otherwise go on holding nodes
        // that leave the graph with it.
        unregisterDescendants(partNumber);
    }
    getField(partNumber)->setValue(newNode);
    if (newNode != nullptr) {
        if (oldNode == nullptr) {
            insertInPlace(partNumber, newNode);
        } else if (parent == 0) {
            kit->replaceChild(kit->findChild(oldNode), newNode);
        } else {
            SoGroup* parentNode = asGroup(getPartNode(parent));
            parentNode->replaceChild(parentNode->findChild(oldNode), newNode);
        }
    } else if (oldNode != nullptr) {
        removeFromParent(partNumber, oldNode);
        // An emptied plain group or separator goes too, and the same check then runs on its own
        // parent, so one removal can climb several levels. It ends at part 0, for which the check
        // is FALSE.
        if (partIsNonLeafAndMayBeDeleted(parent)) replacePart(parent, nullptr);
    }
    if (oldNode != nullptr) oldNode->unref();
    if (newNode != nullptr) newNode->unref();
    return TRUE;
}

// Clears the fields of all parts below this one, deepest first. The scan starts at partNumber + 1
// and so relies on the catalog numbering a part after its parent.
void SoNodekitParts::unregisterDescendants(int partNumber) {
    for (int i = partNumber + 1; i < numEntries; ++i) {
        if (catalog->getParentPartNumber(i) != partNumber) continue;
        unregisterDescendants(i);
        if (SoSFNode* field = getField(i)) field->setValue(nullptr);
    }
}

// Tells whether an intermediate part carries nothing worth keeping. Types are compared exactly, so
// a switch or another subclass stays even when empty, and a separator also stays if one of its
// four caching and culling fields differs from AUTO.
SbBool SoNodekitParts::partIsNonLeafAndMayBeDeleted(int partNumber) const {
    if (partNumber <= 0 || catalog->isLeaf(partNumber)) return FALSE;
    SoNode* node = getPartNode(partNumber);
    if (node == nullptr) return FALSE;
    SoType type = node->getTypeId();
    if (type == SoGroup::getClassTypeId())
        return static_cast<SoGroup*>(node)->getNumChildren() == 0;
    if (type != SoSeparator::getClassTypeId()) return FALSE;
    auto* sep = static_cast<SoSeparator*>(node);
    // A value that follows a connection counts, whatever the default flag says.
    auto isAuto = [](const SoSFEnum& field) { return field.getValue() == SoSeparator::AUTO; };
    return sep->getNumChildren() == 0 && isAuto(sep->renderCaching) &&
           isAuto(sep->boundingBoxCaching) && isAuto(sep->renderCulling) &&
           isAuto(sep->pickCulling);
}

// ---- parts of this catalog --------------------------------------------------

SoNode* SoNodekitParts::getPartFromThisCatalog(int partNumber, SbBool makeIfNeeded,
                                               SbBool leafCheck, SbBool publicCheck,
                                               SbBool& existedBefore) {
    existedBefore = FALSE;
    if (partNumber < 0 || partNumber >= numEntries) return nullptr;
    // Set before the checks below, so it is right even when the request is then refused.
    existedBefore = verifyPartExistence(partNumber);
    // The checks come before makePart, so a refused request makes nothing.
    if ((leafCheck && !catalog->isLeaf(partNumber)) ||
        (publicCheck && !catalog->isPublic(partNumber)))
        return nullptr;
    if (!existedBefore && (!makeIfNeeded || !makePart(partNumber))) return nullptr;
    return getPartNode(partNumber);
}

SbBool SoNodekitParts::setPartFromThisCatalog(int partNumber, SoNode* node, SbBool anyPart) {
    if (partNumber < 0 || partNumber >= numEntries) return FALSE;
    // With anyPart FALSE, only parts that are both leaf and public may be set.
    if (!anyPart && (!catalog->isLeaf(partNumber) || !catalog->isPublic(partNumber))) return FALSE;
    return replacePart(partNumber, node);
}

SoNodeKitPath* SoNodekitParts::createPathToPartFromThisCatalog(int partNumber, SbBool makeIfNeeded,
                                                               SbBool leafCheck, SbBool publicCheck,
                                                               SbBool& existedBefore) {
    // Making the part comes first, because createPathDownTo needs the nodes in place to read their
    // child indices.
    if (getPartFromThisCatalog(partNumber, makeIfNeeded, leafCheck, publicCheck, existedBefore) ==
        nullptr)
        return nullptr;
    return createPathDownTo(partNumber);
}

// Returns the lowest-numbered entry of this catalog whose type leads to the name in a nested
// catalog, or -1. The kit's own type is listed as already checked, so that kits which can contain
// themselves do not send the search round in circles.
int SoNodekitParts::findNestedKitEntry(const SbName& name) const {
    SoTypeList typesChecked;
    typesChecked.append(catalog->getType(0));
    for (int i = 0; i < numEntries; ++i)
        if (catalog->recursiveSearch(i, name, &typesChecked)) return i;
    return -1;
}

SbBool SoNodekitParts::namesAPart(const SbName& name) const {
    return catalog->getPartNumber(name) != -1 || findNestedKitEntry(name) != -1;
}

// Undoes a part made by a request that then failed. It passes TRUE for anyPart so that the undo is
// not held up by the leaf and public checks.
void SoNodekitParts::removeAgain(const SbName& name) { setAnyPart(name, nullptr, TRUE); }

// ---- single names -----------------------------------------------------------

SoNodekitParts* SoNodekitParts::nestedPartsFor(const SbName& name, SbBool makeIfNeeded,
                                               int& kitPart, SbBool& kitExisted) {
    kitExisted = FALSE;
    kitPart = findNestedKitEntry(name);
    if (kitPart == -1) return nullptr;
    kitExisted = verifyPartExistence(kitPart);
    if (!makeIfNeeded && !kitExisted) return nullptr;
    if (!makePartQuietly(kitPart)) return nullptr;
    SoBaseKit* nested = asKit(getPartNode(kitPart));
    if (nested != nullptr && nested->nodekitPartsList != nullptr) return nested->nodekitPartsList;
    if (!kitExisted) replacePart(kitPart, nullptr);
    return nullptr;
}

SoNode* SoNodekitParts::getSingleNamePart(const SbName& name, SbBool makeIfNeeded, SbBool leafCheck,
                                          SbBool publicCheck, SbBool& existedBefore) {
    existedBefore = FALSE;
    // A name in this catalog wins over the same name in a nested kit.
    int partNumber = catalog->getPartNumber(name);
    if (partNumber != -1)
        return getPartFromThisCatalog(partNumber, makeIfNeeded, leafCheck, publicCheck,
                                      existedBefore);
    int kitPart;
    SbBool kitExisted;
    SoNodekitParts* nested = nestedPartsFor(name, makeIfNeeded, kitPart, kitExisted);
    if (nested == nullptr) return nullptr;
    SbBool nestedExisted = FALSE;
    SoNode* part = nested->getAnyPart(name, makeIfNeeded, leafCheck, publicCheck, nestedExisted);
    // The nested kit was made just for this part. Removing it also takes away groups above it that
    // have become empty.
    if (part == nullptr && !kitExisted) replacePart(kitPart, nullptr);
    // The part can be called old only if the kit around it was there as well.
    existedBefore = kitExisted && nestedExisted;
    return part;
}

SoNodeKitPath* SoNodekitParts::getSingleNamePathToPart(const SbName& name, SbBool makeIfNeeded,
                                                       SbBool leafCheck, SbBool publicCheck,
                                                       SbBool& existedBefore) {
    existedBefore = FALSE;
    int partNumber = catalog->getPartNumber(name);
    if (partNumber != -1)
        return createPathToPartFromThisCatalog(partNumber, makeIfNeeded, leafCheck, publicCheck,
                                               existedBefore);
    int kitPart;
    SbBool kitExisted;
    SoNodekitParts* nested = nestedPartsFor(name, makeIfNeeded, kitPart, kitExisted);
    if (nested == nullptr) return nullptr;
    SbBool nestedExisted = FALSE;
    PathHold nestedPath(
        nested->createPathToAnyPart(name, makeIfNeeded, leafCheck, publicCheck, nestedExisted));
    if (nestedPath.path == nullptr) {
        if (!kitExisted) replacePart(kitPart, nullptr);
        return nullptr;
    }
    // Built after the nested lookup, when the kit is certain to be in place. Both partial paths
    // are released on return; the joined path is a separate copy.
    PathHold kitPath(createPathDownTo(kitPart));
    existedBefore = kitExisted && nestedExisted;
    return addPaths(kitPath.path, nestedPath.path);
}

SbBool SoNodekitParts::setSingleNamePart(const SbName& name, SoNode* node, SbBool anyPart) {
    int partNumber = catalog->getPartNumber(name);
    if (partNumber != -1) return setPartFromThisCatalog(partNumber, node, anyPart);
    int kitPart = findNestedKitEntry(name);
    if (kitPart == -1) return FALSE;
    SbBool kitExisted = verifyPartExistence(kitPart);
    // Removing a part from a nested kit that is not there is already done, and making the kit for
    // it would be wasted.
    if (node == nullptr && !kitExisted) return TRUE;
    if (!makePartQuietly(kitPart)) return FALSE;
    SoBaseKit* nested = asKit(getPartNode(kitPart));
    SbBool set = nested != nullptr && nested->setAnyPart(name, node, anyPart);
    if (!set && !kitExisted) replacePart(kitPart, nullptr);
    return set;
}

// ---- list items -------------------------------------------------------------

SoNode* SoNodekitParts::getListItem(const Component& c, SbBool makeIfNeeded, SbBool publicCheck,
                                    SbBool& existedBefore) {
    existedBefore = FALSE;
    SbBool listExisted;
    SoNode* part = getSingleNamePart(c.listName, makeIfNeeded, TRUE, publicCheck, listExisted);
    if (part == nullptr) return nullptr;
    if (!part->isOfType(SoNodeKitListPart::getClassTypeId())) {
        if (!listExisted) removeAgain(c.listName);
        return nullptr;
    }
    auto* list = static_cast<SoNodeKitListPart*>(part);
    int numItems = list->getNumChildren();
    if (c.index < numItems) {
        existedBefore = TRUE;
        return list->getChild(c.index);
    }
    if (c.index == numItems && makeIfNeeded) {
        // The first item type that can be made; without one the list stays empty.
        const SoTypeList& types = list->getChildTypes();
        for (int i = 0; i < types.getLength(); ++i) {
            SoType type = types.get(i);
            if (!type.canCreateInstance() || !type.isDerivedFrom(SoNode::getClassTypeId()))
                continue;
            auto* item = static_cast<SoNode*>(type.createInstance());
            item->ref();
            list->addChild(item);
            // Checked while the local reference still holds the item. Afterwards the list keeps it
            // alive, or the unref frees it and null is returned.
            bool added = list->findChild(item) >= 0;
            item->unref();
            return added ? item : nullptr;
        }
        return nullptr;
    }
    // The index is past the end, or just at it with nothing to be made, so a list made for this
    // call is taken out again.
    if (!listExisted) removeAgain(c.listName);
    return nullptr;
}

SbBool SoNodekitParts::setListItem(const Component& c, SoNode* node, SbBool anyPart) {
    SbBool listExisted;
    // The list is made only when there is something to put in it, so a removal leaves no new list
    // behind.
    SoNode* part = getSingleNamePart(c.listName, node != nullptr, TRUE, !anyPart, listExisted);
    // With no list there is nothing to remove, which is success as long as the list name is known.
    if (part == nullptr) return node == nullptr && namesAPart(c.listName);
    if (!part->isOfType(SoNodeKitListPart::getClassTypeId())) {
        if (!listExisted) removeAgain(c.listName);
        return FALSE;
    }
    auto* list = static_cast<SoNodeKitListPart*>(part);
    int numItems = list->getNumChildren();
    if (node == nullptr) {
        // Removing an item past the end changes nothing and still returns TRUE.
        if (c.index < numItems) list->removeChild(c.index);
        return TRUE;
    }
    const SoTypeList& types = list->getChildTypes();
    bool permitted = false;
    for (int i = 0; i < types.getLength() && !permitted; ++i)
        permitted = node->isOfType(types.get(i));
    // An item past the end would leave a gap: refused.
    if (!permitted || c.index > numItems) {
        if (!listExisted) removeAgain(c.listName);
        return FALSE;
    }
    if (c.index == numItems)
        list->insertChild(node, c.index);
    else
        list->replaceChild(c.index, node);
    return TRUE;
}

// Items are not direct children of the list part: they sit in its container, child 0. For item 2
// the path therefore grows by 0 and then 2. The indices are appended through the base class, which
// takes plain child indices.
SoNodeKitPath* SoNodekitParts::extendToItem(SoNodeKitPath* listPath, int index) {
    SoPath* path = listPath;
    path->append(0);
    path->append(index);
    return listPath;
}

// ---- dotted names -----------------------------------------------------------

SoNode* SoNodekitParts::getFirst(const Component& c, SbBool makeIfNeeded, SbBool publicCheck,
                                 SbBool& existedBefore) {
    if (c.isListItem) return getListItem(c, makeIfNeeded, publicCheck, existedBefore);
    return getSingleNamePart(c.first, makeIfNeeded, TRUE, publicCheck, existedBefore);
}

// Resolves the part before the "." to a kit that can take the rest of the name. Any other node is
// refused, and removed again if this call made it.
SoBaseKit* SoNodekitParts::getFirstKit(const Component& c, SbBool makeIfNeeded, SbBool publicCheck,
                                       SbBool& existedBefore) {
    SoNode* node = getFirst(c, makeIfNeeded, publicCheck, existedBefore);
    if (node == nullptr) return nullptr;
    SoBaseKit* first = asKit(node);
    if (first == nullptr || first->nodekitPartsList == nullptr) {
        if (!existedBefore) removeAgain(c.first);
        return nullptr;
    }
    return first;
}

SoNode* SoNodekitParts::getDotted(const Component& c, SbBool makeIfNeeded, SbBool leafCheck,
                                  SbBool publicCheck, SbBool& existedBefore) {
    existedBefore = FALSE;
    SbBool firstExisted;
    SoBaseKit* first = getFirstKit(c, makeIfNeeded, publicCheck, firstExisted);
    if (first == nullptr) return nullptr;
    SbBool restExisted;
    // The rest goes back through getAnyPart on the inner kit, so each "." is one more level of
    // recursion.
    SoNode* part = first->nodekitPartsList->getAnyPart(c.rest, makeIfNeeded, leafCheck, publicCheck,
                                                       restExisted);
    if (part == nullptr && !firstExisted) removeAgain(c.first);
    existedBefore = firstExisted && restExisted;
    return part;
}

SoNodeKitPath* SoNodekitParts::pathDotted(const Component& c, SbBool makeIfNeeded, SbBool leafCheck,
                                          SbBool publicCheck, SbBool& existedBefore) {
    existedBefore = FALSE;
    SbBool firstExisted;
    SoBaseKit* first = getFirstKit(c, makeIfNeeded, publicCheck, firstExisted);
    if (first == nullptr) return nullptr;
    SbBool restExisted;
    PathHold restPath(first->nodekitPartsList->createPathToAnyPart(c.rest, makeIfNeeded, leafCheck,
                                                                   publicCheck, restExisted));
    if (restPath.path == nullptr) {
        if (!firstExisted) removeAgain(c.first);
        return nullptr;
    }
    SbBool unused;
    // The first component exists by now, so it is looked up again with making turned off, just to
    // get its path.
    PathHold firstPath(createPathToAnyPart(c.first, FALSE, TRUE, publicCheck, unused));
    existedBefore = firstExisted && restExisted;
    return addPaths(firstPath.path, restPath.path);
}

SbBool SoNodekitParts::setDotted(const Component& c, SoNode* node, SbBool anyPart) {
    SbBool firstExisted;
    // For a null node nothing is made on the way down, as in setListItem.
    SoNode* firstNode = getFirst(c, node != nullptr, !anyPart, firstExisted);
    if (firstNode == nullptr)
        return node == nullptr && namesAPart(c.isListItem ? c.listName : c.first);
    SoBaseKit* first = asKit(firstNode);
    if (first == nullptr) {
        if (!firstExisted) removeAgain(c.first);
        return FALSE;
    }
    // Goes through the inner kit's own setAnyPart and not straight to its parts list.
    SbBool set = first->setAnyPart(c.rest, node, anyPart);
    if (!set && !firstExisted) removeAgain(c.first);
    return set;
}

// ---- the three operations ---------------------------------------------------

SoNode* SoNodekitParts::getAnyPart(const SbName& name, SbBool makeIfNeeded, SbBool leafCheck,
                                   SbBool publicCheck) {
    SbBool existedBefore;
    return getAnyPart(name, makeIfNeeded, leafCheck, publicCheck, existedBefore);
}

SoNode* SoNodekitParts::getAnyPart(const SbName& name, SbBool makeIfNeeded, SbBool leafCheck,
                                   SbBool publicCheck, SbBool& existedBefore) {
    existedBefore = FALSE;
    Component c = Component::parse(name);
    if (!c.valid) return nullptr;
    // The dotted case must be tested first, because "list[0].x" is both dotted and a list item.
    if (c.dotted) return getDotted(c, makeIfNeeded, leafCheck, publicCheck, existedBefore);
    if (c.isListItem) return getListItem(c, makeIfNeeded, publicCheck, existedBefore);
    return getSingleNamePart(c.first, makeIfNeeded, leafCheck, publicCheck, existedBefore);
}

SoNodeKitPath* SoNodekitParts::createPathToAnyPart(const SbName& name, SbBool makeIfNeeded,
                                                   SbBool leafCheck, SbBool publicCheck) {
    SbBool existedBefore;
    return createPathToAnyPart(name, makeIfNeeded, leafCheck, publicCheck, existedBefore);
}

SoNodeKitPath* SoNodekitParts::createPathToAnyPart(const SbName& name, SbBool makeIfNeeded,
                                                   SbBool leafCheck, SbBool publicCheck,
                                                   SbBool& existedBefore) {
    existedBefore = FALSE;
    Component c = Component::parse(name);
    if (!c.valid) return nullptr;
    if (c.dotted) return pathDotted(c, makeIfNeeded, leafCheck, publicCheck, existedBefore);
    if (!c.isListItem)
        return getSingleNamePathToPart(c.first, makeIfNeeded, leafCheck, publicCheck,
                                       existedBefore);
    // The item is fetched or made first, so the index added to the list's path below refers to a
    // real child.
    if (getListItem(c, makeIfNeeded, publicCheck, existedBefore) == nullptr) return nullptr;
    SbBool unused;
    SoNodeKitPath* listPath = getSingleNamePathToPart(c.listName, FALSE, TRUE, publicCheck, unused);
    return listPath != nullptr ? extendToItem(listPath, c.index) : nullptr;
}

SbBool SoNodekitParts::setAnyPart(const SbName& name, SoNode* node, SbBool anyPart) {
    Component c = Component::parse(name);
    if (!c.valid) return FALSE;
    if (c.dotted) return setDotted(c, node, anyPart);
    if (c.isListItem) return setListItem(c, node, anyPart);
    return setSingleNamePart(c.first, node, anyPart);
}

// ---- paths ------------------------------------------------------------------

SoNodeKitPath* SoNodekitParts::createPathDownTo(int partNumber) const {
    if (partNumber < 0 || partNumber >= numEntries || getPartNode(partNumber) == nullptr)
        return nullptr;
    std::vector<int> indices;
    for (int part = partNumber; part != 0;) {
        int parent = catalog->getParentPartNumber(part);
        SoNode* node = getPartNode(part);
        int index = -1;
        if (parent == 0) {
            index = kit->findChild(node);
        } else if (SoGroup* parentNode = asGroup(getPartNode(parent))) {
            index = parentNode->findChild(node);
        }
        if (index < 0) return nullptr;
        indices.push_back(index);
        part = parent;
    }
    SoNodeKitPath* path = SoNodeKitPath::create(static_cast<int>(indices.size()) + 1);
    path->setHead(kit);
    // The indices were collected from the bottom up, so they are appended in reverse. A part that
    // is child 0 of a group that is child 3 of the kit is stored as 0, 3 and appended as 3, 0.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) path->SoPath::append(*it);
    return path;
}

// Joins two paths where the last node of the first is the head of the second, and gives null if
// they do not meet. Neither input is changed.
SoNodeKitPath* SoNodekitParts::addPaths(const SoNodeKitPath* pathA, const SoNodeKitPath* pathB) {
    if (pathA == nullptr || pathB == nullptr || pathA->getFullLength() == 0 ||
        pathB->getFullLength() == 0 || fullTail(pathA) != pathB->getHead())
        return nullptr;
    SoNodeKitPath* joined = SoNodeKitPath::copyOf(pathA);
    // Starts at 1 because the head of pathB is already the tail of the copy: three nodes joined
    // with two make four.
    for (int i = 1; i < pathB->getFullLength(); ++i) joined->SoPath::append(pathB->getIndex(i));
    return joined;
}
