/*
 * A hash table from keys to untyped pointers, with a chain of entries in each bucket. The number
 * of buckets is fixed at construction, so more entries only make longer chains. The table owns its
 * entries but not the values, which it never frees. Visits run bucket by bucket, not in order of
 * insertion.
 */
#include <scenecore/SbDict.h>
#include <scenecore/SbPList.h>

SbDict::SbDict(int entries) : tableSize_(entries > 0 ? entries : 251) {
    // The parentheses zero the array, so every chain starts out empty.
    buckets_ = new Entry*[tableSize_]();
}

SbDict::~SbDict() {
    clear();
    delete[] buckets_;
}

// Returns true for a new key and false when an existing key had its value replaced. The walk holds
// the address of the link, so a new entry goes on the end of the chain without a special case for
// an empty bucket.
bool SbDict::enter(Key key, void* value) {
    Entry** link = &bucketOf(key);
    for (; *link != nullptr; link = &(*link)->next) {
        if ((*link)->key == key) {
            (*link)->value = value;
            return false;
        }
    }
    *link = new Entry{key, value, nullptr};
    return true;
}

bool SbDict::find(Key key, void*& value) const {
    for (Entry* e = bucketOf(key); e != nullptr; e = e->next) {
        if (e->key == key) {
            value = e->value;
            return true;
        }
    }
    // A missing key yields null, which may also be a stored value; only the return value tells
    // them apart.
    value = nullptr;
    return false;
}

bool SbDict::remove(Key key) {
    // Holding the link rather than the entry lets the first entry be unhooked like the others.
    for (Entry** link = &bucketOf(key); *link != nullptr; link = &(*link)->next) {
        if ((*link)->key == key) {
            Entry* gone = *link;
            *link = gone->next;
            delete gone;
            return true;
        }
    }
    return false;
}

void SbDict::clear() {
    for (int i = 0; i < tableSize_; ++i) {
        Entry* e = buckets_[i];
        while (e != nullptr) {
            Entry* next = e->next;
            delete e;
            e = next;
        }
        buckets_[i] = nullptr;
    }
}

void SbDict::applyToAll(void (*rtn)(Key key, void* value)) const {
    for (int i = 0; i < tableSize_; ++i) {
        for (Entry* e = buckets_[i]; e != nullptr;) {
            Entry* next = e->next;  // the routine may remove the entry it is given
            rtn(e->key, e->value);
            e = next;
        }
    }
}

void SbDict::applyToAll(void (*rtn)(Key key, void* value, void* data), void* data) const {
    for (int i = 0; i < tableSize_; ++i) {
        for (Entry* e = buckets_[i]; e != nullptr;) {
            // Saved before the call for the same reason as above; the routine must not remove this
            // following entry, since the walk goes there next.
            Entry* next = e->next;
            rtn(e->key, e->value, data);
            e = next;
        }
    }
}

// The lists run in parallel: the key at an index belongs to the value at that index. Earlier
// contents are dropped.
void SbDict::makePList(SbPList& keys, SbPList& values) const {
    keys.truncate(0);
    values.truncate(0);
    for (int i = 0; i < tableSize_; ++i) {
        for (Entry* e = buckets_[i]; e != nullptr; e = e->next) {
            keys.append(reinterpret_cast<void*>(e->key));
            values.append(e->value);
        }
    }
}
