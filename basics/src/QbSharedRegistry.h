#pragma once
// The process-wide dictionaries behind the registry handles (commands,
// tasks, self-tests): made by the first handle, emptied and freed with the
// last, owning their values.
#include <basics/QbDictionaryOf.h>

namespace qb_registry {

template <class Hasher, class K, class V>
void acquire(QbDictionaryOf<K, V*>*& dict, uint32_t& refs) {
    if (!dict) dict = new QbDictionaryOf<K, V*>(Hasher());
    ++refs;
}

template <class K, class V>
void release(QbDictionaryOf<K, V*>*& dict, uint32_t& refs) {
    if (--refs > 0) return;
    dict->removeAndDestroyAll();
    delete dict;
    dict = nullptr;
}

// Removes and deletes the value under key, if any.
template <class K, class V>
void erase(QbDictionaryOf<K, V*>& dict, const K& key) {
    if (!dict.isMember(key)) return;
    V* old = dict.get(key);
    dict.remove(key);
    delete old;
}

// Stores value under key, deleting a different value stored there before.
template <class K, class V>
void replace(QbDictionaryOf<K, V*>& dict, const K& key, V* value) {
    if (dict.isMember(key) && dict.get(key) == value) return;
    erase(dict, key);
    dict.insert(key, value);
}

}  // namespace qb_registry
