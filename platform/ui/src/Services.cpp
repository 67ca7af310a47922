#include <platformui/Backend.h>
#include <platformui/Services.h>

#include <atomic>
#include <mutex>

namespace plat::ui {

namespace {
std::mutex helpHookMutex;
HelpHook installedHelpHook;
std::atomic<unsigned> promptsShown{0};
}  // namespace

std::string FileResult::path() const {
    if (names.empty()) return folder;
    if (folder.empty()) return names.front();
    return folder + "/" + names.front();
}

void setHelpHook(HelpHook hook) {
    std::lock_guard<std::mutex> lock(helpHookMutex);
    installedHelpHook = std::move(hook);
}

void callHelp(unsigned context, unsigned command) {
    HelpHook hook;
    {
        std::lock_guard<std::mutex> lock(helpHookMutex);
        hook = installedHelpHook;
    }
    if (hook) hook(context, command);
}

WaitCursor::WaitCursor() { Backend::current().setBusy(true); }
WaitCursor::~WaitCursor() { Backend::current().setBusy(false); }

int messageBox(const MessageBoxRequest& request) {
    ++promptsShown;
    return Backend::current().prompter().messageBox(request);
}

void beep(unsigned type) { Backend::current().prompter().beep(type); }

unsigned promptCount() { return promptsShown.load(); }

}  // namespace plat::ui
