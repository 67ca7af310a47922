#pragma once
// Owning pointer: assigning a new object deletes the one held before, and
// destroying the pointer deletes what it holds.

template <class T>
class QbPtrTo {
public:
    QbPtrTo() = default;
    explicit QbPtrTo(T* p) : ptr(p) {}
    QbPtrTo(const QbPtrTo&) = delete;
    QbPtrTo& operator=(const QbPtrTo&) = delete;
    ~QbPtrTo() { delete ptr; }
    QbPtrTo& operator=(T* p) {
        if (p != ptr) {
            T* old = ptr;
            ptr = p;
            delete old;
        }
        return *this;
    }
    T* get() const { return ptr; }
    T* release() {
        T* p = ptr;
        ptr = nullptr;
        return p;
    }
    T* operator->() const { return ptr; }
    T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }

private:
    T* ptr = nullptr;
};
