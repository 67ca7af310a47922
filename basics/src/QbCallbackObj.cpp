/*
 * Lets objects call functions, or methods of other objects, under a callback id. A sender owns a
 * table of entries, and a receiver keeps a list with one record of the sender for each entry that
 * names it, so whichever is destroyed first can clear the other's side. Removed entries leave a
 * null slot instead of closing the gap, which keeps the index of a running dispatch valid. Freeing
 * a table marks the dispatches that walk it, and they stop without touching it again.
 */
#include <basics/QbCallbackObj.h>

#include <algorithm>
#include <vector>

// Holds either a plain function, with receiver null, or a method to call on receiver.
struct QbCallbackObj::Entry {
    QbCallbackObj* receiver;
    QbCallbackID id;
    Function function;
    Method method;
    void* clientData;
};

// Owns its entries; a null slot is free. The number in dispatching counts the calls of
// callCallbacks now walking the table, which may be nested.
struct QbCallbackObj::Table {
    std::vector<Entry*> slots;
    int dispatching = 0;
};

namespace {
// One record per dispatch in progress. A dispatch checks its own record, not
// the table's address, so a new table allocated where a freed one stood is
// never taken for the old one.
struct DispatchFrame {
    const void* table;
    bool alive;
};
// The frames live on the stacks of the running callCallbacks calls; this list lets freeTable find
// them. It has no lock, so dispatching and freeing tables belong on one thread.
std::vector<DispatchFrame*>& dispatches() {
    static std::vector<DispatchFrame*> frames;
    return frames;
}

QbPtrTo<QbTokenNamespace>& callbackNamespace() {
    // A local static exists as soon as it is asked for, so ids that are themselves static objects
    // can be built while the program loads.
    static QbPtrTo<QbTokenNamespace> space;
    return space;
}
}  // namespace

QbTokenNamespace* QbCallbackID::getNamespace() {
    return QbTokenNamespace::getOrCreate(callbackNamespace());
}

QbCallbackID::QbCallbackID(const QbString& name) : QbToken(name, getNamespace()) {}

const QbCallbackID QbCallbackObj::updateCallback(QbString("updateCallback"));

// Copies the outgoing callbacks only. Senders that call the other object do not start calling this
// one.
QbCallbackObj::QbCallbackObj(const QbCallbackObj& other) { other.cloneCallbacks(this); }

QbCallbackObj& QbCallbackObj::operator=(const QbCallbackObj& other) {
    if (this != &other) {
        // Assignment drops both roles: objects that called this one stop doing so, and its own
        // callbacks are replaced by those of other.
        detachAsReceiver();
        freeTable();
        other.cloneCallbacks(this);
    }
    return *this;
}

QbCallbackObj::~QbCallbackObj() {
    detachAsReceiver();
    freeTable();
}

void QbCallbackObj::detachAsReceiver() {
    if (!senders) return;
    while (senders->getSize()) {
        QbCallbackObj* sender = senders->get(0);
        if (sender->table) {
            // Entries are deleted here directly, since removeSlot would call back into the senders
            // list that this loop is emptying.
            auto& slots = sender->table->slots;
            for (Entry*& e : slots)
                if (e && e->receiver == this) {
                    delete e;
                    e = nullptr;
                }
        }
        // A sender has one record for each entry, so it can be listed several times. All go now,
        // as its entries were cleared in one pass.
        uint32_t i = 0;
        while (senders->find(sender, i)) senders->remove(i);
    }
    delete senders;
    senders = nullptr;
}

void QbCallbackObj::freeTable() {
    if (!table) return;
    // Goes through removeSlot so that receivers drop their records of this sender.
    for (uint32_t i = uint32_t(table->slots.size()); i-- > 0;) removeSlot(i, true);
    for (DispatchFrame* f : dispatches())
        if (f->table == table) {
            // Nested dispatches can share the table, so the loop marks every frame that refers to
            // it.
            f->alive = false;
            f->table = nullptr;
        }
    delete table;
    table = nullptr;
}

void QbCallbackObj::addEntry(Entry* e) {
    if (!table) table = new Table;
    auto& slots = table->slots;
    // Free slots are reused only when no dispatch runs, so entries are not always called in the
    // order they were added. During a dispatch a new entry goes to the end, where the walk still
    // reaches it.
    if (table->dispatching == 0) {
        auto freeSlot = std::find(slots.begin(), slots.end(), nullptr);
        if (freeSlot != slots.end()) {
            *freeSlot = e;
            return;
        }
    }
    slots.push_back(e);
}

void QbCallbackObj::addCallback(const QbCallbackID& id, Function f, void* clientData) {
    addEntry(new Entry{nullptr, id, f, nullptr, clientData});
}

void QbCallbackObj::addCallback(const QbCallbackID& id, QbCallbackObj* receiver, Method m,
                                void* clientData) {
    // The same registration made twice gives two entries and two sender records, and the method is
    // then called twice. The receiver must not be null.
    addEntry(new Entry{receiver, id, nullptr, m, clientData});
    if (!receiver->senders) receiver->senders = new QbLinkedListOf<QbCallbackObj*>;
    receiver->senders->append(this);
}

// Drops at most the given number of records; UINT32_MAX drops them all.
void QbCallbackObj::forgetSender(QbCallbackObj* sender, uint32_t records) {
    if (!senders) return;
    uint32_t i = 0;
    while (records-- > 0 && senders->find(sender, i)) senders->remove(i);
}

// Empties the slot but keeps its place. Pass false when the caller clears the receiver's records
// itself.
void QbCallbackObj::removeSlot(uint32_t i, bool forgetInReceiver) {
    Entry*& e = table->slots[i];
    if (!e) return;
    if (e->receiver && forgetInReceiver) e->receiver->forgetSender(this, 1);
    delete e;
    e = nullptr;
}

void QbCallbackObj::removeCallback(const QbCallbackID& id, Function f, void* clientData) {
    if (!table) return;
    for (uint32_t i = 0; i < table->slots.size(); ++i) {
        Entry* e = table->slots[i];
        // Every entry that matches in all parts is removed, duplicates included.
        if (e && !e->receiver && e->id == id && e->function == f && e->clientData == clientData)
            removeSlot(i, true);
    }
}

void QbCallbackObj::removeCallback(const QbCallbackID& id, QbCallbackObj* receiver, Method m,
                                   void* clientData) {
    if (!table) return;
    for (uint32_t i = 0; i < table->slots.size(); ++i) {
        Entry* e = table->slots[i];
        if (e && e->receiver == receiver && receiver && e->id == id && e->method == m &&
            e->clientData == clientData)
            removeSlot(i, true);
    }
}

// Called from within a callback, this also ends the dispatch in progress.
void QbCallbackObj::removeAllCallbacks() { freeTable(); }

void QbCallbackObj::removeAllCallbacks(QbCallbackObj* receiver) {
    if (!table || !receiver) return;
    for (uint32_t i = 0; i < table->slots.size(); ++i) {
        Entry* e = table->slots[i];
        if (e && e->receiver == receiver) removeSlot(i, false);
    }
    // One call clears the records of all entries removed above, which is why removeSlot was told
    // to leave them.
    receiver->forgetSender(this, UINT32_MAX);
}

int QbCallbackObj::hasCallbacks(const QbCallbackID& id) const {
    if (!table) return 0;
    for (Entry* e : table->slots)
        if (e && e->id == id) return 1;
    return 0;
}

// A null only copies entries of all ids, and a null as keeps their ids. Copying to the object
// itself does nothing, even under another id.
void QbCallbackObj::copyEntries(const QbCallbackID* only, const QbCallbackID* as,
                                QbCallbackObj* target) const {
    if (!table || !target || target == this) return;
    // Copy first: adding to the target must not disturb the walk.
    std::vector<Entry> copies;
    for (Entry* e : table->slots)
        if (e && (!only || e->id == *only)) copies.push_back(*e);
    // Adding through addCallback also records the target as a sender in each receiver.
    for (const Entry& e : copies) {
        const QbCallbackID& id = as ? *as : e.id;
        if (e.receiver)
            target->addCallback(id, e.receiver, e.method, e.clientData);
        else
            target->addCallback(id, e.function, e.clientData);
    }
}

void QbCallbackObj::cloneCallbacks(QbCallbackObj* target) const {
    copyEntries(nullptr, nullptr, target);
}

void QbCallbackObj::cloneCallback(const QbCallbackID& id, QbCallbackObj* target) const {
    copyEntries(&id, nullptr, target);
}

void QbCallbackObj::cloneCallback(const QbCallbackID& from, const QbCallbackID& to,
                                  QbCallbackObj* target) const {
    copyEntries(&from, &to, target);
}

// Calls the entries for id in slot order. A callback may add or remove entries, or even destroy
// this object, so the table is looked up again at each step and the entry is not used after its
// call.
void QbCallbackObj::callCallbacks(const QbCallbackID& id, void* callData) {
    if (!table) return;
    DispatchFrame frame{table, true};
    auto& frames = dispatches();
    frames.push_back(&frame);
    ++table->dispatching;
    for (size_t i = 0;; ++i) {
        if (!frame.alive) break;  // the table was freed by a callback
        auto& slots = table->slots;
        if (i >= slots.size()) break;
        Entry* e = slots[i];
        if (!e || e->id != id) continue;
        if (e->receiver)
            (e->receiver->*(e->method))(this, e->clientData, callData);
        else
            e->function(this, e->clientData, callData);
    }
    // After the table is freed this object may be gone as well, so only the frame on the stack is
    // consulted.
    if (frame.alive) --table->dispatching;
    frames.erase(std::find(frames.begin(), frames.end(), &frame));
}
