#include <scenecore/ZvURL.h>

ZvURL::ZvURL(const SbString& url, const SbString&) : text(url) {}
ZvURL::ZvURL(const SbString&, const SbString&, uint16_t, const SbString&, const SbString&,
             const SbString&, const SbString&) {}
ZvURL::ZvURL(const SbString&, uint16_t, const SbString&, const SbString&, const SbString&,
             const SbString&) {}
ZvURL::~ZvURL() = default;
SbString ZvURL::getDecodedURLString() const { return text; }
SbString ZvURL::getScheme() const { return ""; }
SbString ZvURL::getHostName() const { return ""; }
uint16_t ZvURL::getPort() const { return 0; }
SbString ZvURL::getUserName() const { return ""; }
SbString ZvURL::getPassword() const { return ""; }
SbString ZvURL::getPath() const { return ""; }
SbString ZvURL::getDecodedPath() const { return ""; }
SbString ZvURL::getExtraInfo() const { return ""; }
SbString ZvURL::getRelativeURLString(const ZvURL&) const { return text; }
SbBool ZvURL::isFileURL() const { return FALSE; }
void ZvURL::ctorCommon(const SbString&, const SbString&, uint16_t, const SbString&,
                       const SbString&, const SbString&, const SbString&) {}
void ZvURL::regularize() {}
