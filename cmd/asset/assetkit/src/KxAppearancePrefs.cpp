/*
 * Keeps an element's appearance choice (a palette item number and three strings) as generic data
 * under the key "Appearance", and turns it into text and back. A start-up task registers the
 * factory, which makes a record for a selectable element. Field order in write and read must stay
 * the same, since the text carries no field names.
 */
#include <assetkit/KxAppearancePrefs.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxElement.h>
#include <framework/KxSelectableElement.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace {
std::string utf8(const QbString& text) {
    // The std::string copies the characters before the temporary QbCharString is destroyed at the
    // end of this statement.
    return std::string(static_cast<const char*>(QbCharString(text)));
}

void appendQuoted(QbString& out, const QbString& field) {
    std::string text = " `";
    for (char c : utf8(field)) {
        if (c == '`' || c == '\\') text += '\\';
        text += c;
    }
    text += '`';
    out += QbString(text.c_str());
}

// The next backquoted field of `text`, escapes undone; false, text unchanged,
// without an opening or closing backquote.
bool takeQuoted(QbString& text, QbString& field) {
    const std::string in = utf8(text);
    size_t i = 0;
    while (i < in.size() && (in[i] == ' ' || in[i] == '\t' || in[i] == '\n' || in[i] == '\r')) ++i;
    if (i >= in.size() || in[i] != '`') return false;
    std::string value;
    for (++i; i < in.size(); ++i) {
        // A backslash is dropped only before a backquote or another backslash, the two characters
        // appendQuoted escapes; elsewhere it stays. The input `a\`b` c gives the field a`b and
        // leaves " c" in text.
        if (in[i] == '\\' && i + 1 < in.size() && (in[i + 1] == '`' || in[i + 1] == '\\')) {
            value += in[++i];
        } else if (in[i] == '`') {
            field = QbString(value.c_str());
            text = QbString(in.substr(i + 1).c_str());
            return true;
        } else {
            value += in[i];
        }
    }
    return false;
}

const QbStartupTask appearancePrefsTask("FuncregisterAppearancePrefsContainer", 200,
                                        &registerAppearancePrefsContainer);

// A record replacing an earlier one frees it; the element's table would
// otherwise just forget it.
KxSelectableElement* withoutOldRecord(KxSelectableElement* owner) {
    if (owner != nullptr) delete owner->removeGenericData(QbString("Appearance"));
    return owner;
}
}  // namespace

// The helper runs while the base constructor's argument is evaluated, so the old record is gone
// before the new one is handed to the base.
KxAppearancePrefs::KxAppearancePrefs(KxSelectableElement* owner)
    : KxGenericDataContainer(withoutOldRecord(owner), QbString("Appearance")) {}

KxAppearancePrefs::~KxAppearancePrefs() = default;

void KxAppearancePrefs::write(QbString& out) {
    // With item 3 and the strings p, q and an empty one, the output is " 3 `p` `q` ``"; an empty
    // string still gets its quotes.
    out += QbString((" " + std::to_string(paletteItem)).c_str());
    appendQuoted(out, pageName);
    appendQuoted(out, paletteName);
    appendQuoted(out, oldUrl);
}

bool KxAppearancePrefs::read(QbString& text, int fileVersion) {
    if (fileVersion < kFirstFileVersion) return false;
    QbString token;
    if (!KxElement::getToken(text, token, 0)) return false;
    const std::string digits = utf8(token);
    char* end = nullptr;
    // strtol sets errno on overflow but doesn't clear it on success, so a stale value would reject
    // a good number. The INT bounds matter where long is wider than int.
    errno = 0;
    const long item = std::strtol(digits.c_str(), &end, 10);
    if (end == digits.c_str() || *end != '\0' || errno != 0 || item < INT_MIN || item > INT_MAX)
        return false;
    paletteItem = static_cast<int>(item);
    for (QbString* field : {&pageName, &paletteName, &oldUrl}) {
        QbString value;
        if (takeQuoted(text, value))
            *field = value;
        else if (field->getLength() != 0)
            return false;
    }
    return true;
}

void KxAppearancePrefs::copy(const KxAppearancePrefs* other) {
    if (other == nullptr) return;
    pageName = other->pageName;
    paletteName = other->paletteName;
    paletteItem = other->paletteItem;
    oldUrl = other->oldUrl;
}

KxGenericDataContainer* createAppearancePrefsContainer(KxElement* element) {
    auto* selectable = dynamic_cast<KxSelectableElement*>(element);
    // The cast gives null both for a null element and for one that isn't selectable, and no record
    // is made then.
    if (selectable == nullptr) return nullptr;
    return new KxAppearancePrefs(selectable);
}

void registerAppearancePrefsContainer() {
    KxGenericDataContainer::registerType(QbString("Appearance"), &createAppearancePrefsContainer);
}
