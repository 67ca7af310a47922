/*
 * Constructing an NpTestBrowser makes it the current browser and installs its backend, so it has
 * to exist before the plug-in is handed its table. The table's entries are plain function pointers
 * without captures, so they find the object through current(). What the plug-in sends through them
 * collects in statuses, requests and filters for a test to read, and keyDown plays keys back into
 * the filters. NpRecordingView stands at the plug-in's inner end and logs the windows and events
 * that reach it.
 */
#pragma once
// A browser of the tests' own: its function table, what the plug-in asked of
// it, and a UI backend on a fake clock whose posted calls the test pumps.

#include <playerplugin/NpApi.h>
#include <playerplugin/NpHostWindow.h>
#include <playerplugin/NpPlayerView.h>

#include <platform/FakeEventSource.h>
#include <platformui/HeadlessBackend.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

extern "C" {
NPError NP_GetEntryPoints(NPPluginFuncs*);
NPError NP_Initialize(NPNetscapeFuncs*, NPPluginFuncs* = nullptr);
const char* NP_GetMIMEDescription();
NPError NP_GetValue(void*, int, void*);
NPError NP_Shutdown();
}

struct NpTestBrowser {
    // One slot for the process: a later browser takes it over and the destructor empties it, so
    // tests use one browser at a time.
    static NpTestBrowser*& current() {
        static NpTestBrowser* browser = nullptr;
        return browser;
    }

    NpTestBrowser() {
        current() = this;
        plat::ui::Backend::setCurrent(&backend);
        table.size = sizeof(table);
        table.version = 9;
        table.uagent = [](NPP) { return current()->userAgent.c_str(); };
        table.status = [](NPP, const char* text) {
            std::lock_guard<std::mutex> lock(current()->mutex);
            current()->statuses.push_back(text);
        };
        table.geturlnotify = [](NPP, const char* url, const char* target, void*) -> NPError {
            std::lock_guard<std::mutex> lock(current()->mutex);
            current()->requests.push_back(std::string(url) + "|" + (target ? target : "<none>"));
            return NPERR_NO_ERROR;
        };
        table.requestread = [](NPStream*, NPByteRange*) -> NPError { return NPERR_NO_ERROR; };
        table.setkeyfilter = [](NPP npp, NpKeyFilter filter) -> NPError {
            // One filter per instance: a second replaces the first, and null removes it.
            if (filter)
                current()->filters[npp] = filter;
            else
                current()->filters.erase(npp);
            return NPERR_NO_ERROR;
        };
    }
    ~NpTestBrowser() {
        plat::ui::Backend::setCurrent(nullptr);
        current() = nullptr;
    }

    // What a browser's keyboard hook does with one key: every filter sees
    // it; one that answers 1 swallows it.
    bool keyDown(uintptr_t virtualKey, bool released = false) {
        // As in a Windows keyboard hook's data, bits 31 and 30 mark a key going up that was down
        // before.
        const intptr_t data = released ? intptr_t(0xC0000000u) : 0;
        for (auto& [npp, filter] : filters)
            if (filter(0, virtualKey, data)) return true;
        return false;
    }

    // Declared before the backend, which is built on it and destroyed first.
    plat::FakeEventSource clock;
    plat::ui::HeadlessBackend backend{clock};
    NPNetscapeFuncs table{};
    NPPluginFuncs plugin{};
    std::string userAgent = "NimbraHost/2.1";
    std::mutex mutex;
    std::vector<std::string> statuses;
    std::vector<std::string> requests;
    std::map<NPP, NpKeyFilter> filters;
};

// A view that records what the instance tells it.
struct NpRecordingView : NpPlayerView {
    // Shared with the test, so the log can still be read after the view is gone.
    struct Log {
        int windows = 0;
        std::vector<NpEvent> events;
    };
    explicit NpRecordingView(std::shared_ptr<Log> into) : log(std::move(into)) {}
    int setWindow(const NpWindowDescription&) override {
        ++log->windows;
        return 0;
    }
    int handleEvent(const NpEvent& event) override {
        log->events.push_back(event);
        return 0;
    }
    std::shared_ptr<Log> log;
};
