#pragma once
// A document with the real managers and the wiring view's editing commands
// installed, for the rewiring rules and the gestures: effects with named
// taps, wires made through the effect manager, and a headless host.

#include <cmdtestsupport/KxCmdTestDoc.h>
#include <linkgraph/KxLGTopLevel.h>

#include "KxLGFixture.h"

#include <string>
#include <vector>

class KxLGEditTest : public KxCmdTestDoc {
protected:
    void SetUp() override;
    void TearDown() override;

    // An effect with its row; in the document, on `holder` when given.
    FxEffect* fx(const std::string& kind, const std::vector<std::string>& inputs,
                 const std::vector<std::string>& outputs, KxAsset* holder = nullptr);
    // Puts a new effect into the document with its row (and its sequence
    // when it owns one).
    FxEffect* adopt(FxEffect* e, KxAsset* holder = nullptr);
    // Start and stop inputs and the four timed outputs.
    FxEffect* timedFx(float duration = 1, KxAsset* holder = nullptr);
    // An initiator with one "loadTime" output, and its sequence.
    FxEffect* initiatorFx();
    KxWire* link(KxEffect* from, const char* output, KxEffect* to, const char* input);
    bool linked(KxEffect* from, const char* output, KxEffect* to, const char* input) const;
    uint32_t tap(KxEffect* effect, const char* name, bool output) const;
    size_t undoneCommands() const { return cmds.getNumExecuted(); }
    // A string of the view's resource module.
    static std::string linkGraphString(unsigned int id);
    // The label of the newest undo step.
    std::string undoLabel() const;

    FxHost host;
    std::unique_ptr<KxLGTopLevel> view;
};
