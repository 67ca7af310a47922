#pragma once
// The base of a document's managers: named, registered with the document's
// meta manager, and able to write its part of the project's element
// database and read it back. The base part is empty.

#include <basics/QbMgr.h>
#include <basics/QbString.h>

class KxDocServices;
class KxMetaMgr;

class KxMgr : public QbMgr {
public:
    explicit KxMgr(KxMetaMgr* mgr);

    KxMetaMgr* getMetaMgr() const;
    // True for success; false makes the document's reading fail.
    virtual bool read(QbString& text, int fileVersion);
    virtual void write(QbString& out);
    virtual KxDocServices* getDoc();
};
