#pragma once
// Node classes enable, per action class, the elements their nodes set or
// read; this spells one action's list in one line.

#include <scenecore/SoType.h>

template <class Action, class... Elements>
void enableElements() {
    (Action::enableElement(Elements::getClassTypeId(), Elements::getClassStackIndex()), ...);
}
