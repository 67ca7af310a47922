#pragma once
// The application loop on the backend's event source: idle passes while
// nothing is pending, then one message at a time.

#include <platform/EventSource.h>

namespace plat::ui {

class App {
public:
    virtual ~App() = default;
    // Runs initInstance, the loop and exitInstance; answers the exit code.
    int run();
    // Ends the loop with `code`.
    void quit(int code);

    virtual bool initInstance() { return true; }
    virtual int exitInstance(int code) { return code; }
    // Answers whether more idle work remains.
    virtual bool onIdle(long count) { return false; }
    // Handles one pending message; false when the loop ends.
    virtual bool pumpMessage();
    // A plat::Event that is not a posted call (sensor message 0x1401, ...).
    virtual void onEvent(const plat::Event&) {}
};

}  // namespace plat::ui
