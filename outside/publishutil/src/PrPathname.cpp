/*
 * Cuts at the last '/' and then at the name's last dot, leaving each separator in a part so that
 * joining restores the path.
 */
#include <publishutil/PrPathname.h>

void PrPathname::setPath(const std::string& path) {
    drive.clear();
    const size_t slash = path.rfind('/');
    // Without a slash this is 0: dir becomes empty and the whole path is the name.
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    dir = path.substr(0, nameStart);
    const std::string name = path.substr(nameStart);
    // A leading dot starts a hidden name, not an extension.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        fname = name;
        ext.clear();
    } else {
        fname = name.substr(0, dot);
        ext = name.substr(dot);
    }
}
