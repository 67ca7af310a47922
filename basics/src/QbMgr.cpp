#include <basics/QbMetaMgr.h>
#include <basics/QbMgr.h>

#include <cstring>

QbMgr::QbMgr(QbMetaMgr* m) : metaMgr(m) {
    if (metaMgr) metaMgr->addMgr(this);
}

QbMgr::~QbMgr() {
    if (metaMgr) metaMgr->removeMgr(this);
}

void QbMgr::destroy() {
    metaMgr = nullptr;
    delete this;
}

void QbMgrArray::removeMgr(QbMgr* mgr) {
    uint32_t i = indexOf(mgr);
    if (i < getSize()) remove(i);
}

QbMetaMgr::QbMetaMgr(void* data) : clientData(data) {}

QbMetaMgr::~QbMetaMgr() {
    while (mgrs.getSize()) {
        QbMgr* first = mgrs.get(0);
        mgrs.remove(0);
        first->destroy();
    }
}

QbMgr* QbMetaMgr::getMgr(const char* name) {
    for (uint32_t i = 0; i < mgrs.getSize(); ++i)
        if (name && std::strcmp(mgrs.get(i)->getName(), name) == 0) return mgrs.get(i);
    return nullptr;
}

const QbMgr* QbMetaMgr::getMgr(const char* name) const {
    return const_cast<QbMetaMgr*>(this)->getMgr(name);
}

void QbMetaMgr::addMgr(QbMgr* mgr) { mgrs.append(mgr); }

void QbMetaMgr::removeMgr(QbMgr* mgr) { mgrs.removeMgr(mgr); }
