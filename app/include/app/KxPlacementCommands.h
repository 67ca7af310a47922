#pragma once
// The document's placement edits of the selection: moving assets onto the
// page plane, resetting the centre (and a light's centre) of the
// manipulated asset, switching the tri-skewer's arms, and Select All while
// a text asset is being edited. Each change is one undo step; several
// commands of one edit are chained.
//
// The light and text assets live in plug-ins, which fill the slots below;
// while a slot is empty its command does nothing and its item is disabled.

#include <scenecore/SbVec3f.h>

#include <functional>

class KxAsset;
class KxMetaMgr;
class KxSelectableElement;
class KxTarnelViewer;

struct KxPlacementSlots {
    // The light offset of a light asset's icon; false when the asset is not
    // a light or has no icon.
    std::function<bool(KxAsset* asset, SbVec3f& offset)> lightOffset;
    // Selects every character of a text asset; false when the element is
    // not one.
    std::function<bool(KxSelectableElement* element)> selectAllCharacters;
};

// The slots the plug-ins fill, shared by every document.
KxPlacementSlots& kxPlacementSlots();

class KxPlacementCommands {
public:
    KxPlacementCommands(KxMetaMgr* meta, KxTarnelViewer* viewer,
                        const KxPlacementSlots& slots = kxPlacementSlots());

    // Moves each selected tangible asset along the line of sight of the page
    // view until its centre lies on z = 0, so it looks the same from the
    // default camera. False when nothing moved.
    bool onPlaceOnPagePlane();
    bool canPlaceOnPagePlane() const;

    bool onResetCenter();
    bool canResetCenter() const;
    bool onResetLightCenter();
    bool canResetLightCenter() const;

    // Commands 16147 to 16152 switch one arm of the tri-skewer; false for
    // another id, when axis picking is off, or for the last active arm.
    bool onToggleAxis(int commandId);
    // The pick part a toggle command switches, and that part's partner;
    // 0 for any other id.
    static int axisPartFor(int commandId);
    static int partnerOf(int part);

    // Select All: every character of a text asset being edited, when there
    // is one (true); false leaves it to the document's Select All.
    bool selectAllCharacters();

private:
    bool resetCenterTo(const SbVec3f& newCenter);

    KxMetaMgr* meta;
    KxTarnelViewer* viewer;
    const KxPlacementSlots& slots;
};
