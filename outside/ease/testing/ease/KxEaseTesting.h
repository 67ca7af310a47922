#pragma once
// Test access to the shared "Ease" definition: dropping it lets a test
// build effects as if the prototype file were missing; the next ease made
// where the file can be read loads it again.

#include <ease/KxEaseSubEffect.h>
#include <scenecore/ZvProtoDef.h>

struct KxEaseTesting {
    static void dropProtoDef() {
        if (KxEaseSubEffect::mygProtoDef != nullptr) KxEaseSubEffect::mygProtoDef->unref();
        KxEaseSubEffect::mygProtoDef = nullptr;
    }
};
