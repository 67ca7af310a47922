/*
 * Puts a typed face on an untyped pointer array: elements pass through QbVoidCast on their way
 * into the core and again on their way out, while the core does the storage work. The owning list
 * changes only what removal and destruction do, deleting elements before the core drops them.
 * Iterators wrap the core's own iterator and convert at the last step, so they share its positions
 * and its end state.
 */
#pragma once
// Typed array lists over QbArrayListOfVoid. QbArrayListOf forgets its
// elements when they are removed; QbOwningArrayListOf deletes them.
#include <basics/QbArrayListOfVoid.h>

template <class T>
class QbIteratorOnArrayListOf;

template <class T>
class QbArrayListOf : public QbCollectionOf<T> {
    using Cast = QbVoidCast<T>;

public:
    QbArrayListOf() = default;
    QbArrayListOf(const QbArrayListOf&) = default;
    QbArrayListOf& operator=(const QbArrayListOf&) = default;

    void append(T element) { core.append(Cast::toVoid(element)); }
    void append(const QbArrayListOf& other) { core.append(other.core); }
    void insert(uint32_t index, T element) { core.insert(index, Cast::toVoid(element)); }
    void insert(uint32_t index, const QbArrayListOf& other) { core.insert(index, other.core); }
    T get(uint32_t index) const { return Cast::fromVoid(core.get(index)); }
    // The reference is to the core's slot itself, so assigning through it replaces the element.
    // Like set, this does not delete the old element, even in an owning list.
    T& operator[](uint32_t index) { return Cast::ref(core[index]); }
    T operator[](uint32_t index) const { return get(index); }
    void set(uint32_t index, T element) { core.set(index, Cast::toVoid(element)); }
    // Virtual so that an owning list still deletes its elements when it is handled as a plain
    // QbArrayListOf.
    virtual void remove(uint32_t index, uint32_t count = 1) { core.remove(index, count); }
    void removeAll() override { core.removeAll(); }
    void swap(uint32_t a, uint32_t b) { core.swap(a, b); }
    void swap(uint32_t a, uint32_t na, uint32_t b, uint32_t nb) { core.swap(a, na, b, nb); }
    void reverse(uint32_t start, uint32_t count) { core.reverse(start, count); }
    // Position of the first element equal to element, or getSize() when absent.
    uint32_t indexOf(T element) const {
        // Elements are compared in their void* form, so two equal objects at different addresses
        // do not match. In a list of three, an absent element gives 3, which is not a valid index.
        uint32_t i = 0;
        while (i < core.getSize() && core.get(i) != Cast::toVoid(element)) ++i;
        return i;
    }

    uint32_t getSize() const override { return core.getSize(); }
    QbIteratorOn<T>* createIterator() const override {
        // The caller owns the new iterator, which must not outlive this list.
        return new QbIteratorOnArrayListOf<T>(*this);
    }
    const QbArrayListOfVoid& getCore() const { return core; }

protected:
    QbArrayListOfVoid core;
};

template <class T>
class QbOwningArrayListOf : public QbArrayListOf<T> {
public:
    QbOwningArrayListOf() = default;
    // A copy would hold the same pointers, and both lists would delete them.
    QbOwningArrayListOf(const QbOwningArrayListOf&) = delete;
    QbOwningArrayListOf& operator=(const QbOwningArrayListOf&) = delete;
    ~QbOwningArrayListOf() override { removeAll(); }

    void remove(uint32_t index, uint32_t count = 1) override {
        // Nothing shifts until the core's remove, so index + i stays right throughout: remove(2,
        // 3) deletes elements 2, 3 and 4, then closes the gap. The whole range must lie within the
        // list.
        for (uint32_t i = 0; i < count; ++i) delete this->get(index + i);
        this->core.remove(index, count);
    }
    void removeAll() override {
        for (uint32_t i = 0; i < this->getSize(); ++i) delete this->get(i);
        this->core.removeAll();
    }
};

template <class T>
class QbIteratorOnArrayListOf : public QbIteratorOn<T> {
public:
    explicit QbIteratorOnArrayListOf(const QbArrayListOf<T>& source)
        : list(&source), inner(source.getCore()) {}

    void reset() override { inner.reset(); }
    void resetToEnd() { inner.resetToEnd(); }
    bool isDone() const override { return inner.isDone(); }
    bool next() override { return inner.next(); }
    bool previous() { return inner.previous(); }
    T& get() const override { return QbVoidCast<T>::ref(inner.get()); }
    uint32_t getIndex() const { return inner.getIndex(); }
    const QbCollectionOf<T>* getCollection() const override { return list; }

private:
    const QbArrayListOf<T>* list;
    QbIteratorOnArrayListOfVoid inner;
};

template <class T>
using QbIteratorOnOwningArrayListOf = QbIteratorOnArrayListOf<T>;
