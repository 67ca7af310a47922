#include <framework/KxMetaMgr.h>
#include <framework/KxMgr.h>

KxMgr::KxMgr(KxMetaMgr* mgr) : QbMgr(mgr) {}

KxMetaMgr* KxMgr::getMetaMgr() const { return dynamic_cast<KxMetaMgr*>(QbMgr::getMetaMgr()); }

bool KxMgr::read(QbString&, int) { return true; }

void KxMgr::write(QbString&) {}

KxDocServices* KxMgr::getDoc() {
    KxMetaMgr* mgr = getMetaMgr();
    return mgr != nullptr ? mgr->getDoc() : nullptr;
}
