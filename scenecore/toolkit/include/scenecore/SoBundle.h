#pragma once
// Base of the bundles through which shapes reach the material, normal and
// texture-coordinate state during one render or primitive-generation call.
// Bundles are made on the stack and must go out of scope before the shape
// pops the state itself.

#include <scenecore/SbBasic.h>

class SoAction;
class SoState;

class SoBundle {
protected:
    explicit SoBundle(SoAction* action);
    ~SoBundle() = default;
    SoBundle(const SoBundle&) = delete;
    SoBundle& operator=(const SoBundle&) = delete;

    SoState* state;
};
