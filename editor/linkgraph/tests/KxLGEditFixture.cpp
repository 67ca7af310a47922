/*
 * Builds and tears down a document in which wiring edits can be run, undone and inspected. SetUp()
 * prepares the resources and commands before the view, and adopt() is the one path by which
 * effects enter, giving each its row and, where needed, its sequence. link() creates wires through
 * the effect manager, while linked() and undoLabel() read the outcome back from the effects and
 * the command history.
 */
#include <framework/KxWire.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <linkgraph/KxLGTapId.h>
#include <linkgraphcmds/KxLGLibraryCommands.h>
#include <managers/KxCmd.h>
#include <managers/KxResourceMgr.h>

#include "KxLGEditFixture.h"

void KxLGEditTest::SetUp() {
    KxCmdTestDoc::SetUp();
    KxResourceMgr::reset();
    KxResourceMgr::startup();
    // A fatal failure here skips the test body but not TearDown(), which copes because resetting
    // an empty view does nothing.
    ASSERT_TRUE(KxResourceMgr::Register(QbString("LinkGraph")));
    KxLGUseLibraryCommands();
    view = std::make_unique<KxLGTopLevel>(&meta, &host);
    new KxLGRowList(top);
}

// The command history is emptied first, while effects and view still exist; the view goes before
// the base class takes down the document it was built on.
void KxLGEditTest::TearDown() {
    cmds.clear();
    effects.deleteAllEffects();
    view.reset();
    KxCmdTestDoc::TearDown();
    KxResourceMgr::reset();
}

FxEffect* KxLGEditTest::fx(const std::string& kind, const std::vector<std::string>& inputs,
                           const std::vector<std::string>& outputs, KxAsset* holder) {
    return adopt(new FxEffect(&meta, kind, inputs, outputs, 1), holder);
}

// Reads the initiator and logic flags once, so they must be set beforehand; an effect flagged
// later gets no sequence. A null holder is passed on to the view as it is.
FxEffect* KxLGEditTest::adopt(FxEffect* e, KxAsset* holder) {
    effects.addEffect(e, 1);
    new KxLGEffectRow(e);
    if (e->isInitiator() != 0 || e->isLogicElement() != 0) {
        new KxLGSequence(e);
        view->addSequenceEffect(e);
    }
    view->setEffectAsset(e, holder);
    return e;
}

FxEffect* KxLGEditTest::timedFx(float duration, KxAsset* holder) {
    FxEffect* e = fx("FxTimedEffect", {"start", "stop"},
                     {"startTime", "stopTime", "beginCycleTime", "endCycleTime"}, holder);
    e->duration = duration;
    return e;
}

FxEffect* KxLGEditTest::initiatorFx() {
    auto* e = new FxEffect(&meta, "OnLoadInitiator", {}, {"loadTime"}, 0);
    // Has to precede adopt(), which would otherwise create no sequence.
    e->setIsInitiator(1);
    return adopt(e);
}

KxWire* KxLGEditTest::link(KxEffect* from, const char* output, KxEffect* to, const char* input) {
    const long out = from->findOutputIndex(QbString(output));
    const long in = to->findInputIndex(QbString(input));
    // Names the tap in the failure message when the effect has no such output.
    EXPECT_GE(out, 0) << output;
    EXPECT_GE(in, 0) << input;
    return effects.createWire(from->getId(), static_cast<unsigned long>(out), to->getId(),
                              static_cast<unsigned long>(in), nullptr);
}

bool KxLGEditTest::linked(KxEffect* from, const char* output, KxEffect* to,
                          const char* input) const {
    const long out = from->findOutputIndex(QbString(output));
    const long in = to->findInputIndex(QbString(input));
    for (uint32_t i = 0; i < from->getNumOutputWires(); ++i) {
        const KxWire* w = from->getOutputWire(i);
        // The target and both tap indexes must match, so a wire between the same effects through
        // other taps does not count.
        if (w->getToEffect() == to && static_cast<long>(w->getFromIndex()) == out &&
            static_cast<long>(w->getToIndex()) == in)
            return true;
    }
    return false;
}

uint32_t KxLGEditTest::tap(KxEffect* effect, const char* name, bool output) const {
    return KxLGTapSpecifier(effect, output ? KxLGTapSpecifier::Output : KxLGTapSpecifier::Input,
                            QbString(name))
        .getId();
}

std::string KxLGEditTest::undoLabel() const {
    // A chain's later links are marked chained; its head carries the label.
    uint32_t i = 0;
    while (i + 1 < cmds.getNumExecuted() && cmds.getExecuted(i)->isChained()) ++i;
    const auto* cmd =
        cmds.getNumExecuted() > 0 ? dynamic_cast<const KxCmd*>(cmds.getExecuted(i)) : nullptr;
    // An empty history, or a command that is not a KxCmd, gives an empty string.
    return cmd != nullptr ? std::string(QbCharString(cmd->getUndoRedoName())) : std::string();
}

std::string KxLGEditTest::linkGraphString(unsigned int id) {
    QbString text;
    KxResourceMgr::loadString(QbString("LinkGraph"), id, text);
    return std::string(QbCharString(text));
}
