#pragma once
// An editor that prints every selection notification to standard output,
// for following what the selector tells the editors.

#include <scenecore/JwEditor.h>

class JwDebugEditor : public JwEditor {
public:
    JwDebugEditor() = default;
    ~JwDebugEditor() override;

    void getName(SbString& name) override;
    void activate(int flag) override;
    void beginSelectionChanges() override;
    void endSelectionChanges() override;
    void addSelection(JwSelection* selection, int isMaster) override;
    void removeSelection(JwSelection* selection, int isMaster) override;
    int hasUnappliedChanges() const override;
    void cleanUp() override;
};
