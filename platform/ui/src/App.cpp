/*
 * Runs the main loop on the current backend: idle passes while nothing is pending, then one pumped
 * message, until pumping answers false. When initInstance fails, the loop is skipped and
 * exitInstance gets -1.
 */
#include <platformui/App.h>
#include <platformui/Backend.h>

namespace plat::ui {

int App::run() {
    Backend& backend = Backend::current();
    backend.setEventHandler([this](const plat::Event& e) { onEvent(e); });
    int code = -1;
    if (initInstance()) {
        long count = 0;
        for (;;) {
            // Idle passes while nothing waits, as the classic loop does.
            while (!backend.pending() && onIdle(count)) ++count;
            count = 0;
            if (!pumpMessage()) break;
        }
        code = backend.exitCode();
    }
    // The handler captures this object, so it is dropped here.
    backend.setEventHandler(nullptr);
    return exitInstance(code);
}

void App::quit(int code) { Backend::current().quit(code); }

bool App::pumpMessage() { return Backend::current().pumpOne(-1); }

}  // namespace plat::ui
