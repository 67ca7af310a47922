/*
 * Turns media error codes into log lines, keeps the short file name that the media nodes put into
 * their messages, and logs what the decoder and sound hardware report about themselves. The file
 * name has its own mutex, because it is set and read from different threads.
 */
#include <playercore/YpMediaReport.h>

#include "../nodes/NodeLog.h"

#include <mediacore/MvManager.h>

#include <cstring>

namespace {
struct ErrorLine {
    int code;
    uint32_t id;
    const char* text;
};

// Searched from the top by code, and the first match wins, so a code belongs here once. Ids and
// texts may repeat, as they do for 678 and 1088.
const ErrorLine kErrorLines[] = {
    {515, 0x40000620, "  Out of memory."},
    {516, 0x40000623, "  Failed to open file.  Probable cause is file not found."},
    {517, 0x40000625, "  An error occured while reading the file"},
    {676, 0x4000061f, "  Failed to render media.  Probable cause is unsupported format."},
    {678, 0x4000061b, "  Failed to initialize COM"},
    {1088, 0x4000061b, "  Failed to initialize COM"},
    {681, 0x40000672, "  Failed to open PCM audio device.  Sound card not installed or is in use."},
    {1075, 0x40000621, "  Failed to initialize parser."},
    {1076, 0x40000622, "  Failed to open MIDI device."},
    {1077, 0x40000624,
     "  Failed to read the header.  Probable cause is unsupported format or corrupted file."},
    {1089, 0x40000673,
     "  Failed to create instance of DirectShow renderers.  Please try reinstalling Nimbra "
     "Player."},
    {1090, 0x4000061c,
     "  Failed to initialize DirectShow.  Please check DirectShow and sound card installation."},
    {1091, 0x4000061d, "  Failed to create DirectShow source.  Probable cause is file not found."},
};
}  // namespace

void YpMediaReport::reportError(int code) {
    for (const ErrorLine& line : kErrorLines) {
        if (line.code != code) continue;
        // The text goes in as an argument, not as the format, so a percent sign in it would print
        // as it stands.
        nodeInfo(line.id, "%s", line.text);
        return;
    }
    nodeInfo(0x40000626, "%s", "  Unknown error.");
}

void YpMediaReport::setFileName(const char* url) {
    // Null counts as an empty name. Only what follows the last slash is kept: "sounds/bell.wav"
    // gives "bell.wav", a name without a slash stays whole, and one ending in a slash gives an
    // empty name.
    if (!url) url = "";
    const char* slash = std::strrchr(url, '/');
    std::lock_guard<std::mutex> lock(mutex_);
    fileName_ = slash ? slash + 1 : url;
}

std::string YpMediaReport::getFileName() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fileName_;
}

void YpMediaReport::reportCapabilities() {
    MvDiagnostics d;
    if (!manager_ || manager_->getDiagnostics(&d) != 1) {
        nodeInfo(0x400006a6, "Failed to get audio/video information");
        return;
    }
    // The diagnostics may leave a string null, and passing null for %s is undefined.
    auto text = [](const char* s) { return s ? s : ""; };
    nodeInfo(0x400006a7, "Audio/video Support:");
    nodeInfo(0x400006a8, "   Decoder Library:\t%s version %x", text(d.decoderName),
             d.decoderVersion);
    nodeInfo(0x400006a9, "   Sound Library:\t%s version %x", text(d.soundLibraryName),
             d.soundLibraryVersion);
    nodeInfo(0x400006aa, "   Sound Card:");
    nodeInfo(0x400006ab, "      Name:\t%s", text(d.soundCardName));
    nodeInfo(0x400006ac, "      Description:\t%s", text(d.soundCardDescription));
    nodeInfo(0x400006ad, "      MIDI capable:\t%s", d.midiCapable ? "Yes" : "No");
    // Comes after the last line that prints from d, and is reached only when getDiagnostics filled
    // it.
    MvManager::freeDiagnostics(&d);
}
