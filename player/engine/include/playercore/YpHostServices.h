#pragma once
// The operations through which the engine calls its host (the browser
// plug-in or another embedding program), one object per player instance.
// The defaults answer failure, for hosts without that service.

#include <playercore/YpResult.h>

#include <portthread/KqrThreadManager.h>

#include <cstdint>

class YpExecutionContext;
class YpNode;
class YpScriptLanguage;

class YpHostServices {
public:
    virtual ~YpHostServices();

    // Creates, without starting, a thread that runs entry(argument); the
    // values 3, 1, 3 are the engine's creation values. Null when no thread
    // can be made.
    virtual KqrThread* createThread(KqrThread::Entry entry, void* argument, int a, int b,
                                    int c) = 0;
    // A value of the host: 2 whether the dashboard is shown (nonzero), 3 the
    // page's background colour as 0x00RRGGBB (-1 none). kYpSuccess when
    // *value was set.
    virtual YpResult getValue(int number, int32_t* value) { return kYpFailure; }
    // Shows a text in the host's status line.
    virtual YpResult showStatus(const char* text) { return kYpFailure; }
    // Asks the host to fetch a URL (into the frame `target` when not empty).
    // For the engine's fetches notifyData is the fetch: the host then opens a
    // stream for the URL through the scene's stream operations and ends with
    // urlNotify(url, reason, notifyData). Null notifyData: nothing comes back.
    virtual YpResult getURL(const char* url, const char* target, void* notifyData) {
        return kYpFailure;
    }
    // A language object for a Script URL ending in ".class"; null when the
    // host has none. The Script node owns it.
    virtual YpScriptLanguage* createScriptLanguage(const char* url, YpExecutionContext* scene,
                                                   YpNode* script) {
        return nullptr;
    }
    // Runs a call on the host's own thread with values of a binding record.
    virtual YpResult callOnBrowserThread(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d,
                                         uintptr_t e) {
        return kYpFailure;
    }
};
