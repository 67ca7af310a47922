#pragma once
// What the delete commands share: running a child command, deselecting,
// finding the document's on-load initiator and the effects only one
// sequence reaches.

#include <basics/QbCmd.h>
#include <basics/QbString.h>

#include <vector>

class KxCmd;
class KxEffect;
class KxElement;
class KxElementId;
class KxLGRowList;
class KxMetaMgr;
class KxSelectableElement;

namespace kxdel {

// A delete that stops part-way undoes what its children did, last first,
// and drops them: the document is left as it was. Answers `result`.
QbCmd::Result rollBack(QbCmd* cmd, QbCmd::Result result);
// Runs `cmd` as a child of the command being executed; null fails.
QbCmd::Result runChild(KxMetaMgr* meta, KxCmd* cmd);
// Deselects the element through a child command when it is selected.
QbCmd::Result deselect(KxMetaMgr* meta, KxSelectableElement* element);
// A child that deletes the effect.
QbCmd::Result deleteEffect(KxMetaMgr* meta, KxEffect* effect, const char* name);
// Children that delete each effect only the element's sequence reaches.
QbCmd::Result deleteReachedOnlyBy(KxMetaMgr* meta, const KxEffect* effect);
// The document keeps one on-load initiator and finds it by its type.
bool isOnLoadInitiator(const KxEffect* effect);
// The wiring-view list the element's "Row" is in, or null.
KxLGRowList* rowListOf(const KxElement* element);
// The element of a list by the id saved for it; null for the invalid id.
KxSelectableElement* findRowElement(KxMetaMgr* meta, const KxElementId& id);
// The effects only `effect`'s sequence reaches; none without a wiring view.
std::vector<KxEffect*> reachedOnlyBy(KxMetaMgr* meta, const KxEffect* effect);

}  // namespace kxdel
