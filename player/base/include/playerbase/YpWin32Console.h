#pragma once
// The console window: a text box with Clear, Save, Close and Suspend Output,
// made from dialog 284 of the player core's resources. Lines printed from any
// thread go into a buffer of 8191 bytes (the older half is dropped when it
// fills) and reach the window through posted messages.

#include <playerbase/YpConsole.h>

#include <platformui/Types.h>

#include <memory>
#include <mutex>
#include <string>

class YpConsoleDialog;

class YpWin32Console : public YpConsole {
public:
    static constexpr size_t kBufferSize = 8192;
    static constexpr unsigned kShowBuffer = 1025, kShowWindow = 1026;

    // A new console for `owner` (not owned, may be null); null when the
    // window cannot be made.
    static YpWin32Console* create(YpConsoleOwner* owner);
    ~YpWin32Console() override;

    void print(const char* text) override;
    void show() override;
    void hide() override;
    void lock() override;
    void unlock() override;
    void raise() override;
    int getConsoleType() override { return 2; }
    YpString* getText() override;

    // The window (tests and the program that hosts it).
    YpConsoleDialog& dialog() { return *dialog_; }
    // A placement clamped against the desktop as the console keeps it.
    static plat::ui::Rect clampPlacement(plat::ui::Rect placement, plat::ui::Rect desktop);

private:
    friend class YpConsoleDialog;
    explicit YpWin32Console(YpConsoleOwner* owner);
    bool open();
    void placeFromOwner();

    YpConsoleOwner* owner_;
    std::unique_ptr<YpConsoleDialog> dialog_;
    std::string buffer_;
    std::recursive_mutex mutex_;
};
