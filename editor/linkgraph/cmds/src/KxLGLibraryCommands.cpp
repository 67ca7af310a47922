/*
 * Supplies the wiring view with add-wire, delete-wire, effect-duration and group-change commands
 * through the KxLGCmdSource interface. One stateless source object serves every request, handing
 * back a filled-in command that it neither runs nor keeps. A static installer registers that
 * object at load and withdraws it at unload, and a start-up task installs it once more.
 */
#include <basics/QbString.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxElementId.h>
#include <group/KxGroupCommands.h>
#include <linkgraph/KxLGCmdSource.h>
#include <linkgraphcmds/KxLGLibraryCommands.h>
#include <selection/KxAddWireCmd.h>
#include <selection/KxDeleteWireCmd.h>
#include <selection/KxSetEffectDurationCmd.h>

#include <new>

namespace {
class LibraryCmdSource : public KxLGCmdSource {
public:
    KxCmd* addWire(const QbString& name, KxMetaMgr* meta, const KxElementId* from,
                   unsigned long fromIndex, const KxElementId* to,
                   unsigned long toIndex) const override {
        // The nothrow new turns a failed allocation into a null result, so callers must test for
        // null before using the command.
        auto* cmd = new (std::nothrow) KxAddWireCmd(name, meta);
        if (cmd == nullptr) return nullptr;
        cmd->setEventOut(from, fromIndex);
        cmd->setEventIn(to, toIndex);
        return cmd;
    }
    KxCmd* deleteWire(const QbString& name, KxMetaMgr* meta,
                      const KxElementId* wire) const override {
        auto* cmd = new (std::nothrow) KxDeleteWireCmd(name, meta);
        if (cmd != nullptr) cmd->setWireId(wire);
        return cmd;
    }
    KxCmd* setEffectDuration(const QbString& name, const KxElementId* effect,
                             float seconds) const override {
        auto* cmd = new (std::nothrow) KxSetEffectDurationCmd(name);
        if (cmd == nullptr) return nullptr;
        cmd->setEffectId(effect);
        cmd->setDuration(seconds);
        return cmd;
    }
    KxCmd* changeGroup(const QbString& name, const KxElementId* element, const KxElementId* group,
                       const KxElementId* after) const override {
        auto* cmd = new (std::nothrow) KxChangeGroupCmd(name);
        if (cmd != nullptr) cmd->setup(element, group, after);
        return cmd;
    }
    bool addedWire(const KxCmd& cmd, WireEnds& ends) const override {
        // The cast also accepts classes derived from KxAddWireCmd; on a mismatch `ends` is left
        // untouched.
        const auto* add = dynamic_cast<const KxAddWireCmd*>(&cmd);
        if (add == nullptr) return false;
        ends.fromNumber = add->getFromId().getIdNum();
        ends.toNumber = add->getToId().getIdNum();
        ends.fromIndex = add->getFromIndex();
        ends.toIndex = add->getToIndex();
        return true;
    }
    const KxElementId* deletedWire(const KxCmd& cmd) const override {
        const auto* del = dynamic_cast<const KxDeleteWireCmd*>(&cmd);
        // Points at the id the command's getter refers to, not at a copy, so don't keep it beyond
        // the command's life.
        return del != nullptr ? &del->getWireId() : nullptr;
    }
};

// Must stay above the installer: statics in one file are built in order and destroyed in reverse,
// so the source outlives its registration.
const LibraryCmdSource libraryCmdSource;

struct LibraryCmdInstaller {
    LibraryCmdInstaller() { KxLGCmdSource::install(&libraryCmdSource); }
    // Passing its own address leaves a different source installed later in place.
    ~LibraryCmdInstaller() { KxLGCmdSource::uninstall(&libraryCmdSource); }
    // A copy's destructor would uninstall the source while the original still stands.
    LibraryCmdInstaller(const LibraryCmdInstaller&) = delete;
    LibraryCmdInstaller& operator=(const LibraryCmdInstaller&) = delete;
};
const LibraryCmdInstaller libraryCmdInstaller;
}  // namespace

// Installed again among the start-up tasks, where every plug-in registers,
// so the program's start-up shows this library's commands as it does others'.
static const QbStartupTask libraryCmdTask("FuncInstallKxLGLibraryCommands", 10,
                                          &KxLGUseLibraryCommands);

void KxLGUseLibraryCommands() { KxLGCmdSource::install(&libraryCmdSource); }
