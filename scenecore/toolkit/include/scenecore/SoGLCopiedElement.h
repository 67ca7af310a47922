#pragma once
// What the single-value OpenGL elements share: a pushed element starts from
// the value below and sends nothing until a different value is set; a pop
// sends the restored value only when it differs. While a render cache is
// being built, relying on the inherited value makes the cache depend on it.

#include <scenecore/SoState.h>
#include <scenecore/SoSubElement.h>

template <class Base, class Value>
class SoGLCopiedElement : public Base {
public:
    void push(SoState* state) override {
        Base::push(state);
        this->value = static_cast<const SoGLCopiedElement*>(this->getNextInStack())->value;
        copiedFrom = state;
    }
    void pop(SoState* state, const SoElement* prevTopElement) override {
        if (state->isCacheOpen()) this->captureThis(state);
        copiedFrom = nullptr;
        if (static_cast<const SoGLCopiedElement*>(prevTopElement)->value != this->value) send();
    }
    void setElt(Value newValue) override {
        if (newValue == this->value) {
            if (copiedFrom != nullptr && copiedFrom->isCacheOpen()) this->captureBelow(copiedFrom);
            return;
        }
        this->value = newValue;
        send();
        copiedFrom = nullptr;
    }

protected:
    // Gives OpenGL the element's value.
    virtual void send() = 0;

    // Set by push until something is sent: the state the value was copied in.
    SoState* copiedFrom = nullptr;
};
