#pragma once
// The identity of an element while the program runs and in saved records:
// a number from a process-wide counter and the element's type. Managers and
// commands hold ids too, so the numbers of one run rise with gaps.

#include <framework/KxElementType.h>

#include <cstdint>

class KxElementId {
public:
    // A new number from the counter and the root element type.
    KxElementId();
    KxElementId(const KxElementId& other) = default;
    KxElementId& operator=(const KxElementId& other) = default;

    uint32_t getIdNum() const { return number; }
    const KxElementType& getType() const { return type; }
    void setType(KxElementType newType) { type = newType; }
    void makeInvalid() { number = invalidNumber; }
    // Numbers only: the type takes no part.
    bool operator==(const KxElementId& other) const { return number == other.number; }
    bool isValid() const;

    static constexpr uint32_t invalidNumber = 0xFFFFFFFFu;
    static constexpr uint32_t maxNumber = 0xFFFFFFu;
    static const KxElementId mygInvalidID;
    // The next number to hand out. Never 0: a record numbered 0 does not
    // read back, so the counter starts at 1 and wraps from maxNumber to 1.
    static uint32_t mygNextElementId;

protected:
    explicit KxElementId(uint32_t num) : number(num) {}

private:
    uint32_t number;
    KxElementType type;
};
