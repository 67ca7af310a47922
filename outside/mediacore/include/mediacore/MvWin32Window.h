#pragma once
// The media window: the host window handle the media core is given for
// playback. It carries only that handle.

class MvWin32Window {
public:
    explicit MvWin32Window(void* handle) : handle_(handle) {}
    virtual ~MvWin32Window();
    MvWin32Window(const MvWin32Window&) = delete;
    MvWin32Window& operator=(const MvWin32Window&) = delete;

    void* getHandle() const { return handle_; }

private:
    void* handle_;
};
