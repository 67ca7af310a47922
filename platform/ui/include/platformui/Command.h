#pragma once
// Commands of menus, tool bars and accelerators: each window that answers
// commands keeps a CommandMap, and the CommandRouter offers a command to
// them in routing order (focused view, document, child frame, main window,
// application). Update queries fill a CommandState, which stands for a menu
// item, a tool button, a status pane or a dialog control.

#include <platformui/Types.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat::ui {

class CommandState {
public:
    explicit CommandState(ControlId id) : id_(id) {}
    ControlId id() const { return id_; }

    void enable(bool on) { enabled_ = on; }
    // 0 clear, 1 checked, 2 indeterminate.
    void check(int state) {
        checked_ = state;
        checkable_ = true;
    }
    void setRadio(bool on) {
        radio_ = true;
        checkable_ = true;
        checked_ = on ? 1 : 0;
    }
    void setText(std::string text) { text_ = std::move(text); }

    bool enabled() const { return enabled_; }
    int checked() const { return checked_; }
    bool radio() const { return radio_; }
    // The update set a check, even a clear one: its item shows check marks.
    bool checkable() const { return checkable_; }
    const std::optional<std::string>& text() const { return text_; }

private:
    ControlId id_;
    bool enabled_ = false;
    int checked_ = 0;
    bool radio_ = false;
    bool checkable_ = false;
    std::optional<std::string> text_;
};

class CommandMap {
public:
    using Handler = std::function<void(ControlId)>;
    using Updater = std::function<void(CommandState&)>;

    // Entries for one id or a range; the first entry that matches wins.
    void on(ControlId id, std::function<void()> handler);
    void onRange(ControlId first, ControlId last, Handler handler);
    void onUpdate(ControlId id, Updater updater);
    void onUpdateRange(ControlId first, ControlId last, Updater updater);

    // Runs the handler of `id`; false when the map has none.
    bool run(ControlId id) const;
    bool handles(ControlId id) const;
    bool hasUpdater(ControlId id) const;
    // Runs the update handler of the state's id; false when there is none.
    bool update(CommandState& state) const;
    // The id ranges that have a command handler, in entry order.
    std::vector<std::pair<ControlId, ControlId>> handledRanges() const;

private:
    struct Entry {
        ControlId first, last;
        Handler handler;
        Updater updater;
    };
    std::vector<Entry> entries_;
};

class CommandRouter {
public:
    // The maps in routing order, asked afresh for every command (the focus
    // and the active document change).
    using Chain = std::function<std::vector<const CommandMap*>()>;
    explicit CommandRouter(Chain chain) : chain_(std::move(chain)) {}

    // Offers the command along the chain; false when nobody handles it.
    bool route(ControlId id) const;
    // The state of a command: the first update handler along the chain
    // decides (enabled unless it says otherwise); without one the command is
    // enabled exactly when someone handles it.
    CommandState update(ControlId id) const;
    // Whether an update handler along the chain answers for `id`.
    bool hasUpdater(ControlId id) const;

private:
    Chain chain_;
};

}  // namespace plat::ui
