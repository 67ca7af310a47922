/*
 * Stores navigation settings and picks one viewer type from the list of names in `type`. The
 * choice is made on the first call to getViewerType and cached until notify clears it. Validation
 * uses the same cached result to tell an empty list from one without a known name.
 */
#include <scenecore/SbPList.h>
#include <scenecore/SbString.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvNavigationInfo.h>

SO_NODE_SOURCE(ZvNavigationInfo, ZvBindingNode);

void ZvNavigationInfo::initClass() {
    SO_NODE_INIT_CLASS(ZvNavigationInfo, ZvBindingNode, "NavigationInfo");
}

ZvNavigationInfo::ZvNavigationInfo() {
    SO_NODE_CONSTRUCTOR(ZvNavigationInfo);
    SO_NODE_ADD_FIELD(avatarSize, (1.0f));
    SO_NODE_ADD_FIELD(headlight, (TRUE));
    SO_NODE_ADD_FIELD(speed, (1.0f));
    SO_NODE_ADD_FIELD(type, ("WALK"));
    SO_NODE_ADD_FIELD(visibilityLimit, (0.0f));
    // A new node writes no `type`: the two-entry list is its default.
    const SbBool notifying = type.enableNotify(FALSE);
    type.set1Value(1, "ANY");
    type.enableNotify(notifying);
    // Must follow set1Value, since setting a value marks the field as no longer default.
    type.setDefault(TRUE);
    viewerType_ = NOT_SET_UP;
}

ZvNavigationInfo::~ZvNavigationInfo() = default;

ZvNode::FieldAccess ZvNavigationInfo::getFieldAccess(const SoField* field) const {
    if (field == &avatarSize || field == &headlight || field == &speed || field == &type ||
        field == &visibilityLimit)
        return EXPOSED_FIELD;
    return ZvBindingNode::getFieldAccess(field);
}

void ZvNavigationInfo::setUp() {
    static const struct {
        const char* name;
        int32_t viewer;
    } kViewers[] = {
        {"WALK", WALK}, {"EXAMINE", EXAMINE}, {"FLY", FLY}, {"NONE", NONE}, {"ANY", ANY}};
    // The author's order decides, not the table's: {"FOO", "FLY", "WALK"} skips the unknown name
    // and gives FLY.
    for (int i = 0; i < type.getNum(); ++i) {
        for (const auto& v : kViewers) {
            if (type[i] == v.name) {
                viewerType_ = v.viewer;
                return;
            }
        }
    }
    // Reached only without a match, so the two failures stay distinct: no names at all, or none
    // recognised.
    viewerType_ = type.getNum() == 0 ? NO_TYPE : UNKNOWN_TYPE;
}

int ZvNavigationInfo::getViewerType() {
    if (viewerType_ == NOT_SET_UP) setUp();
    return viewerType_;
}

void ZvNavigationInfo::notify(SoNotList* list) {
    // A change to an unrelated field clears the choice too, which costs just one more lookup.
    viewerType_ = NOT_SET_UP;
    ZvBindingNode::notify(list);
}

SbBool ZvNavigationInfo::isValid(SoNodeList& badNodes, SbStringList& messages) {
    const int viewer = getViewerType();
    // This state implies at least one entry, so reading type[0] below is within range. Only the
    // first name is reported, and the base check is not run after a failure.
    if (viewer == UNKNOWN_TYPE) {
        badNodes.append(this);
        auto* message = new SbString("invalid viewer type: ");
        *message += type[0];
        messages.append(message);
        return FALSE;
    }
    if (viewer == NO_TYPE) {
        badNodes.append(this);
        messages.append(new SbString("no viewer type specified"));
        return FALSE;
    }
    return ZvBindingNode::isValid(badNodes, messages);
}
