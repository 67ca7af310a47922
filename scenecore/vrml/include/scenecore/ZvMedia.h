#pragma once
// The node layer's media services: the one media manager, reading image
// files into pixel buffers, power-of-two scaling for textures, and
// ZvMediaSync, with which the user-interface thread waits for an event of
// the media core's thread. Buffers handed out belong to the caller, who
// releases them with freeImage.

#include <mediacore/MvEvent.h>

#include <cstdint>

class KqrSyncLock;
class MvManager;
class SbString;
namespace webfetch {
class Request;
}

class ZvMedia {
public:
    ZvMedia() = delete;

    // Creates the media manager once; the database start-up calls it.
    static void initMedia();
    static MvManager* getMediaManager() { return mediaManager; }
    // A changed handle goes to the media manager with the media-window option.
    static void setWindowHandle(void* handle);

    // 1 and the image's buffer, or 0 with the outputs untouched.
    static int readImage(const char* path, int& width, int& height, int& components,
                         unsigned char*& pixels);
    // Reads the request's local file.
    static int readImage(webfetch::Request* request, int& width, int& height, int& components,
                         unsigned char*& pixels);
    // As readImage, then scaled to powers of two when needed.
    static int readPower2Image(webfetch::Request* request, int& width, int& height, int& components,
                               unsigned char*& pixels);
    // 1 and a scaled copy, or 0 and the same buffer when the sizes fit.
    static int resizePower2Image(int width, int height, int components, unsigned char* pixels,
                                 int& newWidth, int& newHeight, unsigned char*& newPixels);
    // A copy of width * height * components bytes; null when that is 0.
    static unsigned char* copyImage(int width, int height, int components,
                                    const unsigned char* pixels);
    static void freeImage(unsigned char* pixels);

    // Exponent of the smallest power of two not below n (0 for n < 1).
    static int nextPowerOf2(int n);
    // Exponent of the nearer power of two by the two leading bits (n >= 1).
    static int nearestPowerOf2(int n);
    // The largest texture side: the current GL context's, else 512.
    static int getMaxTextureSize();

    // Entry i: whole part of log2(i), -1 for 0.
    static const signed char powerTable[16];

private:
    static inline MvManager* mediaManager = nullptr;
    static inline void* windowHandle = nullptr;
    static inline int maxTextureSize = -1;
};

// Lets the user-interface thread wait until the media core's thread answers.
class ZvMediaSync : public MvEventListener {
public:
    using Callback = void(void* userData, MvEvent* event);

    ZvMediaSync(Callback* callback, void* userData);
    ~ZvMediaSync() override;
    ZvMediaSync(const ZvMediaSync&) = delete;
    ZvMediaSync& operator=(const ZvMediaSync&) = delete;

    // 1 once released; 0 when the time-out ran out first (a failure).
    int wait();
    void release();
    void eventCallback(MvEvent* event) override;

    // How long wait() waits, 10 s unless a test sets less.
    static void setWaitTimeout(int32_t milliseconds) { waitTimeoutMs = milliseconds; }
    static int32_t getWaitTimeout() { return waitTimeoutMs; }

private:
    KqrSyncLock* lock;
    Callback* callback;
    void* userData;
    static inline int32_t waitTimeoutMs = 10000;
};
