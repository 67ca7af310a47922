/*
 * Turns a slash-rooted path into a file URL and stores it in the url property of an asset, telling
 * listeners on the way.
 */
#include <framework/KxURLAsset.h>
#include <scenecore/SbString.h>

#include <string>

KX_ELEMENT_SOURCE(KxBackgroundAsset, KxAsset, nullptr);
KX_ELEMENT_SOURCE(KxURLAsset, KxAsset, nullptr);

// Both classes announce under the same name, hence the same id.
const QbCallbackID KxBackgroundAsset::URL_CHANGED_CB(QbString("URL_CHANGED_CB"));
const QbCallbackID KxURLAsset::URL_CHANGED_CB(QbString("URL_CHANGED_CB"));

KxBackgroundAsset::KxBackgroundAsset(KxMetaMgr* mgr) : KxAsset(mgr) { setPlanarFeedback(false); }

KxURLAsset::KxURLAsset(KxMetaMgr* mgr) : KxAsset(mgr) {}

bool KxURLAsset::convertDosToUrl(QbString path, QbString& out) {
    // The path's bytes as UTF-8, escaped one byte at a time.
    const std::string bytes(static_cast<const char*>(QbCharString(path)));
    if (bytes.empty() || bytes[0] != '/') return false;
    static const char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Controls, space, bytes from 0x7F up and three characters with a meaning in URLs become a
        // percent sign and two hex digits: a space, 0x20, gives %20.
        if (byte <= 0x20 || byte >= 0x7F || c == '#' || c == '%' || c == '?') {
            url += '%';
            url += hex[byte >> 4];
            url += hex[byte & 0xF];
        } else {
            url += c;
        }
    }
    out = QbString(url.c_str());
    return true;
}

int KxURLAsset::setUrl(QbString url, KxMetaMgr*) {
    QbString value;
    // An empty url skips the conversion and clears the property; a path without a leading slash is
    // refused before listeners hear of it.
    if (url.getLength() != 0 && !convertDosToUrl(url, value)) return 0;
    // Listeners get the path as passed in, not the escaped form, and run before the property
    // changes.
    KxUrlCallback data{this, url, QbString("url")};
    callCallbacks(URL_CHANGED_CB, &data);
    getPropertyTable().set1Value(QbString("url"), 0,
                                 SbString(static_cast<const char*>(QbCharString(value))));
    updateCapabilities();
    return 1;
}
