/*
 * Checks the limits as a set: one value out of range makes the whole set invalid.
 */
#include <webfetch/FetchOptions.h>

namespace webfetch {

bool FetchOptions::valid() const {
    return connectTimeout.count() > 0 && totalTimeout.count() > 0 && maxBytes > 0 &&
           maxRedirects >= 0 && maxRedirects <= 50 && maxConcurrent >= 1 && maxConcurrent <= 64;
}

}  // namespace webfetch
