/*
 * Reads image files one at a time under a process-wide lock.
 */
#include "ImageApi.h"

#include <mutex>

int32_t ypReadImageFile(YpImage& image, const std::string& path) {
    static std::mutex reading;
    std::lock_guard<std::mutex> lock(reading);
    return image.readImage(path);
}
