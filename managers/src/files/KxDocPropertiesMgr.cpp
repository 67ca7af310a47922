/*
 * Holds a document's publishing properties, such as size, fallback and background colour, saves
 * them as a text block of keyed values, reads them back, and builds the HTML that embeds the
 * world. Loading consumes its text from the front: getToken and getLine cut off what they return,
 * loadDocProperty handles one key, and loadDocProperties loops until the closing marker. Unknown
 * keys go to the download meter and are otherwise skipped. generateHtmlEmbed fills a template from
 * a dictionary shared by all managers.
 */
#include <framework/KxApp.h>
#include <framework/KxChildFrameServices.h>
#include <framework/KxDownloadMeterServices.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <fstream>
#include <iostream>

const char* const KxDocPropertiesMgr::gMyName = "KxDocPropertiesMgr";
const char* const KxDocPropertiesMgr::mygMarker = "#####";
std::map<std::string, std::string> KxDocPropertiesMgr::mygSnifferDict;

namespace {

// Each channel is rounded to the nearest of 256 steps: 0.5 becomes 127.5 + 0.5 = 128, written 80.
// The mask keeps a channel at two digits, so the result is seven characters long.
std::string colourText(const SbColor& colour) {
    char text[16];
    auto byte = [](float f) { return unsigned(int(f * 255.0f + 0.5f)) & 0xFFu; };
    std::snprintf(text, sizeof(text), "#%02x%02x%02x", byte(colour[0]), byte(colour[1]),
                  byte(colour[2]));
    return text;
}

bool isBlank(char c) { return std::iswspace(static_cast<unsigned char>(c)) != 0; }

// A decimal value as atoi reads it, held to the int range instead of
// overflowing.
int numberOf(const std::string& text) {
    // Text that does not start with a number gives 0, and 3000000000 gives 2147483647.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

KxDocPropertiesMgr::KxDocPropertiesMgr(KxMetaMgr* docMgrs) : KxMgr(docMgrs) {}

KxFileMgr* KxDocPropertiesMgr::fileMgr() const {
    KxMetaMgr* docMgrs = getMetaMgr();
    return docMgrs != nullptr ? dynamic_cast<KxFileMgr*>(docMgrs->getFileMgr()) : nullptr;
}

void KxDocPropertiesMgr::tellDimensions(int fit) {
    if (dimensionsHandler) dimensionsHandler(width, height, fit);
}

void KxDocPropertiesMgr::setDimensions(unsigned long w, unsigned long h) {
    width = w;
    height = h;
    htmlUpToDate = false;
    tellDimensions(0);
}

void KxDocPropertiesMgr::setFallback(int option, const std::string& file, const std::string& html,
                                     const SbColor& colour) {
    fallbackOption = option;
    fallbackFile = file;
    fallbackHtml = html;
    clearColor = colour;
    if (setBackgroundColor) setBackgroundColor(colour);
    htmlUpToDate = false;
}

void KxDocPropertiesMgr::setHtmlUpToDate(bool upToDate) {
    htmlUpToDate = upToDate;
    // Stays set when the HTML goes stale again; newDocProperties is what resets it.
    if (upToDate) htmlEverSaved = true;
}

// Takes the application's defaults, with built-in values for keys they lack, so a missing defaults
// manager still gives 200 by 150. The dimensions handler hears of the new size unless the download
// meter failed to reset.
bool KxDocPropertiesMgr::newDocProperties() {
    KxMetaMgr* docMgrs = getMetaMgr();
    auto* defaults =
        docMgrs != nullptr ? dynamic_cast<KxAppDefaultMgr*>(docMgrs->getAppDefaultMgr()) : nullptr;
    auto fromDefaults = [defaults](const char* name, long fallback) {
        const QbString key(name);
        return defaults != nullptr && defaults->isMember(key) ? defaults->getIntValue(key)
                                                              : fallback;
    };
    if (KxFileMgr* files = fileMgr()) {
        files->setPublishFile("");
        files->setCompressed(fromDefaults("Document Compressed", 1) != 0);
    }
    width = static_cast<unsigned long>(fromDefaults("Document Width", 200));
    height = static_cast<unsigned long>(fromDefaults("Document Height", 150));
    fallbackOption = static_cast<int>(fromDefaults("Document Fallback Option", 0));
    fallbackFile.clear();
    fallbackHtml.clear();
    htmlUpToDate = htmlEverSaved = false;
    sizeRead = false;
    const bool ok = downloadMeter == nullptr || downloadMeter->resetDocProperties();
    if (ok) tellDimensions(1);
    return ok;
}

// Appends to text, each record opening with a line feed, so a width of 200 becomes a line "Width:
// 200". The keys and the form of their values must stay in step with loadDocProperty. A false
// return leaves the records added so far in text.
bool KxDocPropertiesMgr::saveDocProperties(std::string& text) {
    auto number = [&text](const char* key, long value) {
        text += std::string("\n") + key + ": " + std::to_string(value);
    };
    KxChildFrameServices* frame = childFrame;
    number("Views", frame != nullptr ? frame->getViews() : 0);
    number("InnerVerticalSplit", frame != nullptr ? frame->getInnerVerticalSplit() : 0);
    number("OuterVerticalSplit", frame != nullptr ? frame->getOuterVerticalSplit() : 0);
    number("InnerHorizontalSplit", frame != nullptr ? frame->getInnerHorizontalSplit() : 0);
    number("OuterHorizontalSplit", frame != nullptr ? frame->getOuterHorizontalSplit() : 0);
    number("PreviewBelow", frame != nullptr && frame->isPreviewBelow() ? 1 : 0);
    number("WiringBelow", frame != nullptr && frame->isWiringBelow() ? 1 : 0);
    KxFileMgr* files = fileMgr();
    text += "\nPublishFile: `" + (files != nullptr ? files->getPublishFile() : std::string()) + "`";
    number("Compressed", files != nullptr && files->isCompressed() ? 1 : 0);
    text += "\nWidth: " + std::to_string(width);
    text += "\nHeight: " + std::to_string(height);
    text += "\nFallbackOption: " + std::to_string(unsigned(fallbackOption));
    text += "\nFallbackFile: `" + fallbackFile + "`";
    text += "\nFallbackColor: " + colourText(clearColor);
    text += std::string("\nFallbackHtml: ") + mygMarker + "\n" + fallbackHtml;
    // The closing marker is recognised only as a line of its own, so HTML without a final line
    // feed gets one; "abc" is therefore read back as "abc" plus a line feed.
    if (fallbackHtml.empty() || fallbackHtml.back() != '\n') text += '\n';
    text += mygMarker;
    // The meter's records go in before the last marker, since a marker where a key is expected
    // ends the block.
    if (downloadMeter != nullptr && !downloadMeter->saveDocProperties(text)) return false;
    text += std::string("\n") + mygMarker + "\n";
    return true;
}

// Cuts the next token off the front of text, skipping blanks and line ends before it. With quoted
// set the token must stand between backquotes and may contain blanks: from " `a b` x" it takes "a
// b" and leaves " x". On failure neither text nor token is changed.
bool KxDocPropertiesMgr::getToken(std::string& text, std::string& token, int quoted) {
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    if (quoted != 0) {
        if (at >= text.size() || text[at] != '`') return false;
        const std::size_t close = text.find('`', at + 1);
        if (close == std::string::npos) return false;
        token = text.substr(at + 1, close - at - 1);
        text.erase(0, close + 1);
        return true;
    }
    std::size_t end = at;
    while (end < text.size() && !isBlank(text[end])) ++end;
    if (end == at) return false;
    token = text.substr(at, end - at);
    text.erase(0, end);
    return true;
}

// Takes the text up to the next line feed and removes both, dropping a carriage return at the end.
// Without a line feed it fails and leaves text alone. Skipping blanks stops at a line feed, so an
// empty value yields an empty line and not the following one.
bool KxDocPropertiesMgr::getLine(std::string& text, std::string& line, int skipBlanks) {
    std::size_t at = 0;
    if (skipBlanks != 0)
        while (at < text.size() && text[at] != '\n' && isBlank(text[at])) ++at;
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text.erase(0, end + 1);
    return true;
}

// The return value tells whether the text was well formed, and handled whether the key was known.
// An unknown key returns true with handled 0 and its value still in text, for the caller to deal
// with.
bool KxDocPropertiesMgr::loadDocProperty(const std::string& key, std::string& text, int& handled) {
    handled = 1;
    std::string value;
    KxChildFrameServices* frame = childFrame;
    using FrameSetter = void (KxChildFrameServices::*)(int);
    static const std::pair<const char*, FrameSetter> frameKeys[] = {
        {"Views:", &KxChildFrameServices::setViews},
        {"InnerVerticalSplit:", &KxChildFrameServices::setInnerVerticalSplit},
        {"OuterVerticalSplit:", &KxChildFrameServices::setOuterVerticalSplit},
        {"InnerHorizontalSplit:", &KxChildFrameServices::setInnerHorizontalSplit},
        {"OuterHorizontalSplit:", &KxChildFrameServices::setOuterHorizontalSplit},
    };
    for (const auto& [name, setter] : frameKeys) {
        if (key != name) continue;
        // The value is consumed even without a frame, or it would be taken for the next key.
        if (!getToken(text, value, 0)) return false;
        if (frame != nullptr) (frame->*setter)(numberOf(value));
        return true;
    }
    if (key == "PreviewBelow:" || key == "WiringBelow:") {
        if (!getToken(text, value, 0)) return false;
        const bool below = numberOf(value) != 0;
        if (frame != nullptr)
            key == "PreviewBelow:" ? frame->setPreviewBelow(below) : frame->setWiringBelow(below);
        return true;
    }
    if (key == "PublishFile:") {
        if (!getToken(text, value, 1)) return false;
        if (KxFileMgr* files = fileMgr()) files->setPublishFile(value);
        return true;
    }
    if (key == "Compressed:") {
        if (!getToken(text, value, 0)) return false;
        if (KxFileMgr* files = fileMgr()) files->setCompressed(value != "0");
        return true;
    }
    if (key == "Width:" || key == "Height:" || key == "FallbackOption:") {
        if (!getToken(text, value, 0)) return false;
        const int number = numberOf(value);
        if (key == "FallbackOption:") {
            fallbackOption = number;
        } else {
            (key == "Width:" ? width : height) = static_cast<unsigned long>(std::max(number, 0));
            sizeRead = true;
        }
        return true;
    }
    if (key == "FallbackFile:") return getToken(text, fallbackFile, 1);
    if (key == "FallbackColor:") {
        if (!getToken(text, value, 0)) return false;
        // Channels that do not parse stay 0. "#ff8000" gives 255, 128 and 0, stored as 1.0, about
        // 0.502 and 0.
        unsigned r = 0, g = 0, b = 0;
        std::sscanf(value.c_str(), "#%02x%02x%02x", &r, &g, &b);
        clearColor.setValue(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f);
        return true;
    }
    if (key == "FallbackHtml:") {
        // The marker has to follow on the key's own line; the lines after it are the value until
        // the next marker line. Carriage returns at line ends are lost, as getLine strips them.
        if (!getLine(text, value, 1) || value != mygMarker) return false;
        fallbackHtml.clear();
        for (;;) {
            if (!getLine(text, value, 0)) return false;
            if (value == mygMarker) return true;
            fallbackHtml += value + "\n";
        }
    }
    handled = 0;
    return true;
}

bool KxDocPropertiesMgr::loadDocProperties(std::string& text, long version) {
    // Runs first, so a size or fallback option absent from the text has its default value and not
    // that of the document before.
    newDocProperties();
    std::string token, line;
    for (;;) {
        std::size_t at = 0;
        while (at < text.size() && isBlank(text[at])) ++at;
        if (at == text.size()) break;
        if (!getToken(text, token, 0)) return false;
        if (token == mygMarker) {
            // The line feed after the final marker belongs to the block.
            if (!text.empty() && text[0] == '\n') text.erase(0, 1);
            break;
        }
        if (token.back() != ':') return false;
        int handled = 0;
        if (!loadDocProperty(token, text, handled)) return false;
        if (handled == 0 && downloadMeter != nullptr &&
            !downloadMeter->loadDocProperty(token, text, handled))
            return false;
        if (handled != 0) continue;
        // A key of a newer program: its one-line or marker-enclosed value goes.
        if (!getLine(text, line, 1)) return false;
        if (line != mygMarker) continue;
        do {
            if (!getLine(text, line, 0)) return false;
        } while (line != mygMarker);
    }
    if (sizeRead) tellDimensions(0);
    // For these versions black is replaced by the current background, if it can be asked for; the
    // next step then hands the same colour back to the setter.
    if (version < 19 && clearColor == SbColor(0, 0, 0) && getBackgroundColor)
        clearColor = getBackgroundColor();
    if (setBackgroundColor) setBackgroundColor(clearColor);
    return true;
}

bool KxDocPropertiesMgr::skipDocProperties(std::string& text) {
    // Walked as it was written: a marker right after a key opens a value of
    // whole lines up to the closing marker line; any other marker ends the
    // block. Text after the block is never looked at.
    std::string token, previous, line;
    for (;;) {
        if (!getToken(text, token, 0)) return false;
        if (token != mygMarker) {
            previous = token;
            continue;
        }
        // In "FallbackHtml: #####" the token before the marker ends in a colon, so a value opens.
        // previous is cleared after it, so a marker that follows directly ends the block.
        if (previous.empty() || previous.back() != ':') break;
        if (!getLine(text, line, 1)) return false;
        do {
            if (!getLine(text, line, 0)) return false;
        } while (line != mygMarker);
        previous.clear();
    }
    if (!text.empty() && text[0] == '\n') text.erase(0, 1);
    return true;
}

// ---- HTML embed text ----

void KxDocPropertiesMgr::clearSniffers() { mygSnifferDict.clear(); }

// Reads the two templates into the shared dictionary under their names without the extension. The
// first file that cannot be opened posts an error and ends the load, which leaves the dictionary
// empty or with one entry.
bool KxDocPropertiesMgr::loadSniffers() {
    std::string dir = dataDir;
    if (dir.empty() && KxApp::getApp() != nullptr) dir = KxApp::getApp()->getDataDir();
    mygSnifferDict.clear();
    for (const char* name : {"Type.stl", "NoType.stl"}) {
        const std::string path = dir + "/sniffers/" + name;
        std::string key = name;
        key.resize(key.size() - 4);
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            KxErrorMgr::postErrorMessage(QbString("file"), 29, nullptr, 0);
            return false;
        }
        // Whole lines, however long.
        std::string text, line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            text += line + "\n";
        }
        mygSnifferDict[key] = text;
    }
    return true;
}

bool KxDocPropertiesMgr::isUsingClientSideFonts() const {
    return clientSideFonts && clientSideFonts();
}

// Turns text into one line for use in single quotes: line feeds become blanks, carriage returns
// go, and an apostrophe gets a backslash.
std::string escapeQuotes(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += ' ';
        else if (c == '\r')
            continue;
        else if (c == '\'')
            out += "\\'";
        else
            out += c;
    }
    return out;
}

// Works on the result of escapeQuotes and doubles each double quote as well, so say "hi" becomes
// say ""hi"".
std::string escapeQuotesVB(const std::string& text) {
    std::string out;
    for (const char c : escapeQuotes(text)) {
        if (c == '"') out += '"';
        out += c;
    }
    return out;
}

// Copies the template for the current font setting and replaces its $ codes. An empty dictionary
// triggers a load first; if the wanted template is still absent, the result is an empty string.
std::string KxDocPropertiesMgr::generateHtmlEmbed(const std::string& worldPath) {
    if (mygSnifferDict.empty()) loadSniffers();
    const auto found = mygSnifferDict.find(isUsingClientSideFonts() ? "Type" : "NoType");
    const std::string templ = found != mygSnifferDict.end() ? found->second : std::string();
    const std::string w = std::to_string(width), h = std::to_string(height);
    const std::string c = colourText(clearColor);
    std::string world = worldPath, image;
    // A slash marks a path: the world is then given by file name and the image by URL, or by
    // fallbackFile as it stands when the conversion fails. Without one, worldPath is used
    // unchanged.
    if (worldPath.find('/') != std::string::npos) {
        KxFileMgr::getDosFileName(worldPath, world);
        if (!KxFileMgr::convertDosToUrl(fallbackFile, image)) image = fallbackFile;
    } else {
        KxFileMgr::getDosFileName(fallbackFile, image);
    }
    const std::string colourFallback =
        "&nbsp;<CENTER><TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=" + w + " HEIGHT=" + h +
        " BGCOLOR=" + c + "><TR><TD>&nbsp;</TD></TR></TABLE></CENTER>&nbsp;";
    auto imageFallback = [&](const std::string& quote) {
        return "<IMG SRC=" + quote + image + quote + " WIDTH=" + w + " HEIGHT=" + h + ">";
    };
    auto fallback = [&](bool doubleQuoted) -> std::string {
        switch (fallbackOption) {
            case FALLBACK_COLOR: return colourFallback;
            case FALLBACK_IMAGE: return imageFallback(doubleQuoted ? "\"\"" : "\"");
            case FALLBACK_HTML:
                return doubleQuoted ? escapeQuotesVB(fallbackHtml) : escapeQuotes(fallbackHtml);
            default: return {};
        }
    };
    std::string out;
    for (std::size_t i = 0; i < templ.size(); ++i) {
        // A $ that is the last character has no code after it and is copied. Otherwise the pair is
        // replaced: with a width of 200, "$W" becomes "200", and an unlisted code disappears.
        // Inserted values are not scanned again, so a $ in the fallback HTML survives.
        if (templ[i] != '$' || i + 1 == templ.size()) {
            out += templ[i];
            continue;
        }
        std::string value;
        switch (templ[++i]) {
            case '$': value = "$"; break;
            case 'W': value = w; break;
            case 'H': value = h; break;
            case 'V': value = world; break;
            case 'C': value = c; break;
            case 'F': value = fallback(false); break;
            case 'B': value = fallback(true); break;
            default: break;
        }
        std::cerr << "Adding \"" << value << "\" to sniffer\n";
        out += value;
    }
    return out;
}
