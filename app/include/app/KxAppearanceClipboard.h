#pragma once
// The appearance half of the clipboard: copy writes the look of the
// selection to a file in the run's private folder beside the elements'
// file, and "paste appearance" puts the colours, lighting or texture of that
// look onto the selection. Paste properties hands the elements' file to the
// command that copies effect settings. How an appearance is read from and
// applied to elements is the asset libraries' business: they fill the slots.

#include <assetkit/KxAppearance.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class KxCmd;
class KxDoc;
class KxMetaMgr;
class KxSelectableElement;

struct KxAppearanceSlots {
    using Elements = std::vector<KxSelectableElement*>;
    // The look of the elements (fields that differ are indeterminate).
    std::function<bool(KxMetaMgr*, const Elements&, KxAppearance& out)> readAppearance;
    // Puts the appearance onto the elements as one command.
    std::function<KxCmd*(KxMetaMgr*, const KxAppearance&, const Elements&)> makeApply;
    // Copies effect settings from the elements' file; `timingOnly` keeps to
    // the timing.
    std::function<KxCmd*(KxMetaMgr*, const std::string& path, bool timingOnly)> makePasteProperties;
};

KxAppearanceSlots& kxAppearanceSlots();

namespace kx_appearance_file {
inline constexpr const char* kHeader = "Nimbra Software Velora Appearance";
// The known fields, one per line after the header.
bool write(const std::string& path, const KxAppearance& appearance);
// Nothing for a missing, malformed or oversized file.
std::optional<KxAppearance> read(const std::string& path, std::string* error = nullptr);
}  // namespace kx_appearance_file

namespace kx_appearance_clipboard {
// Writes the selection's look for the clipboard; the file's path, or empty
// when it could not be written (the clipboard then keeps what it had).
std::string writeSelection(KxMetaMgr* meta);
// With `testOnly`, whether pasting the fields of `mask` would change
// anything; otherwise pastes them. False when there is nothing to paste.
bool pasteAppearance(KxMetaMgr* meta, uint32_t mask, bool testOnly);
// 15053 needs a selected effect, 15055 a selected timed effect.
bool canPasteProperties(KxMetaMgr* meta, bool timingOnly);
bool pasteProperties(KxMetaMgr* meta, bool timingOnly);
}  // namespace kx_appearance_clipboard
