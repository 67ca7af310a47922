/*
 * Implements a node whose children are named parts laid out by a class catalog. nodekitPartsList
 * ties each catalog number to a node field, and the part calls go through getAnyPart, setAnyPart
 * or createPathToAnyPart to that list. Actions run over the hidden child list. Reading and copying
 * collect the part nodes, clear the kit and rebuild it in catalog order. Writing changes the
 * fields' default flags for a while: the counting pass decides which parts to leave out, the
 * writing pass may bring some back, and endFieldDataForWriting restores the flags.
 */
#include <scenecore/SoBaseKit.h>

#include <scenecore/SoCallback.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoError.h>
#include <scenecore/SoEventCallback.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeKitDetail.h>
#include <scenecore/SoNodeKitPath.h>
#include <scenecore/SoNodekitCatalog.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoWriteAction.h>

#include "SoKitTraversal.h"
#include "SoNodekitParts.h"

#include <cctype>
#include <cstdio>
#include <string>

SO_NODE_SOURCE(SoBaseKit, SoNode)

SoNodekitCatalog* SoBaseKit::nodekitCatalog = nullptr;

void SoBaseKit::initClass() { SO_NODE_INIT_CLASS(SoBaseKit, SoNode, "BaseKit"); }

// The catalog belongs to the class and is filled by the first instance alone; the field values,
// child list and parts list belong to each instance. Entry 0 is the kit itself, which is why loops
// over parts start at 1.
SoBaseKit::SoBaseKit() : children(new SoChildList(this)) {
    SO_NODE_CONSTRUCTOR(SoBaseKit);
    isBuiltIn = TRUE;
    if (firstInstance) {
        nodekitCatalog = new SoNodekitCatalog;
        if (!nodekitCatalog->addEntry("this", classTypeId, classTypeId, TRUE, "", "", FALSE,
                                      SoType::badType(), SoType::badType(), FALSE))
            catalogError();
    }
    addKitPart(fieldData, nodekitCatalog, firstInstance, &callbackList, "callbackList",
               SoNodeKitListPart::getClassTypeId(), SoNodeKitListPart::getClassTypeId(), TRUE,
               "this", "", TRUE, SoSeparator::getClassTypeId(), SoCallback::getClassTypeId(), TRUE);
    if (firstInstance)
        nodekitCatalog->addListItemType("callbackList", SoEventCallback::getClassTypeId());
    if (getNodekitCatalog() != nullptr) nodekitPartsList = new SoNodekitParts(this);
    // The flag is set by hand first, and the forced call then records the connected state whatever
    // the flag says.
    connectionsSetUp = FALSE;
    setUpConnections(TRUE, TRUE);
}

SoBaseKit::~SoBaseKit() {
    // The saved flags point at this kit's fields, so they are put back while those fields still
    // exist.
    if (fieldDataForWriting != nullptr) endFieldDataForWriting();
    delete nodekitPartsList;
    delete children;
}

// Runs for each instance, but describes the field and the catalog entry only when first is set.
// Every instance still needs its own field emptied and tied to this kit.
void SoBaseKit::addKitPart(SoFieldData* data, SoNodekitCatalog* catalog, SbBool first,
                           SoSFNode* field, const char* name, SoType type, SoType defaultType,
                           SbBool nullByDefault, const char* parentName, const char* rightName,
                           SbBool isList, SoType containerType, SoType itemType, SbBool isPublic) {
    if (first) data->addField(this, name, field);
    field->setValue(nullptr);
    field->setContainer(this);
    if (first && !catalog->addEntry(name, type, defaultType, nullByDefault, parentName, rightName,
                                    isList, containerType, itemType, isPublic))
        catalogError();
}

// Discards the list made earlier in construction, so that the new one follows the catalog
// getNodekitCatalog returns now.
void SoBaseKit::createNodekitPartsList() {
    if (getNodekitCatalog() == nullptr) return;
    delete nodekitPartsList;
    nodekitPartsList = new SoNodekitParts(this);
}

// Makes the parts that are not null by default. A node already there stays if it is of the default
// type or a subclass; another one is replaced.
void SoBaseKit::createDefaultParts() {
    const SoNodekitCatalog* catalog = getNodekitCatalog();
    if (catalog == nullptr || nodekitPartsList == nullptr) return;
    for (int i = 1; i < catalog->getNumEntries(); ++i) {
        if (catalog->isNullByDefault(i)) continue;
        SoNode* current = nodekitPartsList->getPartNode(i);
        SoType defaultType = catalog->getDefaultType(i);
        if (current != nullptr && current->isOfType(defaultType)) continue;
        auto* node = static_cast<SoNode*>(defaultType.createInstance());
        // A type that cannot be instantiated yields null, and the part is then left as it is.
        if (node != nullptr) setAnyPart(catalog->getName(i), node, TRUE);
    }
}

// With doItAlways off, the result is the state before the call, which callers hand back to restore
// it. A connected kit given FALSE returns TRUE, and a later call with TRUE connects it again.
SbBool SoBaseKit::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    connectionsSetUp = onOff;
    return !onOff;
}

// ---- children ---------------------------------------------------------------

void SoBaseKit::addChild(SoNode* child) { children->append(child); }

// An index outside the list appends instead of failing; with three children, both -1 and 3 put the
// child last.
void SoBaseKit::insertChild(SoNode* child, int index) {
    if (index >= 0 && index < children->getLength())
        children->insert(child, index);
    else
        children->append(child);
}

SoNode* SoBaseKit::getChild(int index) const {
    return index >= 0 && index < children->getLength() ? (*children)[index] : nullptr;
}

int SoBaseKit::findChild(const SoNode* child) const { return children->find(child); }

int SoBaseKit::getNumChildren() const { return children->getLength(); }

// Unlike insertChild, a bad index here does nothing, and replaceChild treats a bad index or a null
// child the same way.
void SoBaseKit::removeChild(int index) {
    if (index >= 0 && index < children->getLength()) children->remove(index);
}

void SoBaseKit::replaceChild(int index, SoNode* newChild) {
    if (index >= 0 && index < children->getLength() && newChild != nullptr)
        children->set(index, newChild);
}

// ---- parts ------------------------------------------------------------------

SoNode* SoBaseKit::getPart(const SbName& partName, SbBool makeIfNeeded) {
    return getAnyPart(partName, makeIfNeeded, TRUE, TRUE);
}

SoNodeKitPath* SoBaseKit::createPathToPart(const SbName& partName, SbBool makeIfNeeded,
                                           const SoPath* pathToExtend) {
    return createPathToAnyPart(partName, makeIfNeeded, TRUE, TRUE, pathToExtend);
}

// Passes anyPart as FALSE, while createDefaultParts and readInstance pass TRUE to reach parts that
// outside callers may not set.
SbBool SoBaseKit::setPart(const SbName& partName, SoNode* from) {
    return setAnyPart(partName, from, FALSE);
}

SoNode* SoBaseKit::getAnyPart(const SbName& partName, SbBool makeIfNeeded, SbBool leafCheck,
                              SbBool publicCheck) {
    if (nodekitPartsList == nullptr) return nullptr;
    return nodekitPartsList->getAnyPart(partName, makeIfNeeded, leafCheck, publicCheck);
}

SbBool SoBaseKit::setAnyPart(const SbName& partName, SoNode* from, SbBool anyPart) {
    if (nodekitPartsList == nullptr) return FALSE;
    // Held for the call, so a refused node nobody holds goes.
    if (from != nullptr) from->ref();
    SbBool set = nodekitPartsList->setAnyPart(partName, from, anyPart);
    if (from != nullptr) from->unref();
    return set;
}

// Without pathToExtend the result starts at this kit. With it, the result keeps the way down to
// the kit and continues to the part: root, kit, x extended by kit, a, b gives root, kit, a, b.
SoNodeKitPath* SoBaseKit::createPathToAnyPart(const SbName& partName, SbBool makeIfNeeded,
                                              SbBool leafCheck, SbBool publicCheck,
                                              const SoPath* pathToExtend) {
    if (nodekitPartsList == nullptr) return nullptr;
    // Tested before the parts list is asked, so a path that misses this kit does not cause a part
    // to be made.
    if (pathToExtend != nullptr && !pathToExtend->containsNode(this)) return nullptr;
    SoNodeKitPath* partPath =
        nodekitPartsList->createPathToAnyPart(partName, makeIfNeeded, leafCheck, publicCheck);
    if (partPath == nullptr || pathToExtend == nullptr) return partPath;

    // Holds the part path while its indices are copied; the unref after the loop then lets it go.
    partPath->ref();
    SoNodeKitPath* extended = SoNodeKitPath::copyOf(pathToExtend);
    SoPath* full = extended;
    // Whatever lies below this kit on the given path is dropped.
    int tail = full->getFullLength() - 1;
    while (full->getNode(tail) != this) --tail;
    full->truncate(tail + 1);
    // Starts at 1 because node 0 of the part path is this kit, already the last node of the
    // shortened path.
    for (int i = 1; i < partPath->getFullLength(); ++i) full->append(partPath->getIndex(i));
    partPath->unref();
    return extended;
}

// Both checks are off so that inner and private lists are found too. A part that exists but is not
// a list gives null.
SoGroup* SoBaseKit::getContainerNode(const SbName& listName, SbBool makeIfNeeded) {
    SoNode* part = getAnyPart(listName, makeIfNeeded, FALSE, FALSE);
    if (part == nullptr || !part->isOfType(SoNodeKitListPart::getClassTypeId())) return nullptr;
    return static_cast<SoNodeKitListPart*>(part)->getContainerNode();
}

// Null stays null, so a null result alone does not tell a missing node from one of the wrong type.
SoNode* SoBaseKit::typeCheck(const SbName&, const SoType& partType, SoNode* node) {
    return node == nullptr || node->isOfType(partType) ? node : nullptr;
}

// ---- part names -------------------------------------------------------------

namespace {

SoBaseKit* asKit(SoNode* node) {
    return node != nullptr && node->isOfType(SoBaseKit::getClassTypeId())
               ? static_cast<SoBaseKit*>(node)
               : nullptr;
}

SoNodeKitListPart* asList(SoNode* node) {
    return node != nullptr && node->isOfType(SoNodeKitListPart::getClassTypeId())
               ? static_cast<SoNodeKitListPart*>(node)
               : nullptr;
}

// For the list callbackList and index 2 this gives callbackList[2]. The buffer has room for the
// brackets and the longest int.
SbString itemName(const SbName& listName, int index) {
    char text[32];
    snprintf(text, sizeof text, "[%d]", index);
    SbString name(listName.getString());
    name += text;
    return name;
}

// "name" + "." + rest, or empty when rest is.
SbString joined(const SbString& name, const SbString& rest) {
    if (rest.getLength() == 0) return SbString();
    SbString whole(name);
    whole += ".";
    whole += rest;
    return whole;
}

}  // namespace

// Gives the name that leads from this kit to a node or to the end of a path, through nested kits
// and list items, such as callbackList[0] or outer.inner. An empty string means not found. A node
// used in several places gets the first name in catalog order, while a path can tell the places
// apart.
SbString SoBaseKit::getPartString(const SoBase* part) {
    if (part == nullptr || nodekitPartsList == nullptr) return SbString();
    const SoNodekitCatalog* catalog = getNodekitCatalog();
    const int numEntries = nodekitPartsList->getNumEntries();

    if (part->isOfType(SoNode::getClassTypeId())) {
        if (part == this) return SbString("this");
        for (int i = 1; i < numEntries; ++i) {
            SoNode* node = nodekitPartsList->getPartNode(i);
            if (node == nullptr) continue;
            SbString name(catalog->getName(i).getString());
            if (node == part) return name;
            if (SoBaseKit* kit = asKit(node)) {
                SbString inner = joined(name, kit->getPartString(part));
                // An empty inner name means the nested kit does not hold the node, so the search
                // goes on with the next part.
                if (inner.getLength() > 0) return inner;
            }
            SoNodeKitListPart* list = asList(node);
            for (int j = 0; list != nullptr && j < list->getNumChildren(); ++j) {
                SoNode* item = list->getChild(j);
                if (item == part) return itemName(catalog->getName(i), j);
                if (SoBaseKit* kit = asKit(item)) {
                    SbString inner =
                        joined(itemName(catalog->getName(i), j), kit->getPartString(part));
                    if (inner.getLength() > 0) return inner;
                }
            }
        }
        return SbString();
    }

    if (!part->isOfType(SoPath::getClassTypeId())) return SbString();
    const auto* path = static_cast<const SoPath*>(part);
    const int length = path->getFullLength();
    int position = 0;
    while (position < length && path->getNode(position) != this) ++position;
    // A path that misses this kit has no name here, and one that ends at the kit names the kit
    // itself.
    if (position == length) return SbString();
    if (position == length - 1) return SbString("this");
    SoNode* tail = path->getNode(length - 1);
    int current = position + 1;
    // Parents come before their children in the catalog: one pass down the path.
    for (int i = 1; i < numEntries && current < length; ++i) {
        SoNode* node = nodekitPartsList->getPartNode(i);
        if (node == nullptr || node != path->getNode(current)) continue;
        SbString name(catalog->getName(i).getString());
        if (current == length - 1) return name;
        if (catalog->isLeaf(i)) {
            if (SoBaseKit* kit = asKit(node)) {
                // The nested kit gets the whole path and finds its own position on it, so nothing
                // has to be cut off first.
                SbString inner = joined(name, kit->getPartString(path));
                if (inner.getLength() > 0) return inner;
            }
            SoNodeKitListPart* list = asList(node);
            for (int j = 0; list != nullptr && j < list->getNumChildren(); ++j) {
                SoNode* item = list->getChild(j);
                if (item == tail) return itemName(catalog->getName(i), j);
                if (SoBaseKit* kit = asKit(item)) {
                    SbString inner =
                        joined(itemName(catalog->getName(i), j), kit->getPartString(path));
                    if (inner.getLength() > 0) return inner;
                }
            }
        }
        // The matched part lies on the way but is not the end, so the next match must be one node
        // lower. For kit, group, leaf, the group moves current from 1 to 2 and the leaf, being
        // last, returns its name.
        ++current;
    }
    return SbString();
}

// ---- setting fields of parts by text ----------------------------------------

SbBool SoBaseKit::set(const char* nameValuePairs) {
    // Reads pairs of a part name and values in braces. In "material { shininess 1 } font { size 12
    // }" the material part is made if needed and given " shininess 1 ", then the font part is
    // given " size 12 ".
    if (nameValuePairs == nullptr) return FALSE;
    const std::string text = nameValuePairs;
    size_t at = 0;
    auto skipBlanks = [&]() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    };
    // Values a part rejects turn the answer FALSE but later pairs are still applied. A missing
    // part or brace stops at once, and pairs already applied stay.
    SbBool answer = TRUE;
    for (;;) {
        skipBlanks();
        // A # where a name should start ends the parse, so text after it, even on further lines,
        // is not read.
        if (at == text.size() || text[at] == '#') return answer;
        size_t nameStart = at;
        // A brace also ends the name, so no blank is needed before it.
        while (at < text.size() && text[at] != '{' &&
               !std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        // A part name with no values after it is a malformed pair.
        if (at == text.size()) return FALSE;
        SoNode* part = getPart(text.substr(nameStart, at - nameStart).c_str(), TRUE);
        if (part == nullptr) return FALSE;
        skipBlanks();
        if (at == text.size() || text[at] != '{') return FALSE;
        size_t valuesStart = ++at;
        // The first closing brace ends the values, so they cannot contain one themselves. If there
        // is none, the rest of the text is taken as values and the loop ends after them.
        size_t close = text.find('}', valuesStart);
        std::string values = text.substr(
            valuesStart, close == std::string::npos ? std::string::npos : close - valuesStart);
        if (!part->set(values.c_str())) answer = FALSE;
        if (close == std::string::npos) return answer;
        at = close + 1;
    }
}

// A missing part is made before the parameters are tried, so it can stay behind even when they are
// refused.
SbBool SoBaseKit::set(const char* partName, const char* parameters) {
    if (partName == nullptr || parameters == nullptr) return FALSE;
    SoNode* part = getPart(partName, TRUE);
    return part != nullptr && part->set(parameters);
}

// ---- traversal --------------------------------------------------------------

void SoBaseKit::doAction(SoAction* action) { SoKitTraversal::doAction(action, children); }

void SoBaseKit::GLRender(SoGLRenderAction* action) { doAction(action); }

void SoBaseKit::callback(SoCallbackAction* action) { doAction(action); }

void SoBaseKit::handleEvent(SoHandleEventAction* action) { doAction(action); }

void SoBaseKit::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoKitTraversal::getBoundingBox(action, children);
}

void SoBaseKit::getMatrix(SoGetMatrixAction* action) {
    SoKitTraversal::getMatrix(action, children);
}

// The kit itself is matched first. Its parts are looked through only while searchingChildren is
// on, so otherwise a search does not see inside the kit.
void SoBaseKit::search(SoSearchAction* action) {
    SoNode::search(action);
    if (action->isFound() || !searchingChildren) return;
    doAction(action);
}

// Traversal has to come first: it adds the picked points that then receive their details.
void SoBaseKit::rayPick(SoRayPickAction* action) {
    doAction(action);
    attachPickDetails(action);
}

// Gives each picked point that passes through this kit a detail naming the part that was hit.
void SoBaseKit::attachPickDetails(SoRayPickAction* action) {
    const SoPickedPointList& points = action->getPickedPointList();
    const SoNodekitCatalog* catalog = getNodekitCatalog();
    const int numEntries = nodekitPartsList != nullptr ? nodekitPartsList->getNumEntries() : 0;
    // The part of this catalog whose node it is, or -1.
    auto partOf = [&](const SoNode* node) {
        for (int i = 1; i < numEntries; ++i)
            if (nodekitPartsList->getPartNode(i) == node) return i;
        return -1;
    };
    for (int p = 0; p < points.getLength(); ++p) {
        SoPickedPoint* point = points[p];
        const SoPath* path = point->getPath();
        // The list covers the whole action, so it can hold points from elsewhere in the scene and
        // points this kit has already handled.
        if (path == nullptr || !path->containsNode(this) || point->getDetail(this) != nullptr)
            continue;
        const int length = path->getFullLength();
        int at = point->getNodeIndex(this);
        // Down through the kit and its group parts to the part that was hit.
        while (at + 1 < length) {
            SoNode* node = path->getNode(at);
            int part = partOf(node);
            // Stops at a leaf part or at a node the catalog does not know. With kit, group, shape,
            // the index passes the kit and the group and rests on the shape, even if the path goes
            // on below it.
            if (node != this && (part == -1 || catalog->isLeaf(part))) break;
            ++at;
        }
        SoNode* hit = path->getNode(at);
        int part = partOf(hit);
        SbString name(part != -1 ? catalog->getName(part).getString() : "");
        // Below a list part come its container and then the item, so the item is two nodes further
        // down. With the list at 3, the item is at 5, and its index in the container goes between
        // the brackets.
        if (part != -1 && catalog->isList(part) && at + 2 < length)
            name = itemName(catalog->getName(part), path->getIndex(at + 2));
        auto* detail = new SoNodeKitDetail;
        detail->setNodeKit(this);
        detail->setPart(hit);
        detail->setPartName(name.getString());
        point->setDetail(detail, this);
    }
}

// ---- printouts --------------------------------------------------------------

void SoBaseKit::printDiagram() {
    printf("CLASS So%s\n", getTypeId().getName().getString());
    printSubDiagram("this", 0);
    fflush(stdout);
}

// Prints one line for the part and calls itself for the children, one level deeper. A name missing
// from the catalog prints nothing.
void SoBaseKit::printSubDiagram(const SbName& rootName, int level) {
    const SoNodekitCatalog* catalog = getNodekitCatalog();
    int part = catalog != nullptr ? catalog->getPartNumber(rootName) : -1;
    if (part == -1) return;
    // New here, or changed from the parent class: marked.
    const SoNodekitCatalog* parentCatalog = getParentNodekitCatalog();
    // Looked up by name, because a part's number in the parent class's catalog need not be the
    // same.
    int inherited = parentCatalog != nullptr ? parentCatalog->getPartNumber(rootName) : -1;
    bool changed = inherited == -1 || parentCatalog->getType(inherited) != catalog->getType(part) ||
                   parentCatalog->getDefaultType(inherited) != catalog->getDefaultType(part);
    printf("%s", changed ? "-->" : "   ");
    for (int i = 0; i < level; ++i) printf("   ");
    printf("\"%s\"\n", rootName.getString());

    // Children in sibling order: back from the last one along the chain.
    std::vector<int> order;
    // Only right siblings are recorded, and the last child has -1. For a, b, c the search finds c,
    // then b, whose right sibling is c, then a; inserting each at the front gives a, b, c.
    for (int sibling = -1;;) {
        int previous = -1;
        for (int i = 1; i < catalog->getNumEntries(); ++i) {
            if (catalog->getParentPartNumber(i) == part &&
                catalog->getRightSiblingPartNumber(i) == sibling) {
                previous = i;
                break;
            }
        }
        if (previous == -1) break;
        order.insert(order.begin(), previous);
        sibling = previous;
    }
    for (int child : order) printSubDiagram(catalog->getName(child), level + 1);
    fflush(stdout);
}

void SoBaseKit::printTable() {
    const SoNodekitCatalog* catalog = getNodekitCatalog();
    printf("CLASS So%s\n", getTypeId().getName().getString());
    for (int i = 0; catalog != nullptr && i < catalog->getNumEntries(); ++i) printPartLine(i);
    fflush(stdout);
}

void SoBaseKit::printPartLine(int partNumber) const {
    const SoNodekitCatalog* catalog = getNodekitCatalog();
    // Both strings are four characters wide, so public and private parts line up.
    printf("%s", catalog->isPublic(partNumber) ? "    " : "PVT ");
    printf("  \"%s\",  So%s", catalog->getName(partNumber).getString(),
           catalog->getType(partNumber).getName().getString());
    if (catalog->isList(partNumber)) {
        printf(" [");
        const SoTypeList& items = catalog->getListItemTypes(partNumber);
        for (int j = 0; j < items.getLength(); ++j)
            printf("%s So%s", j > 0 ? "," : "", items.get(j).getName().getString());
        printf(" ] ");
    } else {
        printf("  --- ");
    }
    if (catalog->getDefaultType(partNumber) != catalog->getType(partNumber))
        printf(", (default type = So%s)",
               catalog->getDefaultType(partNumber).getName().getString());
    printf("\n");
}

// ---- reading ----------------------------------------------------------------

void SoBaseKit::clearParts() {
    // Empties the kit, which may delete nodes held nowhere else. Callers that still want the nodes
    // put them in a KeptParts first.
    children->truncate(0);
    for (int i = 1; i < nodekitPartsList->getNumEntries(); ++i) {
        if (SoSFNode* field = nodekitPartsList->getField(i)) {
            field->setValue(nullptr);
            // Setting a value marks a field as not default, so the flag has to be set afterwards.
            field->setDefault(TRUE);
        }
    }
}

namespace {

// Part nodes with their default flags, kept while a kit rebuilds its parts.
struct KeptParts {
    // Both vectors are indexed by catalog part number, so slot 0, the kit itself, stays unused.
    std::vector<SoNode*> nodes;
    std::vector<SbBool> isDefault;

    // Null together with the default flag stands for a part nobody gave, and rebuildParts then
    // sets no node for it.
    explicit KeptParts(int numEntries) : nodes(numEntries, nullptr), isDefault(numEntries, TRUE) {}
    ~KeptParts() {
        for (SoNode* node : nodes)
            if (node != nullptr) node->unref();
    }
    // A copy would release the same references a second time in its destructor.
    KeptParts(const KeptParts&) = delete;
    KeptParts& operator=(const KeptParts&) = delete;

    void keep(int part, SoNode* node, SbBool fieldIsDefault) {
        // The new node is referenced before the old one is released, so keeping the same node
        // twice cannot delete it.
        if (node != nullptr) node->ref();
        if (nodes[part] != nullptr) nodes[part]->unref();
        nodes[part] = node;
        isDefault[part] = fieldIsDefault;
    }
};

}  // namespace

// Reads into emptied part fields, merges the result with the nodes the kit had, and rebuilds.
// Nodes from the input may come in any order; rebuilding puts them where the catalog wants them.
bool SoBaseKit::readInstance(SoInput* in, unsigned short) {
    if (nodekitPartsList == nullptr) return SoNode::readInstance(in, 0);
    // Notification and connections are off while parts are missing or half set. Both go back to
    // their former state at the end, whether or not the reading worked.
    SbBool notifying = enableNotify(FALSE);
    SbBool wasConnected = setUpConnections(FALSE, FALSE);
    const int numEntries = nodekitPartsList->getNumEntries();

    // Parts the file does not give keep the nodes they had.
    KeptParts saved(numEntries);
    for (int i = 1; i < numEntries; ++i) {
        if (SoSFNode* field = nodekitPartsList->getField(i))
            saved.keep(i, field->getValue(), field->isDefault());
    }
    // Leaves each part field default, so a field that is not default after reading was given by
    // the input.
    clearParts();

    std::vector<std::pair<SbName, SoSFNode*>> extras;
    SbBool ok = readMyFields(in, extras);
    if (ok) {
        for (int i = 1; i < numEntries; ++i) {
            SoSFNode* field = nodekitPartsList->getField(i);
            // A node from the input takes the slot of the earlier one. Slots of parts not
            // mentioned keep both their old node and its flag.
            if (field != nullptr && !field->isDefault()) saved.keep(i, field->getValue(), FALSE);
        }
        // Cleared again so that rebuilding starts with no children; saved still holds the nodes.
        clearParts();
        rebuildParts(saved.nodes, saved.isDefault, in);
        // Names of parts of nested kits, in the order read.
        for (auto& [name, field] : extras) {
            // Done after the rebuild, since such a name leads through a part of this kit that must
            // already be in place. A failure is reported but does not fail the read.
            if (!setAnyPart(name, field->getValue(), TRUE))
                SoReadError::post(in, "Couldn't set part \"%s\" of %s", name.getString(),
                                  getTypeId().getName().getString());
        }
    }
    for (auto& extra : extras) delete extra.second;
    setUpConnections(wasConnected, FALSE);
    enableNotify(notifying);
    return ok != FALSE;
}

// Expects cleared parts and vectors indexed by part number. Going up in catalog order puts a
// parent part in place before the parts under it. A null input, as in copying, leaves failures
// unreported.
void SoBaseKit::rebuildParts(const std::vector<SoNode*>& nodes,
                             const std::vector<SbBool>& isDefault, SoInput* in) {
    const SoNodekitCatalog* catalog = getNodekitCatalog();
    for (int i = 1; i < nodekitPartsList->getNumEntries(); ++i) {
        SoSFNode* field = nodekitPartsList->getField(i);
        if (field == nullptr) continue;
        SoNode* node = nodes[i];
        // A null node whose flag is off was set to null on purpose, so it is set as well and not
        // skipped.
        if (node != nullptr || !isDefault[i]) {
            // A group part's sub-parts come back from their own fields.
            if (node != nullptr && !catalog->isLeaf(i) && node->isOfType(catalog->getType(i)) &&
                node->isOfType(SoGroup::getClassTypeId()))
                static_cast<SoGroup*>(node)->removeAllChildren();
            if (!nodekitPartsList->setPartFromThisCatalog(i, node, TRUE) && in != nullptr)
                SoReadError::post(
                    in, "Couldn't set part \"%s\" of %s to a %s", catalog->getName(i).getString(),
                    getTypeId().getName().getString(), node->getTypeId().getName().getString());
        }
        // Setting the part can change the flag, so the wanted value is stored last.
        field->setDefault(isDefault[i]);
    }
}

// Returns FALSE only when reading fails. Names unknown to the class go to extras, whose fields the
// caller must delete. Binary input is left entirely to the field data.
SbBool SoBaseKit::readMyFields(SoInput* in, std::vector<std::pair<SbName, SoSFNode*>>& extras) {
    const SoFieldData* data = getFieldData();
    SbBool notBuiltIn;
    if (in->isBinary()) return data->read(in, this, TRUE, notBuiltIn);
    for (bool first = true;; first = false) {
        char c;
        if (!in->read(c)) return FALSE;
        // The character was only peeked at: a closing brace must stay in the input for the caller,
        // and anything else begins a name.
        in->putBack(c);
        if (c == '}') return TRUE;
        SbName name;
        if (!in->read(name, TRUE) || !name) return TRUE;
        // Only the first word is taken this way; later on, the same word is read as an ordinary
        // field name.
        if (first && name == "fields") {
            // The class knows its fields: the descriptions are only read past.
            if (!data->readFieldDescriptions(in, this, 0)) return TRUE;
            continue;
        }
        SbBool found;
        if (!data->read(in, this, name, found)) return FALSE;
        if (found) continue;
        auto* extra = new SoSFNode;
        extra->enableNotify(FALSE);
        // Listed before it is read, so the caller deletes the field even when reading its value
        // fails.
        extras.emplace_back(name, extra);
        if (!extra->read(in, name)) return FALSE;
    }
}

// ---- copying ----------------------------------------------------------------

SoNode* SoBaseKit::addToCopyDict() const {
    // A kit reached a second time returns the first copy, so a node shared in the source stays
    // shared in the copy.
    if (SoFieldContainer* existing = checkCopy(this)) return static_cast<SoNode*>(existing);
    auto* copy = static_cast<SoNode*>(getTypeId().createInstance());
    if (copy == nullptr) return nullptr;
    // The new copy has no owner yet; this reference protects it during addCopy, and unrefNoDelete
    // drops the count without deleting it.
    copy->ref();
    addCopy(this, copy);
    copy->unrefNoDelete();
    for (int i = 1; nodekitPartsList != nullptr && i < nodekitPartsList->getNumEntries(); ++i) {
        // The copy is already entered, so a part that leads back to this kit finds it and the
        // recursion ends.
        if (SoNode* node = nodekitPartsList->getPartNode(i)) node->addToCopyDict();
    }
    return copy;
}

// Copies the fields as for other nodes, then rebuilds the parts from the copies of the source's
// part nodes, so that the fields and the child list agree.
void SoBaseKit::copyContents(const SoFieldContainer* fromFC, SbBool copyConnections) {
    SbBool wasConnected = setUpConnections(FALSE, FALSE);
    SoNode::copyContents(fromFC, copyConnections);
    const auto* from = static_cast<const SoBaseKit*>(fromFC);
    if (nodekitPartsList != nullptr && from->nodekitPartsList != nullptr) {
        const int numEntries = nodekitPartsList->getNumEntries();
        KeptParts kept(numEntries);
        for (int i = 1; i < numEntries; ++i) {
            SoSFNode* field = nodekitPartsList->getField(i);
            if (field == nullptr) continue;
            // The copies made for the source's parts, whatever the fields'
            // default flags let the field copy take over.
            SoNode* source = from->nodekitPartsList->getPartNode(i);
            SoFieldContainer* copy =
                source != nullptr ? findCopy(source, copyConnections) : nullptr;
            // The node comes from the source's part, but the flag is the one the field copy has
            // just left on this kit's field.
            kept.keep(i, static_cast<SoNode*>(copy), field->isDefault());
        }
        // Safe to clear only now, as kept holds a reference on each copied node.
        clearParts();
        rebuildParts(kept.nodes, kept.isDefault, nullptr);
    }
    setUpConnections(wasConnected, FALSE);
}

// ---- writing ----------------------------------------------------------------

struct SoBaseKit::WriteFields {
    // The kit's fields in the order they are written.
    SoFieldData data;
    // Every field of the kit with its default flag before the write, put back after it.
    std::vector<std::pair<SoField*, SbBool>> flags;
    // The write this data was made for. A different current counter means the data is left over
    // and must not be used.
    uint32_t writeCounter;
};

// Compares addresses with each part's field, so it also works for a field whose value is null.
SbBool SoBaseKit::isPartField(const SoField* field) const {
    for (int i = 1; nodekitPartsList != nullptr && i < nodekitPartsList->getNumEntries(); ++i)
        if (nodekitPartsList->getField(i) == field) return TRUE;
    return FALSE;
}

void SoBaseKit::createFieldDataForWriting() {
    auto* fields = new WriteFields;
    fields->writeCounter = SoBase::getCurrentWriteCounter();
    const SoFieldData* data = getFieldData();
    const SoNodekitCatalog* catalog = getNodekitCatalog();
    // Other fields first, then the leaf parts, then the parts holding parts.
    for (int group = 0; group < 3; ++group) {
        for (int i = 0; i < data->getNumFields(); ++i) {
            SoField* field = data->getField(this, i);
            const SbName& name = data->getFieldName(i);
            int kind = 0;
            if (isPartField(field)) kind = catalog->isLeaf(name) ? 1 : 2;
            if (kind != group) continue;
            fields->data.addField(this, name.getString(), field);
            // The flag has to be recorded here, before the next steps of prepareFieldsForWriting
            // change it.
            fields->flags.emplace_back(field, field->isDefault());
        }
    }
    fieldDataForWriting = fields;
}

void SoBaseKit::endFieldDataForWriting() {
    // Each write decides afresh which parts it leaves out.
    for (auto& [field, wasDefault] : fieldDataForWriting->flags) field->setDefault(wasDefault);
    delete fieldDataForWriting;
    fieldDataForWriting = nullptr;
}

// Tells whether the node has a value that differs from a newly made node of its type. A field set
// explicitly to its default value does not count. If no such node can be made, the answer is TRUE,
// so nothing is lost from the output.
SbBool SoBaseKit::isNodeFieldValuesImportant(SoNode* node) const {
    const SoFieldData* data = node->getFieldData();
    if (data == nullptr || data->getNumFields() == 0) return FALSE;
    auto* fresh = static_cast<SoNode*>(node->getTypeId().createInstance());
    if (fresh == nullptr) return TRUE;
    fresh->ref();
    const SoFieldData* freshData = fresh->getFieldData();
    SbBool important = FALSE;
    for (int i = 0; i < data->getNumFields() && !important; ++i) {
        SoField* field = data->getField(node, i);
        if (field->isDefault()) continue;
        // Fields are matched by position, as both nodes are of one type; a field the new node
        // lacks counts as important.
        important = freshData == nullptr || i >= freshData->getNumFields() ||
                    !field->isSame(*freshData->getField(fresh, i));
    }
    fresh->unref();
    return important;
}

namespace {

// Whether the node is exactly of the type (no subclass).
bool isExactly(const SoNode* node, SoType type) { return node->getTypeId() == type; }

// The exact type matters: an empty node of a subclass may mean something by its type alone, so it
// is still written.
bool isPlainEmptyGroup(const SoNode* node) {
    return (isExactly(node, SoGroup::getClassTypeId()) ||
            isExactly(node, SoSeparator::getClassTypeId())) &&
           static_cast<const SoGroup*>(node)->getNumChildren() == 0;
}

// An empty list whose container, made or to be made, is a plain group or separator.
bool isPlainEmptyList(const SoNode* node) {
    if (!isExactly(node, SoNodeKitListPart::getClassTypeId())) return false;
    const auto* list = static_cast<const SoNodeKitListPart*>(node);
    if (list->getNumChildren() != 0) return false;
    const SoNode* container = list->containerNode.getValue();
    // A list that has not made its container yet is judged by the type the container would have.
    SoType type = container != nullptr ? container->getTypeId() : list->getContainerType();
    return type == SoGroup::getClassTypeId() || type == SoSeparator::getClassTypeId();
}

}  // namespace

// Marks parts that say nothing new as default, so the write passes over them: empty plain groups
// and lists among the leaves, and group parts whose own fields hold nothing special.
void SoBaseKit::setDefaultOnNonWritingFields() {
    const SoNodekitCatalog* catalog = getNodekitCatalog();
    for (int i = 1; nodekitPartsList != nullptr && i < nodekitPartsList->getNumEntries(); ++i) {
        SoSFNode* field = nodekitPartsList->getField(i);
        if (field == nullptr || field->isDefault()) continue;
        SoNode* node = field->getValue();
        bool leaveOut;
        // A null part is left out only where null is the default. Where the catalog would create a
        // node, the null must be written, or reading would bring the node back.
        if (node == nullptr)
            leaveOut = catalog->isNullByDefault(i);
        else if (catalog->isLeaf(i))
            leaveOut = isPlainEmptyGroup(node) || isPlainEmptyList(node);
        else
            leaveOut =
                node->isOfType(SoGroup::getClassTypeId()) && !isNodeFieldValuesImportant(node);
        if (leaveOut) field->setDefault(TRUE);
    }
}

void SoBaseKit::undoSetDefaultOnFieldsThatMustWrite() {
    const SoNodekitCatalog* catalog = getNodekitCatalog();
    // In part order, so a written group part carries its sub-parts down to any depth.
    for (int i = 1; i < nodekitPartsList->getNumEntries(); ++i) {
        SoSFNode* field = nodekitPartsList->getField(i);
        if (field == nullptr || !field->isDefault() || field->getValue() == nullptr) continue;
        SoSFNode* parentField = nodekitPartsList->getField(catalog->getParentPartNumber(i));
        // If a group part is written, a sub-part marked default would be missing from the fields
        // that restore it. Clearing its flag here also lets the parts below it follow later in the
        // same loop.
        if (parentField != nullptr && !parentField->isDefault()) field->setDefault(FALSE);
    }
}

// The order is fixed: save the flags, mark what can be left out, then take back the marks that a
// written parent rules out.
void SoBaseKit::prepareFieldsForWriting() {
    createFieldDataForWriting();
    setDefaultOnNonWritingFields();
    undoSetDefaultOnFieldsThatMustWrite();
}

void SoBaseKit::addWriteReference(SoOutput* out, bool isFromField) {
    // Asked before the base call, which does the counting. The fields are thus counted only for
    // the first reference that is not from a field, however often the kit is shared.
    bool counted = countedInThisWrite();
    SoBase::addWriteReference(out, isFromField);
    if (!isFromField && !counted) countMyFields(out);
}

void SoBaseKit::countMyFields(SoOutput* out) {
    if (out->getStage() == SoOutput::WRITE || nodekitPartsList == nullptr) return;
    if (fieldDataForWriting != nullptr) {
        // Already counted in this write, so counting again would make the nodes look shared more
        // often than they are.
        if (fieldDataForWriting->writeCounter == SoBase::getCurrentWriteCounter()) return;
        // Left over from a write that never reached this kit's writing pass.
        endFieldDataForWriting();
    }
    prepareFieldsForWriting();
    const SoFieldData& data = fieldDataForWriting->data;
    for (int i = 0; i < data.getNumFields(); ++i) {
        SoField* field = data.getField(this, i);
        if (!isPartField(field)) {
            // An ignored field is written even with its default value, because the ignore flag
            // itself has to be kept.
            if (!field->isDefault() || field->isIgnored()) field->write(out, data.getFieldName(i));
            continue;
        }
        if (!field->isDefault()) {
            field->write(out, data.getFieldName(i));
            continue;
        }
        // A part not written: counted as reached through a field only.
        field->SoField::countWriteRefs(out);
        SoNode* node = static_cast<SoSFNode*>(field)->getValue();
        if (node == nullptr) continue;
        // A reference from a field does not by itself cause the node to be written, but it is
        // counted in case another reference does.
        node->addWriteReference(out, true);
        // The override of addWriteReference skips the fields for a reference from a field, so a
        // nested kit is told to count its own.
        if (SoBaseKit* kit = asKit(node)) kit->countMyFields(out);
    }
}

// Called twice per output: the counting stage only adds a reference, and the later stage writes
// the kit with the flags chosen while counting.
void SoBaseKit::write(SoWriteAction* action) {
    SoOutput* out = action->getOutput();
    if (out->getStage() == SoOutput::COUNT_REFS) {
        addWriteReference(out, false);
        return;
    }
    // A true result means nothing more is to be written for this node, as when only a reference to
    // an earlier one is needed. The prepared data then has to go, to restore the flags.
    if (writeHeader(out, FALSE, FALSE)) {
        if (fieldDataForWriting != nullptr) endFieldDataForWriting();
        return;
    }
    if (nodekitPartsList == nullptr) {
        if (const SoFieldData* data = getFieldData()) data->write(out, this);
        writeFooter(out);
        return;
    }
    // Data from another write is dropped, and fresh data is prepared if none remains, so the code
    // below can rely on it.
    if (fieldDataForWriting != nullptr &&
        fieldDataForWriting->writeCounter != SoBase::getCurrentWriteCounter())
        endFieldDataForWriting();
    if (fieldDataForWriting == nullptr) prepareFieldsForWriting();
    // Parts left out that the write reaches elsewhere, or that hold kits
    // with something to write, are written after all.
    for (int i = 1; i < nodekitPartsList->getNumEntries(); ++i) {
        SoSFNode* field = nodekitPartsList->getField(i);
        if (field == nullptr || !field->isDefault() || field->getValue() == nullptr) continue;
        SoNode* node = field->getValue();
        SoBaseKit* kit = asKit(node);
        if (node->shouldWrite() || (kit != nullptr && kit->forceChildDrivenWriteRefs(out)))
            field->setDefault(FALSE);
    }
    // Writes by the flags as they are now; they are restored only afterwards.
    fieldDataForWriting->data.write(out, this);
    endFieldDataForWriting();
    writeFooter(out);
}

// Answers whether a kit left out by its holder must be written after all, looking down through
// nested kits. If so, it gains a reference that makes it write; if not, its saved flags are
// restored.
SbBool SoBaseKit::forceChildDrivenWriteRefs(SoOutput* out) {
    if (shouldWrite()) return TRUE;
    // Without prepared data there are no counted fields to judge, so the kit gives no reason to be
    // written.
    if (fieldDataForWriting == nullptr) return FALSE;
    const SoFieldData& data = fieldDataForWriting->data;
    bool mustWrite = false;
    // One reason is enough, so the loop stops at the first. Parts not reached here are checked
    // again when the kit itself is written.
    for (int i = 0; i < data.getNumFields() && !mustWrite; ++i) {
        SoField* field = data.getField(this, i);
        if (!field->isDefault()) {
            mustWrite = true;
        } else if (!isPartField(field)) {
            mustWrite = field->isIgnored();
        } else if (SoNode* node = static_cast<SoSFNode*>(field)->getValue()) {
            SoBaseKit* kit = asKit(node);
            // A nested kit with nothing of its own to write would only come
            // back as its default: it does not make this kit written.
            if (node->shouldWrite() || (kit != nullptr && kit->forceChildDrivenWriteRefs(out)))
                field->setDefault(FALSE);
            mustWrite = !field->isDefault();
        }
    }
    if (mustWrite) {
        // The base version is called directly, since this class's override could go on to count
        // the fields again.
        SoBase::addWriteReference(out, false);
        return TRUE;
    }
    // The kit will not reach its own writing pass, so the flags are restored here.
    endFieldDataForWriting();
    return FALSE;
}
