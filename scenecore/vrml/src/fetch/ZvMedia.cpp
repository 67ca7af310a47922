/*
 * Reads image files into raw pixel buffers, resizes them to power-of-two sides within GL's texture
 * limit, and sets up the media manager. Buffers that the readers hand out belong to the caller and
 * go back through freeImage. resizePower2Image returns the input buffer itself when nothing was
 * done, so its result must be checked before anything is freed. A small wait and release pair on a
 * thread lock completes the set.
 */
#include <scenecore/ZvMedia.h>

#include <imageload/YpImage.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvWin32Window.h>
#include <platformgl/Gl.h>
#include <portthread/KqrSyncLock.h>
#include <portthread/KqrThreadManager.h>
#include <scenecore/ZvDB.h>
#include <webfetch/RequestManager.h>

#include <cstring>
#include <string>

const signed char ZvMedia::powerTable[16] = {-1, 0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3};

namespace {

// A size of 8 or less rounds up, one beyond the largest is cut to it, any
// other goes to the nearer power of two.
int power2Side(int size, int largest) {
    // A size of 5 becomes 8, where the nearest power would have been 4. Above 8 the nearer one is
    // taken: 90 becomes 64 and 100 becomes 128.
    if (size <= 8) return 1 << ZvMedia::nextPowerOf2(size);
    if (size > largest) return largest;
    return 1 << ZvMedia::nearestPowerOf2(size);
}

std::string localFile(webfetch::Request* request) {
    webfetch::RequestManager* manager = ZvDB::getRequestManager();
    if (request == nullptr || manager == nullptr) return "";
    return manager->getFetchFileName(request);
}

}  // namespace

void ZvMedia::initMedia() {
    if (mediaManager == nullptr)
        mediaManager = MvManager::createManager(KqrThreadManager::getThreadManager());
}

void ZvMedia::setWindowHandle(void* handle) {
    // Setting the same handle again must not replace the manager's window.
    if (handle == windowHandle) return;
    windowHandle = handle;
    if (mediaManager == nullptr) return;
    mediaManager->setWindow(new MvWin32Window(handle));
    mediaManager->setOptions(kMvOptionMediaWindow);
}

int ZvMedia::readImage(const char* path, int& width, int& height, int& components,
                       unsigned char*& pixels) {
    if (path == nullptr) return 0;
    YpImage image(YpRenderBottomUp);
    if (image.readImage(path) != YpSuccess || image.data == nullptr) return 0;
    width = image.width;
    height = image.height;
    components = image.components;
    pixels = image.data;
    // The image object is local, so it is told to leave the buffer alone when it goes; from here
    // on the caller owns it.
    image.keepData = 1;
    return 1;
}

int ZvMedia::readImage(webfetch::Request* request, int& width, int& height, int& components,
                       unsigned char*& pixels) {
    const std::string file = localFile(request);
    if (file.empty()) return 0;
    return readImage(file.c_str(), width, height, components, pixels);
}

int ZvMedia::readPower2Image(webfetch::Request* request, int& width, int& height, int& components,
                             unsigned char*& pixels) {
    int w = 0, h = 0, c = 0;
    unsigned char* read = nullptr;
    if (!readImage(request, w, h, c, read)) return 0;
    int nw = w, nh = h;
    unsigned char* scaled = read;
    // Only a result of 1 means a second buffer was made and the first can go. Otherwise scaled is
    // still the buffer that was read, and freeing it would hand the caller a dead pointer.
    if (resizePower2Image(w, h, c, read, nw, nh, scaled)) freeImage(read);
    width = nw;
    height = nh;
    components = c;
    pixels = scaled;
    return 1;
}

int ZvMedia::getMaxTextureSize() {
    if (maxTextureSize < 0) {
        GLint size = -1;
        gl::GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        // Without a context GL answers nothing (or zero).
        maxTextureSize = size > 0 ? size : 512;
    }
    return maxTextureSize;
}

int ZvMedia::resizePower2Image(int width, int height, int components, unsigned char* pixels,
                               int& newWidth, int& newHeight, unsigned char*& newPixels) {
    const int largest = getMaxTextureSize();
    const int w = power2Side(width, largest);
    const int h = power2Side(height, largest);
    // With the size already right or nothing to resize, the input goes back unchanged; the 0 tells
    // the caller that no new buffer exists.
    if ((w == width && h == height) || pixels == nullptr || width <= 0 || height <= 0) {
        newWidth = width;
        newHeight = height;
        newPixels = pixels;
        return 0;
    }
    // Any count outside 1 to 3 is treated as four components.
    const int format = components >= 1 && components <= 3 ? components : 4;
    YpImage image(YpRenderBottomUp, pixels, width, height, format, 1);
    if (image.resizeImage(w, h) != YpSuccess || image.data == nullptr) {
        newWidth = width;
        newHeight = height;
        newPixels = pixels;
        return 0;
    }
    newWidth = image.width;
    newHeight = image.height;
    newPixels = image.data;
    image.keepData = 1;
    return 1;
}

unsigned char* ZvMedia::copyImage(int width, int height, int components,
                                  const unsigned char* pixels) {
    if (width <= 0 || height <= 0 || components <= 0 || pixels == nullptr) return nullptr;
    // Widened before multiplying, because 40000 by 40000 by 4 is 6.4 billion bytes and would
    // overflow an int.
    const size_t bytes = size_t(width) * size_t(height) * size_t(components);
    // Buffers are released through the image library, so made the same way.
    YpImage image(YpRenderBottomUp, const_cast<unsigned char*>(pixels), width, height, components,
                  1);
    // A result of another shape is refused, since callers rely on the size they passed in.
    if (image.data == nullptr || size_t(image.width) * image.height * image.components != bytes)
        return nullptr;
    image.keepData = 1;
    return image.data;
}

void ZvMedia::freeImage(unsigned char* pixels) {
    if (pixels != nullptr) YpImage::freeData(pixels);
}

int ZvMedia::nextPowerOf2(int n) {
    if (n < 1) return 0;
    // Taking 1 off first keeps exact powers where they are. For 17, m is 16, one shift by four
    // bits leaves 1, and the table gives 0, so the result is 0 + 4 + 1 = 5, that is 32. For 16, m
    // is 15 and the result is 3 + 0 + 1 = 4.
    unsigned m = static_cast<unsigned>(n - 1);
    int shift = 0;
    while (m & ~0xfu) {
        m >>= 4;
        shift += 4;
    }
    return powerTable[m] + shift + 1;
}

int ZvMedia::nearestPowerOf2(int n) {
    int count = 0;
    while (n > 1) {
        // Ending at 3 means that n lies in the upper half between two powers, so it rounds up: 12
        // goes 6, 3 and returns 4 (16), while 11 goes 5, 2, 1 and returns 3 (8).
        if (n == 3) return count + 2;
        n /= 2;
        ++count;
    }
    return count;
}

ZvMediaSync::ZvMediaSync(Callback* cb, void* data)
    : lock(KqrSyncLock::create()), callback(cb), userData(data) {}

ZvMediaSync::~ZvMediaSync() { delete lock; }

int ZvMediaSync::wait() {
    // A lock that could not be created counts as a failed wait, and release does nothing in that
    // case.
    if (lock == nullptr) return 0;
    return lock->wait(waitTimeoutMs) == 0;
}

void ZvMediaSync::release() {
    if (lock != nullptr) lock->signal();
}

void ZvMediaSync::eventCallback(MvEvent* event) {
    if (callback != nullptr) callback(userData, event);
}
