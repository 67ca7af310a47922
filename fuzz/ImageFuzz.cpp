// Image reading through the image API, in whichever build the target links
// (imagebase: the player's, imageload: the authoring side's): the input is
// an image file of any format; every image of it is read, and the first is
// resized, as the player and the scene core do with textures.

#include <imagebase/YpImage.h>

#include <kvl/kvlError.h>

#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#include <string>

namespace {

void quiet(void*, int32_t, const char*, va_list*) {}

// A file in memory, named through /proc so that the image API opens it by
// name as it opens any file.
class MemoryFile {
public:
    MemoryFile(const uint8_t* data, size_t size) : fd_(memfd_create("image", 0)) {
        if (fd_ < 0) return;
        size_t done = 0;
        while (done < size) {
            ssize_t n = write(fd_, data + done, size - done);
            if (n <= 0) break;
            done += size_t(n);
        }
        name_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~MemoryFile() {
        if (fd_ >= 0) close(fd_);
    }
    const std::string& name() const { return name_; }

private:
    int fd_;
    std::string name_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kvlSetErrorHandler(quiet, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFile file(data, size);
    if (file.name().empty()) return 0;
    YpImage image;
    if (image.readImage(file.name()) != 1) return 0;
    image.getProperty(YpAllOrNothingAlpha);
    image.getProperty(YpQuality);
    const int32_t count = image.getProperty(YpImageCount);
    for (int32_t i = 1; i < count; ++i) {
        if (image.readImage(i) != 1) break;
        image.getProperty(YpFrameDuration);
        image.getProperty(YpXPosition);
        image.getProperty(YpYPosition);
    }
    if (image.data) image.resizeImage(7, 5);
    return 0;
}
