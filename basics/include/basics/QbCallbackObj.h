#pragma once
// Named callbacks: a QbCallbackObj calls every subscriber of a QbCallbackID
// with data about a change. Subscribers are plain functions or member
// operations of another QbCallbackObj; either end detaches from the other
// when it is destroyed, also in the middle of a dispatch.
#include <basics/QbLinkedListOf.h>
#include <basics/QbToken.h>

class QbCallbackID : public QbToken {
public:
    // Interned in the callback-id namespace.
    explicit QbCallbackID(const QbString& name);
    static QbTokenNamespace* getNamespace();
};

class QbCallbackObj {
public:
    using Function = void (*)(QbCallbackObj* sender, void* clientData, void* callData);
    using Method = void (QbCallbackObj::*)(QbCallbackObj* sender, void* clientData, void* callData);

    static const QbCallbackID updateCallback;

    QbCallbackObj() = default;
    // Starts empty and clones the other object's subscriptions.
    QbCallbackObj(const QbCallbackObj& other);
    QbCallbackObj& operator=(const QbCallbackObj& other);
    virtual ~QbCallbackObj();

    void addCallback(const QbCallbackID& id, Function f, void* clientData);
    void addCallback(const QbCallbackID& id, QbCallbackObj* receiver, Method m, void* clientData);
    void removeCallback(const QbCallbackID& id, Function f, void* clientData);
    void removeCallback(const QbCallbackID& id, QbCallbackObj* receiver, Method m,
                        void* clientData);
    void removeAllCallbacks();
    void removeAllCallbacks(QbCallbackObj* receiver);
    int hasCallbacks(const QbCallbackID& id) const;

    void cloneCallbacks(QbCallbackObj* target) const;
    void cloneCallback(const QbCallbackID& id, QbCallbackObj* target) const;
    void cloneCallback(const QbCallbackID& from, const QbCallbackID& to,
                       QbCallbackObj* target) const;

protected:
    void callCallbacks(const QbCallbackID& id, void* callData);

private:
    struct Entry;
    struct Table;

    void addEntry(Entry* e);
    // Deletes the entry in slot i; the receiver's record of this sender goes too.
    void removeSlot(uint32_t i, bool forgetInReceiver);
    void freeTable();
    void detachAsReceiver();
    void forgetSender(QbCallbackObj* sender, uint32_t records);
    void copyEntries(const QbCallbackID* only, const QbCallbackID* as, QbCallbackObj* target) const;

    Table* table = nullptr;
    QbLinkedListOf<QbCallbackObj*>* senders = nullptr;
};
