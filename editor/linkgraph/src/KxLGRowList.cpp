/*
 * Keeps the ordered child elements of one asset group and lays out, draws and hit-tests their rows
 * as an indented tree. A row hangs on its element as generic data under "Row" and a nested list
 * under "RowList", so the tree walks go over members, handle both and recurse. The group's child
 * callbacks, registered in the constructor and taken off in destroyMe, keep members in step with
 * the group. Drawing and hit-testing read the positions that layout hands to the rows, so layout
 * has to run first. reconstruct puts back an order held in savedIds.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGCommands.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGTopLevel.h>

#include "KxLGLookup.h"

#include <algorithm>

using plat::ui::Point;

// Stands for the end position in addElement. With all bits set it matches no real element, and it
// may be compared but not dereferenced. Null cannot serve here, because a null previous means the
// front.
KxSelectableElement* const KxLGRowList::atEnd =
    reinterpret_cast<KxSelectableElement*>(~static_cast<uintptr_t>(0));

// The list passes itself as client data, so destroyMe has to give the same function and pointer to
// undo the registration. With a null group no callbacks are registered.
KxLGRowList::KxLGRowList(KxBasicGroupAsset* group) : KxLGInfo(group, QbString("RowList")) {
    if (group != nullptr) {
        group->addCallback(KxBasicGroupAsset::CHILD_ADDED_CB, &addAssetCB, this);
        group->addCallback(KxBasicGroupAsset::CHILD_REMOVED_CB, &removeAssetCB, this);
    }
}

// The callbacks are taken off in destroyMe, not here, so destroyMe has to run first while the
// group still exists. Otherwise the group would go on calling with a dead list pointer.
KxLGRowList::~KxLGRowList() { members.clear(); }

void KxLGRowList::destroyMe() {
    if (KxBasicGroupAsset* group = getGroup()) {
        group->removeCallback(KxBasicGroupAsset::CHILD_ADDED_CB, &addAssetCB, this);
        group->removeCallback(KxBasicGroupAsset::CHILD_REMOVED_CB, &removeAssetCB, this);
    }
}

// Null when the element is missing or is not a group; rowOf accepts that null.
KxBasicGroupAsset* KxLGRowList::getGroup() const {
    return dynamic_cast<KxBasicGroupAsset*>(getElement());
}

// Gives null for a null member, for one without "Row" data and for data of another type, so one
// test covers all three.
KxLGRow* KxLGRowList::rowOf(const KxSelectableElement* member) {
    return member != nullptr ? dynamic_cast<KxLGRow*>(member->getGenericData("Row")) : nullptr;
}

bool KxLGRowList::contains(KxSelectableElement* member) const {
    return std::find(members.begin(), members.end(), member) != members.end();
}

// A member already in the list keeps its place, even if previous differs. Otherwise previous picks
// the spot: null is the front, atEnd the end, and a member means right behind it. With A, B in the
// list, adding C behind A gives A, C, B.
void KxLGRowList::addElement(KxSelectableElement* member, KxSelectableElement* previous) {
    if (member == nullptr || contains(member)) return;
    if (KxLGRow* row = rowOf(member)) row->setParent(this);
    if (previous == atEnd) {
        members.push_back(member);
        return;
    }
    auto at = std::find(members.begin(), members.end(), previous);
    // A previous that is not a member puts the member at the end.
    if (previous == nullptr)
        members.insert(members.begin(), member);
    else if (at == members.end())
        members.push_back(member);
    else
        members.insert(at + 1, member);
}

// Returns the element that stood before the removed one, which addElement takes as previous to put
// it back. Null is ambiguous: the member was first, or it was not in the list at all.
KxSelectableElement* KxLGRowList::removeElement(KxSelectableElement* member) {
    auto it = std::find(members.begin(), members.end(), member);
    if (it == members.end()) return nullptr;
    // Has to be read before the erase, which invalidates the iterator.
    KxSelectableElement* previous = it == members.begin() ? nullptr : *(it - 1);
    if (KxLGRow* row = rowOf(member)) row->setParent(nullptr);
    members.erase(it);
    return previous;
}

// Null means either that the member is first or that it is not in this list.
KxSelectableElement* KxLGRowList::getElementPrevious(KxSelectableElement* member) const {
    auto it = std::find(members.begin(), members.end(), member);
    if (it == members.end() || it == members.begin()) return nullptr;
    return *(it - 1);
}

// Returns the old predecessor, so a second call with that value undoes the move. Moving A behind C
// in A, B, C gives B, C, A and returns null, and null moves A to the front again. The row's parent
// stays as it is, because the member does not leave this list.
KxSelectableElement* KxLGRowList::moveElement(KxSelectableElement* member,
                                              KxSelectableElement* previous) {
    auto it = std::find(members.begin(), members.end(), member);
    if (it == members.end()) return nullptr;
    KxSelectableElement* old = it == members.begin() ? nullptr : *(it - 1);
    // Covers a member already in place and one asked to follow itself. The latter would not be
    // found after the erase and would land at the end.
    if (old == previous || previous == member) return old;
    members.erase(it);
    // Looked up only after the erase, since erasing shifts the later members and invalidates
    // iterators to them.
    auto at = std::find(members.begin(), members.end(), previous);
    if (previous == nullptr)
        members.insert(members.begin(), member);
    else if (at == members.end())
        members.push_back(member);
    else
        members.insert(at + 1, member);
    return old;
}

// expandedFlag is not consulted, so rows inside collapsed lists get their connections too.
// addMoments walks the tree in the same way.
void KxLGRowList::buildConnections() {
    for (KxSelectableElement* member : members) {
        if (KxLGRow* row = rowOf(member)) row->buildConnections();
        if (KxLGRowList* nested = kxlg::rowListOf(member)) nested->buildConnections();
    }
}

void KxLGRowList::addMoments() {
    for (KxSelectableElement* member : members) {
        if (KxLGRow* row = rowOf(member)) row->addMoments();
        if (KxLGRowList* nested = kxlg::rowListOf(member)) nested->addMoments();
    }
}

void KxLGRowList::findEffectsUniquelyAttachedToSequence(uint32_t elementId,
                                                        std::vector<KxEffect*>& effects) {
    for (KxSelectableElement* member : members) {
        if (KxLGRow* row = rowOf(member))
            row->findEffectsUniquelyAttachedToSequence(elementId, effects);
        if (KxLGRowList* nested = kxlg::rowListOf(member))
            nested->findEffectsUniquelyAttachedToSequence(elementId, effects);
    }
}

// Returns the height used by the members, without the group's own row, so that an outer list can
// add it to its running y. Two plain rows of height 20 take 20 + 7 each and give 54. An empty or
// hidden list gives 0.
long KxLGRowList::layout(Point origin, bool visible) {
    if (members.empty()) return 0;
    // Each nesting level moves its rows 18 pixels further right.
    Point point{origin.x + 18, origin.y};
    const bool shown = expandedFlag && visible;
    for (KxSelectableElement* member : members) {
        KxLGRow* row = rowOf(member);
        KxLGRowList* nested = kxlg::rowListOf(member);
        // Hidden members are still visited, so that rows at every depth learn they are invisible.
        // The point does not advance here, which makes the returned height 0.
        if (!shown) {
            if (row != nullptr) row->layout(point, false);
            if (nested != nullptr) nested->layout(point, false);
            continue;
        }
        const long h = (row != nullptr ? row->layout(point, true) : 0) + 7;
        // The nested rows start below the member's own row, so its height is added before the
        // recursion. A collapsed nested list is laid out as hidden from the current point and adds
        // nothing.
        if (nested != nullptr && nested->isExpanded()) {
            point.y += static_cast<int>(h);
            point.y += static_cast<int>(nested->layout(point, true));
        } else {
            if (nested != nullptr) nested->layout(point, false);
            point.y += static_cast<int>(h);
        }
    }
    return point.y - origin.y;
}

// Unlike layout, this counts the group's own row as well: a row of 20 with two plain members of 20
// gives 20 + 27 + 27 = 74. When collapsed, just the own row remains.
long KxLGRowList::getHeight() const {
    KxLGRow* own = rowOf(getGroup());
    long height = own != nullptr ? own->getSize().height : 0;
    if (!expandedFlag) return height;
    for (KxSelectableElement* member : members) {
        height += 7;
        // A nested list's height already contains the row of its member, so adding that row here
        // as well would count it twice.
        if (KxLGRowList* nested = kxlg::rowListOf(member))
            height += nested->getHeight();
        else if (KxLGRow* row = rowOf(member))
            height += row->getSize().height;
    }
    return height;
}

void KxLGRowList::draw(plat::ui::Canvas& dc) {
    if (!expandedFlag) return;
    // The members of the top group are drawn without connecting lines.
    if (kxlg::isOfKind(getGroup(), "TopGroupAsset")) {
        for (KxSelectableElement* member : members) {
            if (KxLGRowList* nested = kxlg::rowListOf(member)) nested->draw(dc);
            if (KxLGRow* row = rowOf(member)) row->draw(dc);
        }
        return;
    }
    const plat::ui::Pen pen{plat::ui::Pen::Solid, kxlg::colour(192, 192, 192), 0};
    const long left = kxlg::leftEdge(getMetaMgr());
    KxLGRow* own = rowOf(getGroup());
    const int gx = own != nullptr ? own->getLocation().x : 0;
    const int gy = own != nullptr ? own->getLocation().y : 0;
    const int gh = own != nullptr ? own->getSize().height : 0;
    const int x = gx + 8;
    // Lines meet a row at half its height, but at most 8 pixels down: a row of height 10 is met at
    // 5, one of height 40 at 8.
    int yPrev = gy + std::min(gh >> 1, 8);
    for (KxSelectableElement* member : members) {
        KxLGRow* row = rowOf(member);
        // Members that are not assets get no branch, and no lines are drawn once the trunk would
        // reach the left edge.
        if (row != nullptr && dynamic_cast<KxAsset*>(member) != nullptr && x < left) {
            const int y = row->getLocation().y + std::min(row->getSize().height / 2, 8);
            dc.line({x, yPrev}, {x, y}, pen);
            dc.line({x, y}, {static_cast<int>(std::min<long>(row->getLocation().x + 8, left)), y},
                    pen);
            // The next trunk piece starts at this branch, so it also runs past the rows of an
            // expanded nested list in between.
            yPrev = y;
        }
        // The nested list is drawn before the member's row, so the row paints over it where they
        // overlap.
        if (KxLGRowList* nested = kxlg::rowListOf(member)) nested->draw(dc);
        if (row != nullptr) row->draw(dc);
    }
}

void KxLGRowList::drawWires(plat::ui::Canvas& dc) {
    for (KxSelectableElement* member : members) {
        if (KxLGRow* row = rowOf(member)) row->drawWires(dc);
        if (KxLGRowList* nested = kxlg::rowListOf(member)) nested->drawWires(dc);
    }
}

// Rows in collapsed lists are called as well, with shown false; once false, it stays false for
// everything below.
void KxLGRowList::drawTaps(plat::ui::Canvas& dc, bool visible) {
    const bool shown = visible && expandedFlag;
    for (KxSelectableElement* member : members) {
        if (KxLGRow* row = rowOf(member)) row->drawTaps(dc, shown);
        if (KxLGRowList* nested = kxlg::rowListOf(member)) nested->drawTaps(dc, shown);
    }
}

// Fills the band from left to right behind asset rows. Members of other kinds are skipped together
// with whatever list they carry.
void KxLGRowList::drawColumn(plat::ui::Canvas& dc, long left, long right, plat::ui::Colour colour,
                             bool visible) {
    if (!expandedFlag || !visible) return;
    for (KxSelectableElement* member : members) {
        if (dynamic_cast<KxAsset*>(member) == nullptr) continue;
        if (KxLGRow* row = rowOf(member)) {
            const Point at = row->getLocation();
            dc.fillRect({static_cast<int>(left), at.y, static_cast<int>(right),
                         at.y + row->getSize().height},
                        colour);
        }
        // True can be passed because hidden lists have already returned above; the nested list
        // still tests its own flag.
        if (KxLGRowList* nested = kxlg::rowListOf(member))
            nested->drawColumn(dc, left, right, colour, true);
    }
}

// Searches depth first in member order, so the first hit wins and a row is asked before its nested
// list.
KxSelectableElement* KxLGRowList::getElementAtPoint(Point point) const {
    if (!expandedFlag) return nullptr;
    for (KxSelectableElement* member : members) {
        if (KxLGRow* row = rowOf(member))
            if (KxSelectableElement* hit = row->getElementAtPoint(point)) return hit;
        if (KxLGRowList* nested = kxlg::rowListOf(member))
            if (KxSelectableElement* hit = nested->getElementAtPoint(point)) return hit;
    }
    return nullptr;
}

// Finds where a dropped element would go: owner is the group and previous the member to insert
// behind, null for the front. With A at y 0 to 20 and B at 27 to 47, y 22 gives A and y 30 gives
// B. On false, owner and previous are still set, naming this group and its last unselected member.
bool KxLGRowList::getRowListAtPoint(Point point, KxSelectableElement*& owner,
                                    KxSelectableElement*& previous) const {
    previous = nullptr;
    bool found = false;
    if (expandedFlag) {
        for (KxSelectableElement* member : members) {
            // A selected member is passed over with its nested list, so neither can become the
            // target.
            if (kxlg::isSelected(getMetaMgr(), member)) continue;
            KxLGRow* row = rowOf(member);
            const int ry = row != nullptr ? row->getLocation().y : 0;
            const int rh = row != nullptr ? row->getSize().height : 0;
            if (point.y < ry) {
                found = true;
                break;
            }
            if (point.y < ry + rh) {
                found = true;
                previous = member;
                break;
            }
            if (KxLGRowList* nested = kxlg::rowListOf(member))
                if (nested->getRowListAtPoint(point, owner, previous)) return true;
            // Also overwrites what a failed nested search left in previous, just as owner is set
            // again after the loop.
            previous = member;
        }
    }
    owner = getGroup();
    return found;
}

// Tests a member before the contents of its nested list, so an outer match comes ahead of the ones
// inside it.
KxSelectableElement* KxLGRowList::findFirstElementOfType(KxElementType type) const {
    for (KxSelectableElement* member : members) {
        if (member->isOfType(type)) return member;
        if (KxLGRowList* nested = kxlg::rowListOf(member))
            if (KxSelectableElement* hit = nested->findFirstElementOfType(type)) return hit;
    }
    return nullptr;
}

// The counter starts at the zero-based index and is shared by the whole recursion, so matches in
// nested lists count too. With 1, a matching member lowers it to 0 and the next match is returned.
// If there are too few matches, it keeps the remainder.
KxSelectableElement* KxLGRowList::findNthElementOfType(uint32_t* counter,
                                                       KxElementType type) const {
    for (KxSelectableElement* member : members) {
        if (member->isOfType(type)) {
            if (*counter == 0) return member;
            --*counter;
        }
        if (KxLGRowList* nested = kxlg::rowListOf(member))
            if (KxSelectableElement* hit = nested->findNthElementOfType(counter, type)) return hit;
    }
    return nullptr;
}

// Moves the effects of this group to the group of the list that holds its row. Does nothing when
// the group has no row or that row lies in no list.
void KxLGRowList::reparentEffects() {
    KxBasicGroupAsset* group = getGroup();
    KxLGRow* own = rowOf(group);
    if (own == nullptr || members.empty() || own->getParent() == nullptr) return;
    KxBasicGroupAsset* target = own->getParent()->getGroup();
    if (target == nullptr) return;
    // Commands are collected first and run afterwards, because running one may change members
    // while it is being walked. They run from the last effect to the first.
    std::vector<KxLGReparentElementCmd*> cmds;
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (dynamic_cast<KxEffect*>(*it) == nullptr) continue;
        auto* cmd = new KxLGReparentElementCmd(QbString("Reparent Effect"));
        cmd->setup(*(*it)->getId(), *target->getId(), group->getId());
        cmds.push_back(cmd);
    }
    KxMetaMgr* meta = getMetaMgr();
    for (KxLGReparentElementCmd* cmd : cmds) kxlg::executeCmd(meta, cmd);
}

// Places the elements named in savedIds in their saved order. Ids that the map cannot resolve to
// an element are passed over.
void KxLGRowList::reconstruct(const KxElementIdMap& saved) {
    for (size_t i = 0; i < savedIds.size(); ++i) {
        if (!saved.isMember(savedIds[i])) continue;
        auto* member = dynamic_cast<KxSelectableElement*>(saved.get(savedIds[i]));
        if (member == nullptr) continue;
        KxSelectableElement* previous = nullptr;
        // Looks back for the nearest earlier id that still resolves. With ids 5, 6, 7 and 6 gone,
        // 7 goes behind 5; with none found, previous stays null and the member goes to the front.
        for (size_t k = i; k-- > 0;) {
            if (!saved.isMember(savedIds[k])) continue;
            previous = dynamic_cast<KxSelectableElement*>(saved.get(savedIds[k]));
            if (previous != nullptr) break;
        }
        KxLGRow* row = rowOf(member);
        if (row != nullptr && row->getParent() == this) {
            moveElement(member, previous);
        } else {
            // The old list has to let go first: removeElement clears the row's parent, which
            // addElement then sets to this list. The other way round the row would end without a
            // parent.
            if (row != nullptr && row->getParent() != nullptr)
                row->getParent()->removeElement(member);
            addElement(member, previous);
        }
    }
    // The saved order is used up, so another call leaves this list's own order alone.
    savedIds.clear();
    for (KxSelectableElement* member : members)
        if (KxLGRowList* nested = kxlg::rowListOf(member)) nested->reconstruct(saved);
}

void KxLGRowList::addAssetCB(QbCallbackObj*, void* clientData, void* callData) {
    auto* list = static_cast<KxLGRowList*>(clientData);
    auto* child = static_cast<KxAsset*>(callData);
    if (child == nullptr) return;
    // The row has to be there before addElement, which sets the parent on it. A child that already
    // carries a row keeps it.
    if (child->getGenericData("Row") == nullptr) new KxLGAssetRow(child);
    list->addElement(child, atEnd);
    // 3D text is a group on the inside but never gets a list of its own.
    if (child->isOfType(KxBasicGroupAsset::getClassTypeId()) &&
        !kxlg::isOfKind(child, "LetterAsset") && child->getGenericData("RowList") == nullptr)
        new KxLGRowList(static_cast<KxBasicGroupAsset*>(child));
    kxlg::markView(list->getMetaMgr());
}

// Takes the child out of the list without deleting its row, which addAssetCB uses again if the
// child comes back with it.
void KxLGRowList::removeAssetCB(QbCallbackObj*, void* clientData, void* callData) {
    auto* list = static_cast<KxLGRowList*>(clientData);
    list->removeElement(static_cast<KxAsset*>(callData));
    kxlg::markView(list->getMetaMgr());
}
