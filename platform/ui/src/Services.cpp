/*
 * Holds small services used around the windows: turning chosen paths into a folder and names,
 * finding the folder a file chooser starts in, passing help requests to an installed hook, and
 * sending message boxes, beeps and the busy state to the backend. The prompt counter lets
 * Window::clickFocus notice a box that came up while the focus moved.
 */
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

FileResult FileResult::fromPaths(const std::vector<std::string>& paths) {
    FileResult result;
    if (paths.empty()) return result;
    auto parentOf = [](const std::string& p) {
        const size_t slash = p.rfind('/');
        return slash == std::string::npos ? std::string() : p.substr(0, slash);
    };
    // The longest folder every path lies in.
    std::string folder = parentOf(paths.front());
    // Shortens the folder until each path begins with it and a slash: for /a/b/x and /a/c/y it
    // starts as /a/b and ends as /a.
    for (const std::string& p : paths)
        while (!folder.empty() && p.compare(0, folder.size() + 1, folder + "/") != 0)
            folder = parentOf(folder);
    if (folder.empty() && !paths.front().empty() && paths.front()[0] == '/') folder = "/";
    result.button = IDOK;
    result.folder = folder == "/" ? "" : folder;
    const size_t skip = folder.empty() ? 0 : folder == "/" ? 1 : folder.size() + 1;
    for (const std::string& p : paths) result.names.push_back(p.substr(skip));
    // The root keeps its slash on the names: "" + "/" + name would lose it.
    if (folder == "/")
        for (std::string& n : result.names) n = "/" + n;
    return result;
}

std::string requestKind(const FileRequest& request) {
    // Opening and saving a kind of file share its folder.
    std::string kind = request.mode == FileRequest::Folder ? "folder" : "file";
    for (const FileFilter& f : request.filters) kind += "|" + f.pattern;
    return kind;
}

std::string chooserStartFolder(const FileRequest& request,
                               const std::map<std::string, std::string>& remembered,
                               const std::string& home) {
    // An explicit folder wins, then the one in the suggested name, then the one remembered for
    // this kind of request, and home comes last.
    if (!request.initialFolder.empty()) return request.initialFolder;
    const size_t slash = request.initialName.rfind('/');
    if (slash != std::string::npos) return slash == 0 ? "/" : request.initialName.substr(0, slash);
    if (auto it = remembered.find(requestKind(request)); it != remembered.end()) return it->second;
    return home;
}

void setHelpHook(HelpHook hook) {
    std::lock_guard<std::mutex> lock(helpHookMutex);
    installedHelpHook = std::move(hook);
}

void callHelp(unsigned context, unsigned command) {
    HelpHook hook;
    {
        std::lock_guard<std::mutex> lock(helpHookMutex);
        // The hook is copied and then called without the lock, so a hook may itself call
        // setHelpHook without blocking on the mutex.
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
