#pragma once
// Lookups shared by the text commands: the text asset by id through the
// command's document, a refresh of its properties, and the library's texts.

#include <LetterAsset/KxTypeFormat.h>
#include <framework/KxElementId.h>

class KxAsset;
class KxAssetMgr;
class KxCmd;
class KxCmdMgr;
class KxLetterAsset;
class KxMetaMgr;
class KxSelectableElement;

namespace kxtype {

extern const char* const moduleName;  // "LetterAsset"

// Format attributes that always apply to every character of a text.
constexpr unsigned long commonAttributes =
    KxTypeFormat::OutlinePrecisionValid | KxTypeFormat::VrmlTextFlagValid;

KxAssetMgr* assetMgr(KxMetaMgr* meta);
KxCmdMgr* cmdMgr(KxMetaMgr* meta);
// The text asset with that id, or null when the id names none.
KxLetterAsset* findLetter(KxMetaMgr* meta, const KxElementId& id);
void refreshProperties(KxMetaMgr* meta, KxSelectableElement* element);
// Depth adjustment of the document's assets; nothing without a document.
void setAdjustDepths(KxMetaMgr* meta, bool on);
void setNames(KxCmd* cmd, unsigned int localNameId, unsigned int toolTipId);
// A copy of the invalid id.
KxElementId invalidId();
KxElementId idOf(const KxAsset& asset);

}  // namespace kxtype
