#pragma once
// The player's console: the log lines of a scene in a modeless window that
// any thread may print to. YpConsole is the interface the control panel
// holds; YpWin32Console.h is the window.

#include <atomic>
#include <cstdint>

class YpString;

class YpConsole {
public:
    virtual ~YpConsole();
    virtual void print(const char* text) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void lock() = 0;
    virtual void unlock() = 0;
    virtual void raise() = 0;
    virtual void suspendOutput() { suspended_ = 1; }
    virtual void resumeOutput() { suspended_ = 0; }
    virtual int isOutputSuspended() { return suspended_; }
    virtual int isShown() { return shown_; }
    virtual int getConsoleType() = 0;
    // A new string with the buffered text; free it with ypDeleteString.
    virtual YpString* getText() = 0;

protected:
    std::atomic<int32_t> shown_{0};
    std::atomic<int32_t> suspended_{0};
};

// What the console's owner (the scene's control panel) offers it.
class YpConsoleOwner {
public:
    virtual ~YpConsoleOwner() = default;
    // kind 2: the user cleared the console.
    virtual void notify(int kind) = 0;
    virtual void getPlacement(int* x, int* y, int* width, int* height) = 0;
    virtual void setPlacement(int x, int y, int width, int height) = 0;
};
