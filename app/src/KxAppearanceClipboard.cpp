/*
 * Copies the look of the selected elements by way of a small text file whose path travels on the
 * clipboard, and pastes it back through the command manager. writeSelection() reads the look
 * through functions held in the shared slots and writes the file; pasteAppearance() checks the
 * path, parses the file and has the slots build the command. Element properties are pasted in a
 * similar way from their own format. Until the slots are filled, copying yields an empty path and
 * pasting returns false. The table at the end ties these functions to command ids.
 */
#include <app/KxAppearanceClipboard.h>
#include <app/KxClipboardCommands.h>
#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>

#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platformui/Backend.h>
#include <platformui/Services.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
// Null for a missing meta manager or a selection manager of another type. lookSelected() then
// returns an empty list, so its callers need one test for emptiness and no more.
KxSelectionMgr* lookSelection(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
}

KxAppearanceSlots::Elements lookSelected(KxMetaMgr* meta) {
    KxAppearanceSlots::Elements out;
    if (KxSelectionMgr* selection = lookSelection(meta))
        for (unsigned long i = 0; i < selection->numSelectedElems(); ++i)
            out.push_back(selection->getSelectedElement(static_cast<int>(i)));
    return out;
}

// A written appearance is a few hundred bytes; anything far larger is not one.
constexpr std::streamoff kLookMaxBytes = 64 * 1024;

// A set bit marks a value that is not known; write() leaves such a field out of the file.
bool lookKnown(const KxAppearance& a, uint32_t flag) { return (a.getTrivalueFlags() & flag) == 0; }

// Both ends are allowed; infinities and NaN are not.
bool lookUnit(float v) { return std::isfinite(v) && v >= 0 && v <= 1; }

// Gives the file path held under the format, or nothing if the format is absent or the path is not
// accepted.
std::optional<std::string> lookClipboardPath(const char* format) {
    plat::ui::Clipboard& clipboard = plat::ui::Backend::current().clipboard();
    if (!clipboard.has(format)) return std::nullopt;
    std::optional<std::string> path = clipboard.get(format);
    // Only a file this run wrote: any other path could name any file.
    if (!path || !kx_clipboard::isPrivatePath(*path)) return std::nullopt;
    return path;
}
}  // namespace

// One instance for the whole program, made on first use and returned by reference so that other
// code can fill in its functions.
KxAppearanceSlots& kxAppearanceSlots() {
    static KxAppearanceSlots shared;
    return shared;
}

namespace kx_appearance_file {

// Writes the header line and then one line for each known field, the key followed by its values:
// an orange diffuse colour becomes "diffuseColor 1 0.5 0". The keys have to agree with those
// read() accepts, since it refuses a file with an unknown one.
bool write(const std::string& path, const KxAppearance& a) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto colour = [&](const char* key, uint32_t flag, const SbColor& c) {
        if (lookKnown(a, flag)) out << key << ' ' << c[0] << ' ' << c[1] << ' ' << c[2] << '\n';
    };
    const auto pair = [&](const char* key, uint32_t flag, const SbVec2f& v) {
        if (lookKnown(a, flag)) out << key << ' ' << v[0] << ' ' << v[1] << '\n';
    };
    const auto number = [&](const char* key, uint32_t flag, double v) {
        if (lookKnown(a, flag)) out << key << ' ' << v << '\n';
    };
    // Nine significant digits are enough to get the same float back: 0.1f is written as
    // 0.100000001. It has to be set before the first number goes out.
    out.precision(9);
    out << kHeader << '\n';
    colour("diffuseColor", KxAppearance::DiffuseColorSet, a.getDiffuseColor());
    colour("specularColor", KxAppearance::SpecularColorSet, a.getSpecularColor());
    colour("emissiveColor", KxAppearance::EmissiveColorSet, a.getEmissiveColor());
    number("transparency", KxAppearance::TransparencySet, a.getTransparency());
    number("shininess", KxAppearance::ShininessSet, a.getShininess());
    pair("texCenter", KxAppearance::TexCenterSet, a.getTexCenter());
    pair("texScale", KxAppearance::TexScaleSet, a.getTexScale());
    number("texRotation", KxAppearance::TexRotationSet, a.getTexRotation());
    pair("texTranslation", KxAppearance::TexTranslationSet, a.getTexTranslation());
    number("lit", KxAppearance::LitSet, a.isLit());
    number("urlCopy", KxAppearance::UrlCopySet, a.isUrlCopy());
    // Last: the URL runs to the end of its line.
    if (lookKnown(a, KxAppearance::UrlSet)) out << "url " << a.getUrl().getString() << '\n';
    // Buffered output may fail only when it reaches the disk, so the stream is flushed before its
    // state is returned.
    out.flush();
    return static_cast<bool>(out);
}

// Reads strictly: the first bad line rejects the whole file, so a caller never gets a half-filled
// appearance. The reason goes to error if one is given, with the line number for a bad field.
std::optional<KxAppearance> read(const std::string& path, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<KxAppearance> {
        if (error != nullptr) *error = why;
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened");
    in.seekg(0, std::ios::end);
    // A negative position means the size could not be found. The limit is tested before the first
    // getline(), which would otherwise read a huge line into memory.
    if (in.tellg() < 0 || in.tellg() > kLookMaxBytes) return fail("too large");
    in.seekg(0);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return fail("not an appearance file");
    KxAppearance a;
    for (int lineNo = 2; std::getline(in, line); ++lineNo) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        const std::string where = "line " + std::to_string(lineNo);
        if (key == "url") {
            // Taken from the raw line, because reading it as a field would stop at a space: "url a
            // b.png" gives "a b.png". A line with the key alone gives an empty URL.
            const size_t start = line.find(' ');
            a.setUrl(SbString(start == std::string::npos ? "" : line.c_str() + start + 1));
            continue;
        }
        float v[3] = {};
        // The key's spelling decides how many numbers follow: three if it contains "Color", two if
        // it starts with "tex" except for texRotation, otherwise one. A new field must fit this
        // pattern or be added to it. The count comes before the name check, so "texFoo 1" fails as
        // a bad number, not as an unknown field.
        const int count = key.find("Color") != std::string::npos             ? 3
                          : key.rfind("tex", 0) == 0 && key != "texRotation" ? 2
                                                                             : 1;
        for (int i = 0; i < count; ++i)
            if (!(fields >> v[i]) || !std::isfinite(v[i])) return fail(where + ": bad number");
        // Anything left after the expected numbers is an error, so "lit 1 0" is refused.
        std::string rest;
        if (fields >> rest) return fail(where + ": extra text");
        if (count == 3) {
            if (!lookUnit(v[0]) || !lookUnit(v[1]) || !lookUnit(v[2]))
                return fail(where + ": colour out of range");
            const SbColor c(v[0], v[1], v[2]);
            if (key == "diffuseColor")
                a.setDiffuseColor(c);
            else if (key == "specularColor")
                a.setSpecularColor(c);
            else if (key == "emissiveColor")
                a.setEmissiveColor(c);
            else
                return fail(where + ": unknown field " + key);
        } else if (count == 2) {
            const SbVec2f p(v[0], v[1]);
            if (key == "texCenter")
                a.setTexCenter(p);
            else if (key == "texScale")
                a.setTexScale(p);
            else if (key == "texTranslation")
                a.setTexTranslation(p);
            else
                return fail(where + ": unknown field " + key);
        } else if (key == "transparency" || key == "shininess") {
            if (!lookUnit(v[0])) return fail(where + ": " + key + " out of range");
            key == "transparency" ? a.setTransparency(v[0]) : a.setShininess(v[0]);
        } else if (key == "texRotation") {
            // Any finite angle is accepted; there is no range to keep.
            a.setTexRotation(v[0]);
        } else if (key == "lit" || key == "urlCopy") {
            // Compared as a float before the cast, so 0.5 is refused and not cut down to 0.
            if (v[0] != 0 && v[0] != 1) return fail(where + ": " + key + " is not 0 or 1");
            key == "lit" ? a.setLit(static_cast<int>(v[0])) : a.setUrlCopy(static_cast<int>(v[0]));
        } else {
            return fail(where + ": unknown field " + key);
        }
    }
    return a;
}

}  // namespace kx_appearance_file

namespace kx_appearance_clipboard {

// Returns the path of the written file, or an empty string if nothing is selected, the look cannot
// be read or the file cannot be written. Putting the path on the clipboard is left to the caller.
std::string writeSelection(KxMetaMgr* meta) {
    const KxAppearanceSlots& slots = kxAppearanceSlots();
    const KxAppearanceSlots::Elements selected = lookSelected(meta);
    KxAppearance look;
    if (selected.empty() || !slots.readAppearance || !slots.readAppearance(meta, selected, look))
        return {};
    const std::string path = kx_clipboard::privatePath(kx_clipboard::kAppearanceFile);
    if (path.empty() || !kx_appearance_file::write(path, look)) return {};
    return path;
}

// Serves both the command and its enabled state. With testOnly it goes through the same checks and
// file read, then reports whether the mask leaves anything to paste, without running a command.
// Otherwise the result is true only if the command was executed.
bool pasteAppearance(KxMetaMgr* meta, uint32_t mask, bool testOnly) {
    const KxAppearanceSlots& slots = kxAppearanceSlots();
    const KxAppearanceSlots::Elements selected = lookSelected(meta);
    if (selected.empty() || !slots.readAppearance || !slots.makeApply) return false;
    const std::optional<std::string> path = lookClipboardPath(kx_clipboard::kAppearanceFormat);
    if (!path) return false;
    std::optional<KxAppearance> copied = kx_appearance_file::read(*path);
    if (!copied) {
        std::printf("File could not be opened %s\n", path->c_str());
        return false;
    }
    // The paste flags are worked out against the selection's present look, so that is read before
    // either use below.
    KxAppearance current;
    if (!slots.readAppearance(meta, selected, current)) return false;
    if (testOnly) return copied->getPasteFlags(current, mask) != 0;
    copied->setPasteFlags(current, mask, 0);
    KxCmd* apply = slots.makeApply(meta, *copied, selected);
    return apply != nullptr && KxCmdMgr::executeFor(meta, apply) == QbCmd::Executed;
}

// Needs the element format on the clipboard and at least one selected effect; for timing alone
// that effect must also be of the timer type. Other selected elements do not prevent it. The file
// itself is not opened here.
bool canPasteProperties(KxMetaMgr* meta, bool timingOnly) {
    if (!kxAppearanceSlots().makePasteProperties ||
        !plat::ui::Backend::current().clipboard().has(kx_clipboard::kElementFormat))
        return false;
    const KxElementType timed = KxElementType::fromName(QbString("UsesTimerEffect"));
    for (KxSelectableElement* element : lookSelected(meta)) {
        if (dynamic_cast<KxEffect*>(element) == nullptr) continue;
        // If the type name is not known, timed is bad and timing alone is never offered.
        if (!timingOnly || (!timed.isBad() && element->isOfType(timed))) return true;
    }
    return false;
}

bool pasteProperties(KxMetaMgr* meta, bool timingOnly) {
    // Tested again because the clipboard or selection may have changed since the command was
    // enabled. It also makes sure that makePasteProperties is set before it is called below.
    if (!canPasteProperties(meta, timingOnly)) return false;
    const std::optional<std::string> path = lookClipboardPath(kx_clipboard::kElementFormat);
    if (!path) return false;
    // Lives to the end of the function, so the wait cursor covers both building and running the
    // command.
    plat::ui::WaitCursor wait;
    KxCmd* cmd = kxAppearanceSlots().makePasteProperties(meta, *path, timingOnly);
    return cmd != nullptr && KxCmdMgr::executeFor(meta, cmd) == QbCmd::Executed;
}

}  // namespace kx_appearance_clipboard

// Builds a row for each paste command, with one function to run it and one to enable it. Both get
// the same mask or timing value, so a command is enabled for what it would paste.
KxDocCommandRows kxAppearanceClipboardRows() {
    using namespace KxDocCommandTable;
    namespace look = kx_appearance_clipboard;
    KxDocCommandRows rows;
    static const std::pair<int, uint32_t> masks[] = {
        {15049, KxAppearance::AllColorSet},
        {15051, KxAppearance::AllIllumSet},
        {15052, KxAppearance::AllSet},
        {15054, KxAppearance::AllTextureSet},
    };
    // Each lambda keeps its own copy of the mask, since the loop variables are gone by the time a
    // command runs.
    for (const auto& [id, mask] : masks)
        rows.push_back(command(
            id,
            [mask = mask](KxDoc& doc, int) {
                look::pasteAppearance(doc.getMetaMgr(), mask, false);
            },
            "appearance",
            // The file is read each time: another copy may have replaced it.
            [mask = mask](KxDoc& doc, plat::ui::CommandState& s) {
                s.enable(look::pasteAppearance(doc.getMetaMgr(), mask, true));
            }));
    // The flag is timingOnly: 15053 accepts any selected effect, 15055 just those that use a
    // timer.
    for (const auto& [id, timing] : {std::pair{15053, false}, std::pair{15055, true}})
        rows.push_back(command(
            id,
            [timing = timing](KxDoc& doc, int) { look::pasteProperties(doc.getMetaMgr(), timing); },
            "appearance",
            [timing = timing](KxDoc& doc, plat::ui::CommandState& s) {
                s.enable(look::canPasteProperties(doc.getMetaMgr(), timing));
            }));
    return rows;
}
