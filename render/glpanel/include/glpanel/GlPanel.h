#pragma once
// The OpenGL dispatch panel: three radio buttons that choose how OpenGL is
// dispatched (0 automatic, 1 software renderer, 2 hardware acceleration),
// kept as one DWORD in the registry store, which the player and the authoring
// program read. The panel writes on each click and polls once a second so a
// change by another program shows.

#include <platformui/Dialog.h>

#include <cstdint>
#include <string>

namespace plat {
class Registry;
}

// Where the panel keeps the value.
class DispatchStore {
public:
    virtual ~DispatchStore() = default;
    // False when the value is missing or not a DWORD.
    virtual bool read(uint32_t* value) = 0;
    // False when the value could not be stored.
    virtual bool write(uint32_t value) = 0;
};

// The registry store: its file is read again before every access, since
// other programs write it.
class RegistryDispatchStore : public DispatchStore {
public:
    static constexpr const char* kKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenwick\\OpenGL";
    static constexpr const char* kValue = "OverrideDispatch";

    explicit RegistryDispatchStore(plat::Registry& registry) : registry_(registry) {}
    bool read(uint32_t* value) override;
    bool write(uint32_t value) override;

private:
    plat::Registry& registry_;
};

class GlPanel : public plat::ui::Dialog {
public:
    static constexpr plat::ui::ControlId kFirstButton = 1000;
    static constexpr int kPollTimer = 1, kPollMs = 1000;

    explicit GlPanel(DispatchStore& store);
    // Reads the value and shows it when it differs from the one last shown.
    void updateUi();
    int64_t lastShown() const { return lastShown_; }

protected:
    bool onInitDialog() override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    void onTimer(int id) override;
    void onClose() override;

private:
    DispatchStore& store_;
    int64_t lastShown_ = -1;
};
