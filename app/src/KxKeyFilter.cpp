#include <app/KxDoc.h>
#include <app/KxKeyFilter.h>
#include <app/KxToolCommands.h>

namespace {

struct KxKeyFilterState {
    KxKeyFilter::ActiveDocument activeDocument;
    bool shift = false, control = false, alt = false, space = false;
};

KxKeyFilterState& kxKeyFilterState() {
    static KxKeyFilterState state;
    return state;
}

// Tells the document about one modifier whose held state changed.
void kxKeyFilterModifier(KxDoc& doc, bool& seen, bool now, int key) {
    if (seen == now) return;
    seen = now;
    now ? doc.keyDown(key) : doc.keyUp(key);
}

bool kxKeyFilterIsLetter(uint32_t ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

}  // namespace

namespace KxKeyFilter {

void install(ActiveDocument activeDocument) {
    kxKeyFilterState().activeDocument = std::move(activeDocument);
}

void reset() {
    KxKeyFilterState& s = kxKeyFilterState();
    s.shift = s.control = s.alt = s.space = false;
}

bool filter(const plat::ui::KeyEvent& event) {
    using plat::ui::Key;
    using plat::ui::KeyEvent;
    KxKeyFilterState& s = kxKeyFilterState();
    if (event.kind == KeyEvent::Char || !s.activeDocument) return false;
    KxDoc* doc = s.activeDocument();
    if (doc == nullptr) return false;
    using namespace KxToolCommands;
    // Alt with a letter opens a menu: Alt's temporary tool must not stay
    // behind once the menu has taken the key's release.
    if (event.kind == KeyEvent::Down && event.key == Key::Char && kxKeyFilterIsLetter(event.ch) &&
        s.alt && (event.system || event.mods.alt)) {
        s.alt = false;
        doc->keyUp(kAlt);
        return false;
    }
    // Each event carries the modifiers held after it; a modifier's own
    // message has no key of its own.
    kxKeyFilterModifier(*doc, s.shift, event.mods.shift, kShift);
    kxKeyFilterModifier(*doc, s.control, event.mods.ctrl, kControl);
    kxKeyFilterModifier(*doc, s.alt, event.mods.alt, kAlt);
    bool ours = event.key == Key::None;
    if (event.key == Key::Space && !event.repeat) {
        ours = true;
        const bool down = event.kind == KeyEvent::Down;
        if (s.space != down) {
            s.space = down;
            down ? doc->keyDown(kSpace) : doc->keyUp(kSpace);
        }
    }
    return ours && event.system;
}

}  // namespace KxKeyFilter
