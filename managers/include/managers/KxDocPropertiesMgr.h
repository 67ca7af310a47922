#pragma once
// The document's properties that are not scene content: the page size, the
// fallback a browser without the player shows (colour, image or HTML) and
// whether the HTML embed text is up to date. It writes and reads the
// properties block of the project's database text, with the child frame's
// layout, the publish settings and the download meter's keys, and builds
// the HTML embed text from the sniffer templates.

#include <framework/KxMgr.h>
#include <scenecore/SbColor.h>

#include <functional>
#include <map>
#include <string>

class KxChildFrameServices;
class KxDownloadMeterServices;
class KxFileMgr;

class KxDocPropertiesMgr : public KxMgr {
public:
    enum KxFallbackOption { FALLBACK_COLOR = 0, FALLBACK_IMAGE = 2, FALLBACK_HTML = 3 };
    static const char* const gMyName;
    static const char* const mygMarker;  // "#####"

    explicit KxDocPropertiesMgr(KxMetaMgr* metaMgr);
    const char* getName() const override { return gMyName; }

    unsigned long getWidth() const { return width; }
    unsigned long getHeight() const { return height; }
    int getFallbackOption() const { return fallbackOption; }
    std::string getFallbackFile() const { return fallbackFile; }
    std::string getFallbackHtml() const { return fallbackHtml; }
    const SbColor& getClearColor() const { return clearColor; }
    bool isHtmlUpToDate() const { return htmlUpToDate; }
    bool isHtmlEverSaved() const { return htmlEverSaved; }

    void setDimensions(unsigned long width, unsigned long height);
    void setFallback(int option, const std::string& file, const std::string& html,
                     const SbColor& colour);
    void setClearColor(const SbColor& colour) { clearColor = colour; }
    void setHtmlUpToDate(bool upToDate);

    bool newDocProperties();
    bool saveDocProperties(std::string& text);
    bool loadDocProperties(std::string& text, long version);
    virtual bool skipDocProperties(std::string& text);

    virtual std::string generateHtmlEmbed(const std::string& worldPath);
    // The templates are read again on the next embed text.
    static void clearSniffers();

    // What the document provides; each may stay unset.
    void setChildFrame(KxChildFrameServices* frame) { childFrame = frame; }
    void setDownloadMeter(KxDownloadMeterServices* meter) { downloadMeter = meter; }
    // Called with the page size (and the fit flag) the document takes.
    void setDimensionsHandler(std::function<void(unsigned long, unsigned long, int)> handler) {
        dimensionsHandler = std::move(handler);
    }
    // Reads and writes the first sky colour of the default background.
    void setBackgroundColorAccess(std::function<SbColor()> get,
                                  std::function<void(const SbColor&)> set) {
        getBackgroundColor = std::move(get);
        setBackgroundColor = std::move(set);
    }
    // True when a 3D text asset of the document uses client-side fonts.
    void setClientSideFontsQuery(std::function<bool()> query) {
        clientSideFonts = std::move(query);
    }
    // The directory of "sniffers"; the application's data directory by default.
    void setDataDir(const std::string& dir) { dataDir = dir; }

    static bool getLine(std::string& text, std::string& line, int skipBlanks);
    static bool getToken(std::string& text, std::string& token, int quoted);

protected:
    bool loadDocProperty(const std::string& key, std::string& text, int& handled);

private:
    KxFileMgr* fileMgr() const;
    void tellDimensions(int fit);
    bool loadSniffers();
    bool isUsingClientSideFonts() const;

    unsigned long width = 0;
    unsigned long height = 0;
    int fallbackOption = 0;
    std::string fallbackFile;
    std::string fallbackHtml;
    SbColor clearColor{0, 0, 0};
    bool htmlUpToDate = false;
    bool htmlEverSaved = false;
    bool sizeRead = false;

    KxChildFrameServices* childFrame = nullptr;
    KxDownloadMeterServices* downloadMeter = nullptr;
    std::function<void(unsigned long, unsigned long, int)> dimensionsHandler;
    std::function<SbColor()> getBackgroundColor;
    std::function<void(const SbColor&)> setBackgroundColor;
    std::function<bool()> clientSideFonts;
    std::string dataDir;

    static std::map<std::string, std::string> mygSnifferDict;
};

// For a single-quoted script string on one line: line feeds become blanks,
// carriage returns go, apostrophes get a backslash.
std::string escapeQuotes(const std::string& text);
// The same, with double quotes doubled as a VBScript string wants them.
std::string escapeQuotesVB(const std::string& text);
