/*
 * Describes one tap of an effect as effect, direction and index, and converts that to and from a
 * single 32-bit id. The constructors accept a tap type, an index, a name, a wire or an id; makeId
 * does the packing that the id constructor reverses. A negative index stands for no tap and leads
 * to noId and an empty name. The remaining queries read the effect's policy or scan its wires on
 * the spot, so nothing is cached here.
 */
#include <framework/KxEffectPolicy.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGTapId.h>

#include "KxLGLookup.h"

#include <cstdio>

// Indexed by the numeric value of TapType, so the order must follow that enum; the constructor
// turns values outside 0 to 8 into Neither without a lookup.
const KxLGTapSpecifier::InputOutput KxLGTapSpecifier::mygInputOutput[9] = {
    Input, Input, Output, Output, Output, Output, Output, Output, Neither};

KxLGTapSpecifier::KxLGTapSpecifier(KxEffect* e, KxEffect::TapType type)
    : effect(e),
      index(e != nullptr ? e->getTapIndex(type) : -1),
      direction(type >= 0 && type <= 8 ? mygInputOutput[type] : Neither) {}

KxLGTapSpecifier::KxLGTapSpecifier(KxEffect* e, InputOutput dir, long i)
    : effect(e), index(i), direction(dir) {}

KxLGTapSpecifier::KxLGTapSpecifier(KxEffect* e, InputOutput dir, const QbString& tapName)
    : effect(e), direction(dir) {
    if (e == nullptr)
        index = -1;
    else
        index = dir == Output ? e->findOutputIndex(tapName) : e->findInputIndex(tapName);
}

// Names the end the wire leaves from, never the one it arrives at. The wire must not be null.
KxLGTapSpecifier::KxLGTapSpecifier(const KxWire* wire)
    : effect(wire->getFromEffect()),
      index(static_cast<long>(wire->getFromIndex())),
      direction(Output) {}

// Unpacks what makeId packs: 0x83000010 has the top bit set for Output, index 3 in the next seven
// bits and element 16 in the low 24.
KxLGTapSpecifier::KxLGTapSpecifier(uint32_t tapId, KxMetaMgr* metaMgr)
    : effect(kxlg::findEffect(metaMgr, tapId & 0xFFFFFFu)),
      index(static_cast<long>((tapId >> 24) & 0x7Fu)),
      direction((tapId & 0x80000000u) != 0 ? Output : Input) {}

uint32_t KxLGTapSpecifier::makeId(uint32_t number, long i, InputOutput dir) {
    if (i < 0) return noId;
    // The id has 24 bits for the element and 7 for the index; a wider value
    // would alias another tap, so it gets no id at all.
    if (number > 0xFFFFFFu || i > 127) {
        std::fprintf(stderr, "KxLGTapSpecifier::getId: element %u tap %ld does not fit a tap id\n",
                     number, i);
        return noId;
    }
    // Neither leaves the top bit clear just as Input does, so it would come back from the id as
    // Input.
    return number | static_cast<uint32_t>(i) << 24 | (dir == Output ? 0x80000000u : 0u);
}

uint32_t KxLGTapSpecifier::getId() const {
    if (index < 0 || effect == nullptr) return noId;
    return makeId(effect->getId()->getIdNum(), index, direction);
}

KxEffect::TapType KxLGTapSpecifier::getTapType() const {
    if (effect == nullptr) return KxEffect::TAP_NONE;
    // Here and in getTapName, Neither is handled on the output side.
    return direction == Input ? effect->getInputTapTypeFromIndex(index)
                              : effect->getOutputTapTypeFromIndex(index);
}

QbString KxLGTapSpecifier::getTapName() const {
    KxEffectPolicy* policy = effect != nullptr ? effect->getPolicy() : nullptr;
    if (policy == nullptr || index < 0) return QbString();
    const auto i = static_cast<uint32_t>(index);
    KxEffectPolicy::ConnectionDesc* desc =
        direction == Input ? policy->getInput(i) : policy->getOutput(i);
    return desc != nullptr ? desc->name : QbString();
}

bool KxLGTapSpecifier::hasWires() const {
    if (effect == nullptr) return false;
    if (direction == Input) {
        for (uint32_t i = 0; i < effect->getNumInputWires(); ++i)
            if (static_cast<long>(effect->getInputWire(i)->getToIndex()) == index) return true;
        return false;
    }
    if (index < 0) return false;
    for (uint32_t i = 0; i < effect->getNumOutputWires(); ++i)
        if (static_cast<long>(effect->getOutputWire(i)->getFromIndex()) == index) return true;
    return false;
}

// Scans the output wires without looking at direction, so it is meant for output taps.
bool KxLGTapSpecifier::hasWiresToNonLogic() const {
    if (effect == nullptr || index < 0) return false;
    for (uint32_t i = 0; i < effect->getNumOutputWires(); ++i) {
        KxWire* wire = effect->getOutputWire(i);
        if (static_cast<long>(wire->getFromIndex()) == index && wire->getToEffect() != nullptr &&
            wire->getToEffect()->isLogicElement() == 0)
            return true;
    }
    return false;
}

// Compares element numbers, not pointers. Two specifiers without an effect are equal when index
// and direction agree.
bool KxLGTapSpecifier::operator==(const KxLGTapSpecifier& other) const {
    const uint32_t a = effect != nullptr ? effect->getId()->getIdNum() : KxElementId::invalidNumber;
    const uint32_t b =
        other.effect != nullptr ? other.effect->getId()->getIdNum() : KxElementId::invalidNumber;
    return a == b && index == other.index && direction == other.direction;
}
