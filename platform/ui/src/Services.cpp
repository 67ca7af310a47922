#include <platformui/Backend.h>
#include <platformui/Services.h>

#include <atomic>
#include <mutex>

namespace plat::ui {

namespace {
std::mutex g_helpMutex;
HelpHook g_help;
std::atomic<unsigned> g_prompts{0};
}  // namespace

std::string FileResult::path() const {
    if (names.empty()) return folder;
    if (folder.empty()) return names.front();
    return folder + "/" + names.front();
}

void setHelpHook(HelpHook hook) {
    std::lock_guard<std::mutex> lock(g_helpMutex);
    g_help = std::move(hook);
}

void callHelp(unsigned context, unsigned command) {
    HelpHook hook;
    {
        std::lock_guard<std::mutex> lock(g_helpMutex);
        hook = g_help;
    }
    if (hook) hook(context, command);
}

WaitCursor::WaitCursor() { Backend::current().setBusy(true); }
WaitCursor::~WaitCursor() { Backend::current().setBusy(false); }

int messageBox(const MessageBoxRequest& request) {
    ++g_prompts;
    return Backend::current().prompter().messageBox(request);
}

void beep(unsigned type) { Backend::current().prompter().beep(type); }

unsigned promptCount() { return g_prompts.load(); }

}  // namespace plat::ui
