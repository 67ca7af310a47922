#pragma once
// Base of the COM objects of our own servers: the reference count, the
// non-delegating QueryInterface that each class extends with its interfaces,
// and the count of live objects that lets a server tell whether it can unload.

#include <com/Unknown.h>

#include <atomic>

namespace com {

class Server;

class Object {
public:
    Object() = default;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Answers IID_IUnknown with identity(); classes add their interfaces and
    // pass everything else on to their base.
    virtual HRESULT NonDelegatingQueryInterface(const Guid& iid, void** out);
    uint32_t NonDelegatingAddRef();
    // Deletes the object when the count reaches 0.
    uint32_t NonDelegatingRelease();

    // Counts the object among `server`'s live objects until it is deleted;
    // the class factory calls it for every object it makes.
    void attachServer(Server* server);

protected:
    // The object's IUnknown, the same pointer for every request.
    virtual IUnknown* identity() = 0;

private:
    std::atomic<uint32_t> refs_{0};
    Server* server_ = nullptr;
};

}  // namespace com

// Implements IUnknown on a class derived from com::Object and from one or more
// interfaces, all three forwarding to the object's non-delegating forms.
#define COM_DECLARE_UNKNOWN                                                  \
    com::HRESULT QueryInterface(const com::Guid& iid, void** out) override { \
        return NonDelegatingQueryInterface(iid, out);                        \
    }                                                                        \
    uint32_t AddRef() override { return NonDelegatingAddRef(); }             \
    uint32_t Release() override { return NonDelegatingRelease(); }
