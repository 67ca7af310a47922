/*
 * Implements reference counting and live-object reporting; counts start at 0, so a maker must take
 * a reference before releasing one.
 */
#include <com/Object.h>
#include <com/Server.h>

namespace com {

Object::~Object() {
    if (server_) server_->objectDestroyed();
}

HRESULT Object::NonDelegatingQueryInterface(const Guid& iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown) return getInterface(identity(), out);
    *out = nullptr;
    return E_NOINTERFACE;
}

uint32_t Object::NonDelegatingAddRef() { return ++refs_; }

uint32_t Object::NonDelegatingRelease() {
    // Kept in a local because refs_ is gone after the delete.
    uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
}

void Object::attachServer(Server* server) {
    // A second attach is ignored, so each objectCreated is matched by one objectDestroyed.
    if (server_ || !server) return;
    server_ = server;
    server_->objectCreated();
}

}  // namespace com
