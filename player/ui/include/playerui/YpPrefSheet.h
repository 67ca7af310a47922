#pragma once
// The player's preference panel: a modal sheet of seven pages over the
// application's preferences and, through the dashboard, the settings of the
// world being viewed. install() makes YpWin32PrefPanel::show run it.

#include <platformui/PageSheet.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class YpPrefPanelHost;
class YpWin32PrefPanel;

// What the Graphics page lists and whether software rendering can be
// forced for a renderer on this machine.
struct YpRendererList {
    struct Entry {
        std::string key, uiName;
    };
    std::vector<Entry> entries;  // without the automatic choice
    bool openGLAccelerated = false;
    bool d3dHardware = false;
};

class YpPrefPage;

class YpPrefSheet {
public:
    enum { kWorld, kPerformance, kMouse, kKeyboard, kAudio, kGraphics, kAdvanced, kPageCount };

    YpPrefSheet(YpWin32PrefPanel& prefs, YpPrefPanelHost* host, YpRendererList renderers);
    ~YpPrefSheet();

    // Runs the sheet modally from startPage (-1: the page last made active);
    // nonzero when it was accepted.
    int run(int startPage);
    void close();

    plat::ui::PageSheet& sheet() { return *sheet_; }
    YpPrefPage& page(int index) { return *pages_[index]; }

    // Makes YpWin32PrefPanel::show and close run this sheet, with the
    // renderer list of the running application.
    static void install();
    // Renderer facts for sheets that install() opens (tests replace them).
    static void setRendererSource(std::function<YpRendererList()> source);

private:
    friend class YpPrefPage;
    YpWin32PrefPanel& prefs_;
    YpPrefPanelHost* host_;
    YpRendererList renderers_;
    // The sheet goes before the pages it shows.
    std::vector<std::unique_ptr<YpPrefPage>> pages_;
    std::unique_ptr<plat::ui::PageSheet> sheet_;
    // The Graphics page's state: the entry at opening, the one selected and
    // whether the force-software box can be used.
    int openingEntry_ = 0, selectedEntry_ = 0;
    bool forceSoftwareEnabled_ = false;
    std::vector<std::string> entryKeys_;
};

// One page; every page shares this class and tells them apart by index.
class YpPrefPage : public plat::ui::Page {
public:
    YpPrefPage(YpPrefSheet& owner, int index, int resource);
    int index() const { return index_; }

protected:
    bool onInitDialog() override;
    bool onSetActive() override;
    bool onApply() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    void load();
    void save();
    void loadWorld();
    void saveWorld();
    void loadGraphics();
    void saveGraphics();
    // Radio groups by their ids in value order.
    void setRadio(std::initializer_list<plat::ui::ControlId> ids, int index);
    int radioIndex(std::initializer_list<plat::ui::ControlId> ids);
    void setChecked(plat::ui::ControlId id, bool on);
    bool checked(plat::ui::ControlId id);
    void enableIds(std::initializer_list<plat::ui::ControlId> ids, bool on);

    YpPrefSheet& owner_;
    int index_;
};
