// URLs named by worlds: the first line of the input is the URL, the second
// the base it is resolved against. Every part is taken, the URL is composed
// again from its parts and written relative to the base.

#include <scenecore/ZvURL.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    const std::string url = input.substr(0, split);
    const std::string base = split == std::string::npos ? std::string() : input.substr(split + 1);
    const ZvURL resolved(url.c_str(), base.c_str());
    const ZvURL baseURL(base.c_str(), "");
    resolved.getDecodedURLString();
    resolved.getDecodedPath();
    const ZvURL composed(resolved.getScheme(), resolved.getHostName(), resolved.getPort(),
                         resolved.getUserName(), resolved.getPassword(), resolved.getPath(),
                         resolved.getExtraInfo());
    resolved.getRelativeURLString(baseURL);
    baseURL.getRelativeURLString(composed);
    return 0;
}
