#pragma once
// Holds the managers of one document in order of addition, finds them by
// name, and destroys them (first added first) when it is destroyed.
#include <basics/QbMgr.h>

class QbMetaMgr : public QbCallbackObj {
public:
    explicit QbMetaMgr(void* clientData = nullptr);
    ~QbMetaMgr() override;

    virtual void* getClientData() { return clientData; }
    virtual const void* getClientData() const { return clientData; }
    // The first manager added whose name equals name exactly; null when none.
    virtual QbMgr* getMgr(const char* name);
    virtual const QbMgr* getMgr(const char* name) const;
    virtual void addMgr(QbMgr* mgr);
    virtual void removeMgr(QbMgr* mgr);

    uint32_t getNumMgrs() const { return mgrs.getSize(); }

private:
    void* clientData;
    QbMgrArray mgrs;
};
