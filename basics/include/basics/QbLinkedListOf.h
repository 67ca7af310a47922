/*
 * Gives the untyped pointer list a typed face. Calls that take or return elements convert them
 * with QbVoidCast and leave the linking to the core, which holds the only copy of the list's
 * state. The owning variant adds deletion on top of the same storage. Iterators wrap an untyped
 * iterator over that core, and the finder filters such an iterator with a predicate. Iterators and
 * finders point into the list, so it must outlive them.
 */
#pragma once
// Typed linked lists over QbLinkedListOfVoid. QbLinkedListOf forgets its
// elements when they are removed; QbOwningLinkedListOf deletes them.
#include <basics/QbLinkedListOfVoid.h>

#include <type_traits>

template <class T>
class QbIteratorOnLinkedListOf;

template <class T>
class QbLinkedListOf : public QbCollectionOf<T> {
    using Cast = QbVoidCast<T>;

public:
    QbLinkedListOf() = default;
    // Copies duplicate the element values, so pointer elements end up shared by both lists.
    // Declaring the copies suppresses the implicit moves, so moving a list copies it too.
    QbLinkedListOf(const QbLinkedListOf&) = default;
    QbLinkedListOf& operator=(const QbLinkedListOf&) = default;

    void append(T element) { core.append(Cast::toVoid(element)); }
    void append(const QbLinkedListOf& other) { core.append(other.core); }
    void adoptingAppend(QbLinkedListOf& other) { core.adoptingAppend(other.core); }
    void insert(uint32_t index, T element) { core.insert(index, Cast::toVoid(element)); }
    void insert(uint32_t index, const QbLinkedListOf& other) { core.insert(index, other.core); }
    void adoptingInsert(uint32_t index, QbLinkedListOf& other) {
        core.adoptingInsert(index, other.core);
    }
    T get(uint32_t index) const { return Cast::fromVoid(core.get(index)); }
    T& operator[](uint32_t index) { return Cast::ref(core[index]); }
    T operator[](uint32_t index) const { return get(index); }
    void set(uint32_t index, T element) { core.set(index, Cast::toVoid(element)); }
    T replace(uint32_t index, T element) {
        return Cast::fromVoid(core.replace(index, Cast::toVoid(element)));
    }
    bool find(T element, uint32_t& index) const { return core.find(Cast::toVoid(element), index); }
    T remove(uint32_t index) { return Cast::fromVoid(core.remove(index)); }
    // Takes count elements out and forgets them.
    void remove(uint32_t index, uint32_t count) { core.remove(index, count); }
    void removeAll() override { core.removeAll(); }
    // Deletes every element, from the head on, and empties the list.
    void removeAndDestroyAll() {
        while (core.getSize()) delete remove(0);
    }
    void swap(uint32_t a, uint32_t b) { core.swap(a, b); }

    uint32_t getSize() const override { return core.getSize(); }
    // The iterator is allocated with new, and the caller must delete it.
    QbIteratorOn<T>* createIterator() const override {
        return new QbIteratorOnLinkedListOf<T>(*this);
    }
    const QbLinkedListOfVoid& getCore() const { return core; }

protected:
    QbLinkedListOfVoid core;
};

// T must be a pointer type. Elements taken out with remove or replace are not deleted here and
// become the caller's to free.
template <class T>
class QbOwningLinkedListOf : public QbLinkedListOf<T> {
public:
    QbOwningLinkedListOf() = default;
    QbOwningLinkedListOf(const QbOwningLinkedListOf&) = delete;
    // Assignment copies the elements.
    QbOwningLinkedListOf& operator=(const QbOwningLinkedListOf& other) {
        // Without this test, self-assignment would delete the elements it is about to copy.
        if (this != &other) {
            removeAll();
            // Each element is dereferenced to copy it, so other must hold no null pointers.
            for (uint32_t i = 0; i < other.getSize(); ++i)
                this->append(new std::remove_pointer_t<T>(*other.get(i)));
        }
        return *this;
    }
    // The base destructor cannot reach this override, so the elements have to be deleted here.
    ~QbOwningLinkedListOf() override { removeAll(); }

    // remove (index) hands the element to the caller; destroy deletes it.
    void destroy(uint32_t index) { delete QbLinkedListOf<T>::remove(index); }
    void removeAll() override { this->removeAndDestroyAll(); }
};

template <class T>
class QbIteratorOnLinkedListOf : public QbIteratorOn<T> {
public:
    explicit QbIteratorOnLinkedListOf(const QbLinkedListOf<T>& source)
        : list(&source), inner(source.getCore()) {}

    void reset() override { inner.reset(); }
    void resetToEnd() { inner.resetToEnd(); }
    bool isDone() const override { return inner.isDone(); }
    bool next() override { return inner.next(); }
    bool previous() { return inner.previous(); }
    // Valid only while isDone is false, as the inner iterator reads through its current link.
    T& get() const override { return QbVoidCast<T>::ref(inner.get()); }
    uint32_t getIndex() const { return inner.getIndex(); }
    const QbCollectionOf<T>* getCollection() const override { return list; }

private:
    // Kept beside inner, which knows just the untyped core, so that getCollection can return the
    // typed list.
    const QbLinkedListOf<T>* list;
    QbIteratorOnLinkedListOfVoid inner;
};

// Typed search over a linked list: walks the elements for which the
// predicate holds.
template <class T, class Predicate>
class QbFinderInLinkedListOf {
public:
    QbFinderInLinkedListOf(const QbLinkedListOf<T>& list, Predicate pred)
        : it(list), predicate(pred) {
        // Moves to the first match, so get is valid right after construction unless isDone.
        skip();
    }
    bool isDone() const { return it.isDone(); }
    T get() const { return it.get(); }
    uint32_t getIndex() const { return it.getIndex(); }
    bool next() {
        // Steps off the current match first, or skip would stay on it. With 3, 8, 5, 10 and a test
        // for even numbers, construction stops at index 1, next moves to 3, and another next
        // returns false.
        it.next();
        skip();
        return !it.isDone();
    }

private:
    void skip() {
        while (!it.isDone() && !predicate(it.get())) it.next();
    }
    QbIteratorOnLinkedListOf<T> it;
    Predicate predicate;
};
