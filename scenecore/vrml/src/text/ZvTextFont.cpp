/*
 * Finds outline fonts by face name and language and turns character codes into drawable glyphs.
 * find tries a style's names in order and shares the fonts it opens through a dictionary; getGlyph
 * makes a glyph on first demand and keeps it by code. When drawing, setUpLists must run before
 * renderGlyph: it ties a block of display lists, one per code, to the current GL context or falls
 * back to direct drawing. convertToUCS yields the 16-bit codes to look up.
 */
#include <scenecore/SbPList.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLDisplayList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoState.h>
#include <scenecore/UTF8Conversion.h>
#include <scenecore/WinFL.h>
#include <scenecore/ZvFontStyle.h>
#include <scenecore/ZvTextFont.h>
#include <scenecore/ZvTextGlyph.h>

#include <platformgl/Gl.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// Fonts by face name + "/" + language; never freed.
std::map<std::string, ZvTextFont*>& fontDictionary() {
    static auto* fonts = new std::map<std::string, ZvTextFont*>;
    return *fonts;
}

}  // namespace

ZvTextFont::ZvTextFont(const SbString& name, const SbString& language, WinFLContext* context,
                       WinFLFont* font)
    : name_(name),
      language_(language),
      context_(context),
      font_(font),
      slots_(kNumGlyphSlots),
      noOutline_(kNumGlyphSlots, false) {}

ZvTextFont::~ZvTextFont() = default;

WinFLContext* ZvTextFont::createFontContext() {
    return flCreateContext(0, 0, 0, 1.0f, 1.0f, nullptr);
}

void ZvTextFont::destroyFontContext(WinFLContext* context) {
    if (context != nullptr) flDestroyContext(context);
}

WinFLFont* ZvTextFont::createFont(WinFLContext* context, const SbString& name,
                                  const SbString& language) {
    // The font is created in the current context, so this one must be made current first.
    if (!flMakeCurrentContext(context)) return nullptr;
    // Glyphs are made at size 1; ZvText scales them to the style's size.
    static const float kSize = 1.0f;
    return flCreateFont(name.getString(), &kSize, 0, 0, language.getString());
}

ZvTextFont* ZvTextFont::find(const ZvFontStyle* style) {
    if (style == nullptr) return nullptr;
    SbStringList names;
    style->getFontNames(names);
    const SbString language = style->language.getValue();
    WinFLContext* context = nullptr;
    ZvTextFont* found = nullptr;
    for (int i = 0; i < names.getLength() && found == nullptr; ++i) {
        const SbString& name = *names[i];
        const std::string key = std::string(name.getString()) + "/" + language.getString();
        auto known = fontDictionary().find(key);
        if (known != fontDictionary().end()) {
            found = known->second;
            break;
        }
        // Made only when a name is not in the dictionary; if that name fails, the next one reuses
        // it.
        if (context == nullptr) context = createFontContext();
        if (context == nullptr) break;
        WinFLFont* font = createFont(context, name, language);
        if (font == nullptr) continue;
        found = new ZvTextFont(name, language, context, font);
        context = nullptr;  // the font keeps it
        fontDictionary()[key] = found;
    }
    // Frees the context only if no new font took it over.
    destroyFontContext(context);
    for (int i = 0; i < names.getLength(); ++i) delete names[i];
    return found;
}

ZvTextGlyph* ZvTextFont::getGlyph(uint32_t code) {
    if (code >= static_cast<uint32_t>(kNumGlyphSlots)) return nullptr;
    if (slots_[code] != nullptr) return slots_[code].get();
    // A missing outline is remembered, so WinFL isn't asked for it again.
    if (noOutline_[code]) return nullptr;
    // Another font may have made its own context or font current since the last call.
    if (flGetCurrentContext() != context_) flMakeCurrentContext(context_);
    if (flGetCurrentFont() != font_) flMakeCurrentFont(font_);
    WinFLOutline* outline = flGetOutline(font_, code);
    if (outline == nullptr) {
        noOutline_[code] = true;
        return nullptr;
    }
    slots_[code] = std::make_unique<ZvTextGlyph>(*outline, code);
    // The outline ends here, so the glyph must not keep pointers into it.
    flFreeOutline(outline);
    return slots_[code].get();
}

void ZvTextFont::dropListsOfOtherContext(SoState* state) {
    if (lists_ == nullptr || lists_->getContext() == SoGLCacheContextElement::get(state)) return;
    // The block's names mean nothing in this context; its own context frees it.
    lists_->unref(state);
    lists_ = nullptr;
    for (auto& glyph : slots_)
        if (glyph != nullptr) glyph->forgetList();
}

void ZvTextFont::setUpLists(SoGLRenderAction* action) {
    SoState* state = action->getState();
    dropListsOfOtherContext(state);
    // An open cache may be compiling a display list, and GL can't begin one list inside another,
    // so glyphs are then drawn directly.
    useLists_ = !SoCacheElement::anyOpen(state);
    if (useLists_ && lists_ == nullptr) {
        lists_ = new SoGLDisplayList(state, SoGLDisplayList::DISPLAY_LIST, kNumGlyphSlots);
        lists_->ref();
    }
    if (lists_ == nullptr) return;
    // A block that could not be made: glyphs draw directly.
    if (lists_->getFirstIndex() == 0) {
        useLists_ = false;
        return;
    }
    gl::ListBase(static_cast<GLuint>(lists_->getFirstIndex()));
    lists_->addDependency(state);
}

void ZvTextFont::renderGlyph(ZvTextGlyph* glyph) {
    if (glyph == nullptr) return;
    // With first index 1000, code 65 uses list 1065; 0 means no list.
    const unsigned id = useLists_ && lists_ != nullptr && lists_->getFirstIndex() != 0
                            ? static_cast<unsigned>(lists_->getFirstIndex()) + glyph->getCode()
                            : 0u;
    glyph->render(id);
}

std::vector<uint16_t> ZvTextFont::convertToUCS(const char* text) {
    std::vector<uint16_t> codes;
    if (text == nullptr) return codes;
    const size_t length = std::strlen(text);
    if (length == 0 || length > static_cast<size_t>(kUTF8MaxInputLength)) return codes;
    const int inLength = static_cast<int>(length);
    int bytes = 0;
    // The first call has no buffer and only measures; the second fills it.
    UTF8ToUCSBuffer(text, inLength, nullptr, &bytes, 2);
    std::vector<unsigned char> buffer(static_cast<size_t>(bytes) + 1);
    UTF8ToUCSBuffer(text, inLength, buffer.data(), &bytes, 2);
    codes.reserve(static_cast<size_t>(bytes) / 2);
    // Each code is two bytes, high byte first: 0x00, 0xE9 becomes 0x00E9.
    for (int i = 0; i + 1 < bytes; i += 2)
        codes.push_back(static_cast<uint16_t>((buffer[i] << 8) | buffer[i + 1]));
    return codes;
}
