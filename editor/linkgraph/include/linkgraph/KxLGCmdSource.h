#pragma once
// Makes the commands of the editing libraries that the wiring view's edits
// end in (wires, durations, group membership). Those libraries build on
// this one, so they reach the view through this interface: the view's
// command library installs it when it is loaded. Without it the view makes
// no such commands.

#include <cstdint>

class KxCmd;
class KxElementId;
class KxMetaMgr;
class QbString;

class KxLGCmdSource {
public:
    struct WireEnds {
        uint32_t fromNumber = 0, toNumber = 0;
        unsigned long fromIndex = 0, toIndex = 0;
    };

    virtual ~KxLGCmdSource() = default;
    virtual KxCmd* addWire(const QbString& name, KxMetaMgr* meta, const KxElementId* from,
                           unsigned long fromIndex, const KxElementId* to,
                           unsigned long toIndex) const = 0;
    virtual KxCmd* deleteWire(const QbString& name, KxMetaMgr* meta,
                              const KxElementId* wire) const = 0;
    virtual KxCmd* setEffectDuration(const QbString& name, const KxElementId* effect,
                                     float seconds) const = 0;
    virtual KxCmd* changeGroup(const QbString& name, const KxElementId* element,
                               const KxElementId* group, const KxElementId* after) const = 0;
    // The ends of an add-wire command; false for any other command.
    virtual bool addedWire(const KxCmd& cmd, WireEnds& ends) const = 0;
    // The wire a delete-wire command removes; null for any other command.
    virtual const KxElementId* deletedWire(const KxCmd& cmd) const = 0;

    // The installed source, or null.
    static const KxLGCmdSource* get();
    // Null uninstalls; uninstalling another source than the installed one
    // does nothing.
    static void install(const KxLGCmdSource* source);
    static void uninstall(const KxLGCmdSource* source);
};
