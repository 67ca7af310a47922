#pragma once
// PROTO definitions read from the prototype files of the data directory.

#include <basics/QbString.h>

class ZvProtoDef;

// The definition `protoName` of the file `path`, with one reference for the
// caller, or null. A file that cannot be read is logged once per path and
// tried again at the next call.
ZvProtoDef* KxLoadProtoDefFromPath(const QbString& path, const QbString& protoName);
// The same for a file of the application's prototype directory.
ZvProtoDef* KxLoadProtoDef(const QbString& fileName, const QbString& protoName);

// Reads `protoName` of `fileName` into a class's `slot`: the reference held
// before is released and the new definition (maybe null) is kept.
void KxLoadProtoDefInto(ZvProtoDef*& slot, const QbString& fileName, const QbString& protoName);

// Releases a class's definition when its library unloads.
class KxProtoDefRelease {
public:
    explicit KxProtoDefRelease(ZvProtoDef*& held) : slot(held) {}
    ~KxProtoDefRelease();
    KxProtoDefRelease(const KxProtoDefRelease&) = delete;
    KxProtoDefRelease& operator=(const KxProtoDefRelease&) = delete;

private:
    ZvProtoDef*& slot;
};
