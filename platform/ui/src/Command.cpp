/*
 * Maps command ids to handlers and updaters, and routes a command through a chain of such maps.
 * Within a map the earliest registered match wins, and within a chain the first map with a match.
 * Handlers and updaters live in separate entries, so a lookup skips entries that lack the kind it
 * wants.
 */
#include <platformui/Command.h>

namespace plat::ui {

void CommandMap::on(ControlId id, std::function<void()> handler) {
    entries_.push_back({id, id, [h = std::move(handler)](ControlId) { h(); }, nullptr});
}

// Both ends belong to the range: 10 to 12 covers 10, 11 and 12. A range registered earlier hides a
// later handler for an id inside it.
void CommandMap::onRange(ControlId first, ControlId last, Handler handler) {
    entries_.push_back({first, last, std::move(handler), nullptr});
}

void CommandMap::onUpdate(ControlId id, Updater updater) {
    entries_.push_back({id, id, nullptr, std::move(updater)});
}

void CommandMap::onUpdateRange(ControlId first, ControlId last, Updater updater) {
    entries_.push_back({first, last, nullptr, std::move(updater)});
}

bool CommandMap::run(ControlId id) const {
    for (const Entry& e : entries_)
        if (e.handler && id >= e.first && id <= e.last) {
            e.handler(id);
            return true;
        }
    return false;
}

bool CommandMap::handles(ControlId id) const {
    for (const Entry& e : entries_)
        if (e.handler && id >= e.first && id <= e.last) return true;
    return false;
}

std::vector<std::pair<ControlId, ControlId>> CommandMap::handledRanges() const {
    std::vector<std::pair<ControlId, ControlId>> out;
    for (const Entry& e : entries_)
        if (e.handler) out.push_back({e.first, e.last});
    return out;
}

bool CommandMap::hasUpdater(ControlId id) const {
    for (const Entry& e : entries_)
        if (e.updater && id >= e.first && id <= e.last) return true;
    return false;
}

bool CommandRouter::hasUpdater(ControlId id) const {
    for (const CommandMap* map : chain_())
        if (map && map->hasUpdater(id)) return true;
    return false;
}

bool CommandMap::update(CommandState& state) const {
    for (const Entry& e : entries_)
        if (e.updater && state.id() >= e.first && state.id() <= e.last) {
            e.updater(state);
            return true;
        }
    return false;
}

bool CommandRouter::route(ControlId id) const {
    for (const CommandMap* map : chain_())
        if (map && map->run(id)) return true;
    return false;
}

CommandState CommandRouter::update(ControlId id) const {
    CommandState state(id);
    // Fetched once because it is walked twice, so both passes see the same maps. Null maps are
    // skipped.
    const std::vector<const CommandMap*> chain = chain_();
    for (const CommandMap* map : chain) {
        if (!map) continue;
        // An updater starts from the enabled state and need only act to change it.
        state.enable(true);
        if (map->update(state)) return state;
    }
    // With no updater in the chain, the command is enabled exactly when some map has a handler for
    // it.
    bool handled = false;
    for (const CommandMap* map : chain) handled = handled || (map && map->handles(id));
    state.enable(handled);
    return state;
}

}  // namespace plat::ui
