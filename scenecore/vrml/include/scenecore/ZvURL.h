#pragma once
// The URL value type of the VRML97 layer: one URL text, resolved against a
// base when made, split into its parts on demand, composed from parts, with
// local file references kept in one regular "file:" form. Fetching, Inline and
// the writer use it; script URLs pass through untouched.

#include <scenecore/SbBasic.h>
#include <scenecore/SbString.h>

#include <cstdint>

class ZvURL {
public:
    // No URL.
    ZvURL() = default;
    // `url` resolved against `base`; empty when it cannot be resolved or has
    // no scheme afterwards.
    ZvURL(const SbString& url, const SbString& base);
    // Composed from parts (an empty part is absent), then regularized; empty
    // when the result has no scheme.
    ZvURL(const SbString& scheme, const SbString& hostName, uint16_t port, const SbString& userName,
          const SbString& password, const SbString& path, const SbString& extraInfo);
    virtual ~ZvURL();

    ZvURL(const ZvURL& other) = default;
    ZvURL& operator=(const ZvURL& other) = default;

    // Exact comparison of the texts.
    bool operator==(const ZvURL& other) const { return text == other.text; }
    bool operator!=(const ZvURL& other) const { return !(*this == other); }

    SbBool isEmpty() const { return text.getLength() == 0; }
    SbString getURLString() const { return text; }
    // Every "%20" turned into a blank; nothing else decoded.
    SbString getDecodedURLString() const;

    // The parts as written (still escaped); "" when absent or when the text is
    // no URL.
    SbString getScheme() const;
    SbString getHostName() const;
    // The port named, else the scheme's default; 0 when the text is no URL.
    uint16_t getPort() const;
    SbString getUserName() const;
    SbString getPassword() const;
    // The path without the extra information; "/C|/x" style drives become
    // "C:/x".
    SbString getPath() const;
    // getPath of the text with every "%20" decoded.
    SbString getDecodedPath() const;
    // The part from "?" or "#" on, with that character.
    SbString getExtraInfo() const;

    // This file URL written relative to the file URL `base`; the full text
    // when either is no file URL, the drives differ or the hosts differ.
    SbString getRelativeURLString(const ZvURL& base) const;

    // Whether the scheme is "file", in any case.
    SbBool isFileURL() const;

private:
    // Composes a "file" URL without regularizing it.
    ZvURL(const SbString& hostName, uint16_t port, const SbString& userName,
          const SbString& password, const SbString& path, const SbString& extraInfo);

    void ctorCommon(const SbString& scheme, const SbString& hostName, uint16_t port,
                    const SbString& userName, const SbString& password, const SbString& path,
                    const SbString& extraInfo);
    // Gives local file references the one "file:" form.
    void regularize();

    SbString text;
};
