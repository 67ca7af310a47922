#pragma once
// Copy, cut, paste and duplicate of the selected elements. The elements go
// through a project-format file that the editing-command library writes and
// reads; the clipboard carries only that file's path under the document's
// private format. The files live in a directory of this process's own, made
// once per run, and paste reads only from inside it: a path that another
// program put on the clipboard is refused.

#include <functional>
#include <string>

class KxCmd;
class KxMetaMgr;

namespace kx_clipboard {
inline constexpr const char* kElementFormat = "Nimbra Software Velora";
inline constexpr const char* kAppearanceFormat = "Nimbra Software Velora Appearance";
inline constexpr const char* kCopyFile = "copy";
inline constexpr const char* kAppearanceFile = "copy_appearance";
inline constexpr const char* kDuplicateFile = "duplicate";

// The run's private directory (mode 0700), made on first use and removed
// when the process ends; empty when it cannot be made.
const std::string& privateDir();
// `leaf` inside the private directory; empty without one.
std::string privatePath(const char* leaf);
// True only for an existing regular file (not a link) directly inside the
// private directory.
bool isPrivatePath(const std::string& path);
}  // namespace kx_clipboard

// The commands of the editing-command library, made per use; a slot left
// empty leaves its operation disabled.
struct KxClipboardCommandSlots {
    // Writes the selected elements to `path`.
    std::function<KxCmd*(KxMetaMgr*, const std::string& path)> makeCopy;
    // Reads elements from `path`; `timesPasted` places repeated pastes apart.
    std::function<KxCmd*(KxMetaMgr*, const std::string& path, int timesPasted)> makePaste;
    // Deletes the selected elements.
    std::function<KxCmd*(KxMetaMgr*)> makeDelete;
};

// The slots the editing-command library fills when it loads.
KxClipboardCommandSlots& kxClipboardCommandSlots();

class KxClipboardCommands {
public:
    KxClipboardCommands(KxMetaMgr* meta, KxClipboardCommandSlots slots);
    // Reads `shared` at each use, so a library loaded later is found.
    KxClipboardCommands(KxMetaMgr* meta, const KxClipboardCommandSlots* shared);

    // Each returns whether it changed anything; failures leave the
    // clipboard and the document as they were.
    bool onCopy();
    bool onCut();
    bool onPaste();
    bool onDuplicate();

    bool canCopy() const;
    bool canPaste() const;
    // Reset by a completed copy and by the delete of a cut; raised by each paste.
    int getPasteCount() const { return pasteCount; }

private:
    bool copyTo(const std::string& path);

    KxMetaMgr* meta;
    KxClipboardCommandSlots ownSlots;
    const KxClipboardCommandSlots& slots;
    int pasteCount = 0;
};
