#pragma once
// Names one tap of an effect (its index and direction) and packs it into the
// 32-bit tap id that rows, sequences and hit tests pass around. Used by every
// part of the wiring view.

#include <basics/QbString.h>
#include <framework/KxEffect.h>

#include <cstdint>

class KxMetaMgr;
class KxWire;

class KxLGTapSpecifier {
public:
    enum InputOutput { Input = 0, Output = 1, Neither = 2 };
    // Direction of each tap type 0 to 8.
    static const InputOutput mygInputOutput[9];
    static constexpr uint32_t noId = 0xFFFFFFFFu;

    KxLGTapSpecifier() = default;
    KxLGTapSpecifier(KxEffect* effect, KxEffect::TapType type);
    KxLGTapSpecifier(KxEffect* effect, InputOutput direction, long index);
    KxLGTapSpecifier(KxEffect* effect, InputOutput direction, const QbString& tapName);
    // The wire's source output tap.
    explicit KxLGTapSpecifier(const KxWire* wire);
    // Unpacks a tap id; the effect is looked up through the document's
    // effect manager (null when unknown).
    KxLGTapSpecifier(uint32_t tapId, KxMetaMgr* metaMgr);

    KxEffect* getEffect() const { return effect; }
    long getTapIndex() const { return index; }
    InputOutput getTapInputOutput() const { return direction; }
    bool isValid() const { return index != -1; }
    bool isReal() const { return index >= 0; }
    // noId for a negative index, an index above 127 or an element number
    // above 24 bits.
    uint32_t getId() const;
    KxEffect::TapType getTapType() const;
    QbString getTapName() const;
    bool hasWires() const;
    bool hasWiresToNonLogic() const;
    bool operator==(const KxLGTapSpecifier& other) const;

    static uint32_t makeId(uint32_t elementNumber, long index, InputOutput direction);

private:
    KxEffect* effect = nullptr;
    long index = -1;
    InputOutput direction = Neither;
};
