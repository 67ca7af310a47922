#pragma once
// Lookups shared by the selection library's commands: the document's
// managers through the command's meta manager, elements by id, a refresh
// of an element's properties and the library's own texts.

#include <basics/QbString.h>
#include <framework/KxElementId.h>

class KxAsset;
class KxAssetMgr;
class KxBasicGroupAsset;
class KxCmd;
class KxEffect;
class KxElement;
class KxEffectMgr;
class KxMetaMgr;
class KxSelectableElement;
class KxSelectionMgr;
class KxSubSelectionMgr;

namespace kxsel {

extern const char* const moduleName;  // "selection"

KxAssetMgr* assetMgr(KxMetaMgr* meta);
KxEffectMgr* effectMgr(KxMetaMgr* meta);
KxSelectionMgr* selectionMgr(KxMetaMgr* meta);
KxSubSelectionMgr* subSelectionMgr(KxMetaMgr* meta);
// Refreshes the sheet and inspector showing the element; nothing without a
// properties manager.
void refreshProperties(KxMetaMgr* meta, KxSelectableElement* element);
KxAsset* findAsset(KxMetaMgr* meta, const KxElementId& id);
KxEffect* findEffect(KxMetaMgr* meta, const KxElementId& id);
// The asset as a group, or null.
KxBasicGroupAsset* asGroup(KxAsset* asset);
// The element's id, or the invalid id for null.
KxElementId idOf(const KxElement* element);
// Copies the id given; null leaves the target alone.
void copyId(KxElementId& target, const KxElementId* source);
// The menu text `menuId` and the tool tip after it, in the library's module.
void setNames(KxCmd* cmd, unsigned int menuId);
// A copy of the invalid id.
KxElementId invalidId();
// The menu text of `id` in the library's module; empty when missing.
QbString loadText(unsigned int id);

}  // namespace kxsel
