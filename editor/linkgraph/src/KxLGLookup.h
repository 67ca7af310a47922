#pragma once
// Lookups shared by the wiring view's sources: the document's managers,
// an element's widgets by container name, the element kinds that are told
// apart by registered type name, and the resource module's name.

#include <basics/QbString.h>
#include <framework/KxElementType.h>

#include <cstdint>

class KxAsset;
class KxCmd;
class KxEffect;
class KxElement;
class KxLGAssetRow;
class KxLGEffectRow;
class KxLGRowList;
class KxLGSequence;
class KxLGTopLevel;
class KxMetaMgr;
class KxSelectableElement;
class KxSelectionMgr;

namespace kxlg {

extern const char* const moduleName;  // "LinkGraph"

// The registered type of a class named without its prefix; the bad type
// (which no element is of) while no library registered it.
KxElementType typeNamed(const char* name);
bool isOfKind(const KxElement* element, const char* name);

KxEffect* findEffect(KxMetaMgr* meta, uint32_t number);
KxAsset* findAsset(KxMetaMgr* meta, uint32_t number);
KxSelectionMgr* selectionMgr(KxMetaMgr* meta);
// False when the element is not selected; `position` 0 is the primary one.
bool isSelected(KxMetaMgr* meta, KxSelectableElement* element, unsigned long& position);
bool isSelected(KxMetaMgr* meta, KxSelectableElement* element);
// Runs a command through the document's command manager with the null
// completion task; deletes it when there is no manager.
int executeCmd(KxMetaMgr* meta, KxCmd* cmd);
// The wiring view's root of the document, or null.
KxLGTopLevel* topLevel(KxMetaMgr* meta);
// Marks the wiring view's size dirty; nothing without a view.
void markView(KxMetaMgr* meta);
long leftEdge(KxMetaMgr* meta);

KxLGAssetRow* assetRowOf(const KxElement* element);
KxLGEffectRow* effectRowOf(const KxElement* element);
KxLGRowList* rowListOf(const KxElement* element);
KxLGSequence* sequenceOf(const KxElement* element);

QbString loadString(unsigned int id);

}  // namespace kxlg

class KxElementId;
namespace kxlg {
// An effect, else an asset, of the id's number; null for an invalid id.
KxSelectableElement* findSelectable(KxMetaMgr* meta, const KxElementId& id);
}  // namespace kxlg
