#pragma once
// Services the platform supplies to UI code: prompts and beeps, file
// choosers, the clipboard, opening URLs, screen facts, input state and the
// wait cursor. The current backend provides them.

#include <platformui/Types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plat::ui {

class Window;

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    unsigned style = mb::Ok;
    unsigned helpId = 0;
    ResourceRef source;  // the text's (module, id) when it came from a resource
    Window* owner = nullptr;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    // Answers IDOK .. IDNO.
    virtual int messageBox(const MessageBoxRequest& request) = 0;
    // 0xFFFFFFFF: the simple beep.
    virtual void beep(unsigned type) = 0;
};

struct FileFilter {
    std::string name;
    std::string pattern;  // "*.log;*.txt"
};

struct FileRequest {
    enum Mode { Open, Save, Folder } mode = Open;
    std::vector<FileFilter> filters;
    int filterIndex = 0;
    std::string defaultExtension;
    std::string initialName;
    std::string initialFolder;
    std::string title;
    bool multiple = false;
    bool overwritePrompt = false;
    bool mustExist = false;
    bool showHelp = false;
    unsigned helpId = 0;
    // The help button; the chooser stays open.
    std::function<void()> onHelp;
    Window* owner = nullptr;
};

struct FileResult {
    int button = IDCANCEL;
    std::string folder;              // without a trailing separator
    std::vector<std::string> names;  // file names inside folder (none in folder mode)
    int filterIndex = 0;
    // folder/name of the first name, or the folder in folder mode.
    std::string path() const;
    // The result of full paths a chooser answered: the folder they share and
    // the names below it.
    static FileResult fromPaths(const std::vector<std::string>& paths);
};

// Where a chooser opens: the request's folder; else the folder of a full
// initial name; else the folder last chosen for the same kind of request;
// else `home`. `remembered` maps a kind (requestKind) to its last folder.
std::string chooserStartFolder(const FileRequest& request,
                               const std::map<std::string, std::string>& remembered,
                               const std::string& home);
// The kind of a request, for remembering its folder: its filters, and
// whether it asks for a folder.
std::string requestKind(const FileRequest& request);

class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual FileResult choose(const FileRequest& request) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's contents with every format given.
    virtual bool set(const std::map<std::string, std::string>& formats) = 0;
    virtual std::optional<std::string> get(const std::string& format) = 0;
    virtual bool has(const std::string& format) = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    virtual bool open(const std::string& url) = 0;
};

struct FontDesc {
    std::string face = "Sans";
    int height = 8;  // points when positive, pixels when negative
    bool bold = false, italic = false;
};

class Screen {
public:
    virtual ~Screen() = default;
    virtual Size size() const = 0;
    virtual int depth() const = 0;
    virtual int dpi() const = 0;
    virtual Colour systemColour(int index) const = 0;
    virtual int metric(int index) const = 0;
    virtual Ms doubleClickTime() const = 0;
    // Horizontal and vertical dialog base units of a dialog font.
    virtual Size dialogBaseUnits(const FontDesc& font) const = 0;
};

// Screen::metric indices: the width of a vertical scroll bar and the
// height of a horizontal one.
namespace metric {
constexpr int CxVScroll = 2, CyHScroll = 3;
}

// Windows system colour indices (COLOR_WINDOW and the others), as stored
// colours and drawing code name them.
namespace sys {
constexpr int Window = 5, WindowText = 8, BtnFace = 15, BtnShadow = 16, BtnText = 18,
              Highlight = 13, BtnHighlight = 20;
}

class Input {
public:
    virtual ~Input() = default;
    virtual bool keyDown(Key key) const = 0;
    virtual bool shiftDown() const = 0;
    virtual Point pointer() const = 0;
    virtual Ms messageTime() const = 0;
    virtual bool buttonUpPending() const = 0;
};

// The application's help hook: (context, command) as WinHelp takes them.
using HelpHook = std::function<void(unsigned context, unsigned command)>;
void setHelpHook(HelpHook hook);
void callHelp(unsigned context, unsigned command);
constexpr unsigned HELP_CONTEXT = 1;

// Shows the busy cursor while it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Shortcuts to the current backend's services.
int messageBox(const MessageBoxRequest& request);
void beep(unsigned type = 0xFFFFFFFF);
// How many message boxes were opened so far (a click ends when one opens).
unsigned promptCount();

}  // namespace plat::ui
