#pragma once
// What the framework and other managers call on the document's effect
// manager to find effects and wires by id number. The effect manager
// implements this.

#include <cstdint>

class KxEffect;
class KxWire;

class KxEffectMgrServices {
public:
    virtual ~KxEffectMgrServices() = default;
    virtual KxEffect* findEffect(uint32_t idNumber) const = 0;
    virtual KxWire* findWire(uint32_t idNumber) const = 0;
};
