#pragma once
// Typed keyed containers over QbHashTableOfVoid. A dictionary stores a heap
// copy of each key and replaces the value of a key already present;
// QbOwningDictionaryOf also deletes its values; QbSetOf holds keys only.
#include <basics/QbHashTableOfVoid.h>

#include <type_traits>

template <class K, class V>
class QbIteratorOnDictionaryOf;
template <class K>
class QbIteratorOnSetOf;

template <class K, class V>
class QbDictionaryOf : public QbCollectionOf<V> {
    using Cast = QbVoidCast<V>;

public:
    explicit QbDictionaryOf(const QbHashOn<K>& hasher) : wrapper(hasher.copy()), table(wrapper) {}
    QbDictionaryOf(const QbDictionaryOf& other)
        : wrapper(other.wrapper.getWrapped().copy()), table(wrapper) {
        copyEntries(other);
    }
    QbDictionaryOf& operator=(const QbDictionaryOf& other) {
        if (this != &other) {
            doRemoveAll(false);
            copyEntries(other);
        }
        return *this;
    }
    ~QbDictionaryOf() override { doRemoveAll(false); }

    bool isMember(const K& key) const { return table.isMember(&key); }
    void insert(const K& key, V value) {
        if (table.isMember(&key))
            table[&key] = Cast::toVoid(value);
        else
            table.insert(new K(key), Cast::toVoid(value));
    }
    // The key must be present.
    V get(const K& key) const { return Cast::fromVoid(table.get(&key)); }
    V& operator[](const K& key) { return Cast::ref(table[&key]); }
    const K& getKey(const K& key) const { return *static_cast<const K*>(table.getKey(&key)); }
    // Takes the entry out; the value is left to the caller.
    void remove(const K& key) {
        if (!table.isMember(&key)) return;
        auto* stored = static_cast<K*>(table.getKey(&key));
        table.remove(&key);
        delete stored;
    }
    void removeAll() override { doRemoveAll(false); }
    void removeAndDestroyAll() { doRemoveAll(true); }

    uint32_t getSize() const override { return table.getSize(); }
    QbIteratorOn<V>* createIterator() const override {
        return new QbIteratorOnDictionaryOf<K, V>(*this);
    }
    const QbHashTableOfVoid& getCore() const { return table; }

protected:
    void doRemoveAll(bool destroyValues) {
        QbIteratorOnHashTableOfVoid it(table);
        for (; !it.isDone(); it.next()) {
            delete static_cast<K*>(it.getKey());
            if constexpr (!std::is_void_v<std::remove_pointer_t<V>>)
                if (destroyValues) delete Cast::fromVoid(it.get());
        }
        table.removeAll();
    }

private:
    void copyEntries(const QbDictionaryOf& other) {
        QbIteratorOnHashTableOfVoid it(other.table);
        for (; !it.isDone(); it.next())
            table.insert(new K(*static_cast<const K*>(it.getKey())), it.get());
    }

    QbHashOnVoidWrapper<K> wrapper;
    QbHashTableOfVoid table;
};

template <class K, class V>
class QbOwningDictionaryOf : public QbDictionaryOf<K, V> {
public:
    using QbDictionaryOf<K, V>::QbDictionaryOf;
    QbOwningDictionaryOf(const QbOwningDictionaryOf&) = delete;
    QbOwningDictionaryOf& operator=(const QbOwningDictionaryOf&) = delete;
    ~QbOwningDictionaryOf() override { this->doRemoveAll(true); }
    void removeAll() override { this->doRemoveAll(true); }
};

template <class K, class V>
class QbIteratorOnDictionaryOf : public QbIteratorOn<V> {
public:
    explicit QbIteratorOnDictionaryOf(const QbDictionaryOf<K, V>& source)
        : dict(&source), inner(source.getCore()) {}

    void reset() override { inner.reset(); }
    bool isDone() const override { return inner.isDone(); }
    bool next() override { return inner.next(); }
    V& get() const override { return QbVoidCast<V>::ref(inner.get()); }
    const K& getKey() const { return *static_cast<const K*>(inner.getKey()); }
    const QbCollectionOf<V>* getCollection() const override { return dict; }

private:
    const QbDictionaryOf<K, V>* dict;
    QbIteratorOnHashTableOfVoid inner;
};

template <class K, class V>
using QbIteratorOnOwningDictionaryOf = QbIteratorOnDictionaryOf<K, V>;

template <class K>
class QbSetOf : public QbCollectionOf<K> {
public:
    explicit QbSetOf(const QbHashOn<K>& hasher) : dict(hasher) {}

    bool isMember(const K& key) const { return dict.isMember(key); }
    void insert(const K& key) {
        if (!dict.isMember(key)) dict.insert(key, nullptr);
    }
    void remove(const K& key) { dict.remove(key); }
    void removeAll() override { dict.removeAll(); }
    uint32_t getSize() const override { return dict.getSize(); }
    QbIteratorOn<K>* createIterator() const override { return new QbIteratorOnSetOf<K>(*this); }
    const QbHashTableOfVoid& getCore() const { return dict.getCore(); }

private:
    QbDictionaryOf<K, void*> dict;
};

template <class K>
class QbIteratorOnSetOf : public QbIteratorOn<K> {
public:
    explicit QbIteratorOnSetOf(const QbSetOf<K>& source) : set(&source), inner(source.getCore()) {}

    void reset() override { inner.reset(); }
    bool isDone() const override { return inner.isDone(); }
    bool next() override { return inner.next(); }
    K& get() const override { return *static_cast<K*>(inner.getKey()); }
    const QbCollectionOf<K>* getCollection() const override { return set; }

private:
    const QbSetOf<K>* set;
    QbIteratorOnHashTableOfVoid inner;
};
