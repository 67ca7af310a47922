#pragma once
// Effects made from the effect menu: the menu's table of registered effect
// types (command ids 14000 to 14999), the recently applied ones, and the
// application of an effect type to each selected asset, attached and
// selected in one undo step.

#include <basics/QbCmd.h>

#include <string>
#include <vector>

class KxAsset;
class KxCmd;
class KxEffect;
class KxMetaMgr;
class KxSelectableElement;

class KxEffectMenu {
public:
    static constexpr int kFirstId = 14000, kLastId = 14999;
    static constexpr size_t kRecentCount = 6;
    struct Entry {
        int id;
        std::string className;
        std::string name;  // the type's display name, else the class name
    };

    // The visible registered types, in class-name order, numbered from
    // kFirstId; types past kLastId are left out.
    void build();
    const std::vector<Entry>& getEntries() const { return entries; }
    // Empty for an id that names no effect.
    std::string getEffectName(int id) const;
    // First in the list, once, at most kRecentCount.
    void addRecentEffect(const std::string& className);
    const std::vector<std::string>& getRecentEffects() const { return recent; }
    // Recent effect i (0 the latest), and the name its item shows; empty
    // when there is none.
    std::string getRecentEffect(size_t i) const { return i < recent.size() ? recent[i] : ""; }
    std::string getRecentEffectLabel(size_t i) const;

private:
    std::vector<Entry> entries;
    std::vector<std::string> recent;
};

// The main frame's effect menu table.
KxEffectMenu& kxEffectMenu();

class KxEffectCreation {
public:
    // `joinPrevious`: the first command joins the one executed before it
    // (paste and import chain their fix-up to their own command).
    explicit KxEffectCreation(KxMetaMgr* meta, bool joinPrevious = false);

    // The element itself for an asset, slot 0 of an effect, slot 0 of a
    // wire's destination effect; null otherwise.
    static KxAsset* assetOfElement(KxSelectableElement* element);
    // Whether the type accepts the selection: not empty, and every selected
    // asset and every selected effect's asset passes its test.
    bool acceptsSelection(const std::string& className) const;
    // Puts the asset into slot 0 (freeing slot 1 of a two-slot effect
    // that held it); chained to the command before.
    bool attachEffectToAsset(KxEffect* effect, KxAsset* asset);
    // Slot 1 of a trail effect: the first selected path asset that is not
    // its slot-0 asset. True without change when there is none.
    bool attachPathAsset(KxEffect* effect);
    // Wires the effect's "start" so that it starts by itself: after the
    // context effect (its "stopTime", or with it for an instant one), or
    // when the page loads. Nothing for an initiator or a wired effect.
    void wireEffectTrigger(KxEffect* effect, KxSelectableElement* context);
    static bool isTrailEffect(const std::string& className);
    // One effect of the type on each selected asset the type accepts, or one
    // without an asset when none; the new effects become the selection.
    // The number of effects made.
    int applyEffect(const std::string& className, KxEffectMenu* menu = nullptr);

private:
    KxEffect* createEffect(const std::string& createCommand);
    QbCmd::Result run(KxCmd* cmd);

    KxMetaMgr* meta;
    bool started;
};
