#pragma once
// Assets whose content is a file named by a URL (images, sounds, scenes),
// and assets that fill the page's background. Listeners of URL_CHANGED_CB
// see the new URL in the call data before the asset's field changes.

#include <framework/KxAsset.h>

// The call data of URL_CHANGED_CB.
struct KxUrlCallback {
    KxElement* sender = nullptr;
    QbString url;
    QbString fieldName;
};

class KxBackgroundAsset : public KxAsset {
    KX_ELEMENT_HEADER()

public:
    static const QbCallbackID URL_CHANGED_CB;
    explicit KxBackgroundAsset(KxMetaMgr* metaMgr);
};

class KxURLAsset : public KxAsset {
    KX_ELEMENT_HEADER()

public:
    enum UrlType { URL_IMAGE = 0, URL_SOUND = 1, URL_SCENE = 2 };
    static const QbCallbackID URL_CHANGED_CB;

    explicit KxURLAsset(KxMetaMgr* metaMgr);

    // "file://" and the absolute path with space, '#', '%', '?' and bytes
    // outside printable ASCII percent-escaped, so the URL leads to that
    // file; false, `out` untouched, for a path that is not absolute.
    static bool convertDosToUrl(QbString path, QbString& out);
    // Stores the URL of a file path (empty stays empty) as "url" entry 0;
    // 0 for a path that cannot be made a URL, nothing changed then.
    virtual int setUrl(QbString url, KxMetaMgr* metaMgr);
    virtual UrlType getUrlType() { return URL_IMAGE; }
};
