#pragma once
// Sends a shape's material: the whole lazy material once per shape, then
// one diffuse colour per part, face or vertex when there are several
// (turning colour material on meanwhile when the shape is lit).

#include <scenecore/SoBundle.h>

class SoGLLazyElement;

class SoMaterialBundle : public SoBundle {
public:
    explicit SoMaterialBundle(SoAction* action);
    // Puts back what sending by index changed.
    ~SoMaterialBundle();

    // Prepares for several colours sent by index.
    void setUpMultiple();
    void sendFirst() { reallySend(0, FALSE, FALSE); }
    void send(int index, SbBool isBetweenBeginEnd) { reallySend(index, isBetweenBeginEnd, FALSE); }
    // As send, but never turns colour material on.
    void forceSend(int index) { reallySend(index, FALSE, TRUE); }
    // Base-colour lighting: only colours matter, no normals.
    SbBool isColorOnly() const { return colorOnly; }

private:
    void reallySend(int index, SbBool isBetweenBeginEnd, SbBool isForced);
    // The first send: reads the elements and sends the lazy material.
    void accessElements(SbBool isBetweenBeginEnd, SbBool isForced);

    SbBool firstTime = TRUE;
    int lastIndex = -1;
    SbBool colorOnly;
    SbBool fastColor = FALSE;
    int numMaterials = 1;
    SoGLLazyElement* lazyElt = nullptr;
    SbBool sentByIndex = FALSE;
};
