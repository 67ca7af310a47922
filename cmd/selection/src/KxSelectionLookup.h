#pragma once
// Lookups shared by the selection library's commands: the document's
// managers through the command's meta manager, a copy of the invalid id,
// a refresh of an element's properties and the library's own texts.

#include <basics/QbString.h>
#include <framework/KxElementId.h>

class KxAssetMgr;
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
// A copy of the invalid id.
KxElementId invalidId();
// The menu text of `id` in the library's module; empty when missing.
QbString loadText(unsigned int id);

}  // namespace kxsel
