#pragma once
// A process-wide slot through which a library that comes later provides
// objects of `Service`: filled by that library, empty (make answers null)
// until it is.

#include <functional>
#include <memory>

class KxMetaMgr;

template <class Service>
class KxFactorySlot {
public:
    using Factory = std::function<std::unique_ptr<Service>(KxMetaMgr* meta)>;

    static void set(Factory f) { slot() = std::move(f); }
    static std::unique_ptr<Service> make(KxMetaMgr* meta) {
        return slot() ? slot()(meta) : nullptr;
    }

private:
    static Factory& slot() {
        static Factory factory;
        return factory;
    }
};
