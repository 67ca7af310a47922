#pragma once
// Base of the managers that live under a document's meta manager; each is
// found by its name. A manager registers with its meta manager when made and
// leaves it when destroyed.
#include <basics/QbArrayListOf.h>
#include <basics/QbCallbackObj.h>

class QbMetaMgr;

class QbMgr : public QbCallbackObj {
public:
    explicit QbMgr(QbMetaMgr* metaMgr = nullptr);
    ~QbMgr() override;
    virtual const char* getName() const = 0;
    QbMetaMgr* getMetaMgr() const { return metaMgr; }

private:
    friend class QbMetaMgr;
    // Used by the meta manager: forgets it, then deletes this manager.
    void destroy();

    QbMetaMgr* metaMgr;
};

class QbMgrArray : public QbArrayListOf<QbMgr*> {
public:
    // Removes the first occurrence of the manager, if any.
    void removeMgr(QbMgr* mgr);
};
