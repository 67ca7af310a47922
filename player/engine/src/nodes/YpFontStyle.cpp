/*
 * Reads a text style's fields once, in initialize(), and derives from them a full font name plus
 * plain member values. Family and style texts are looked up in tables whose positions double as
 * the Family and Style codes, and those codes then select the parts of the name.
 */
#include <playercore/YpFontStyle.h>

#include "NodeFieldValues.h"

#include <playercore/YpNodeClass.h>

#include <cstring>

namespace {
// The order must match kFamilyTexts, and that of kStyleSuffixes must match kStyleTexts, because an
// index found in one table is used in the other.
const char* const kFamilyNames[] = {"Times New Roman", "Arial", "Courier New"};
const char* const kStyleSuffixes[] = {"", " Bold", " Italic", " Bold Italic"};

// Exact texts, case included; the empty text is the first choice.
template <size_t N>
int codeOf(const char* text, const char* const (&names)[N]) {
    if (*text == '\0') return 0;
    for (size_t i = 0; i < N; ++i)
        if (std::strcmp(text, names[i]) == 0) return int(i);
    // An unknown text yields N, one past the last entry. initialize() tests for that value as
    // kOtherFamily or kOtherStyle before it indexes a table.
    return int(N);
}
const char* const kStyleTexts[] = {"PLAIN", "BOLD", "ITALIC", "BOLDITALIC"};
const char* const kFamilyTexts[] = {"SERIF", "SANS", "TYPEWRITER"};
}  // namespace

const YpNodeClass& YpFontStyle::nodeClass() {
    static const YpNodeClass c("YpFontStyle", ypNodeClassGuid(0x7A), nullptr,
                               {
                                   {"family", kYpMFString, kYpKindField, "SERIF"},
                                   {"horizontal", kYpSFBool, kYpKindField, "TRUE"},
                                   {"justify", kYpMFString, kYpKindField, "BEGIN"},
                                   {"language", kYpSFString, kYpKindField, nullptr},
                                   {"leftToRight", kYpSFBool, kYpKindField, "TRUE"},
                                   {"size", kYpSFFloat, kYpKindField, "1.0"},
                                   {"spacing", kYpSFFloat, kYpKindField, "1.0"},
                                   {"style", kYpSFString, kYpKindField, "PLAIN"},
                                   {"topToBottom", kYpSFBool, kYpKindField, "TRUE"},
                               });
    return c;
}

YpNode* YpFontStyle::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpFontStyle>(block, type, scene);
}

YpNode* createYpFontStyle(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpFontStyle::create(block, type, scene);
}

YpFontStyle::YpFontStyle(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene) {}

const YpGuid& YpFontStyle::getTypeGuid() const { return nodeClass().getGuid(); }

const YpString& YpFontStyle::getDefaultFontName() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const YpString name(kFamilyNames[kSerif]);
    return name;
}

void YpFontStyle::initialize(YpExecutionContext*) {
    language_ = static_cast<YpSFString*>(currentClassField(kLanguage))->value;
    style_ = static_cast<YpSFString*>(currentClassField(kStyle))->value;
    YpMFString* families = listField<YpMFString>(this, kFamily);
    familyCount_ = families->getCount();
    // The cast relies on the enumerators having the same order as the table: "ITALIC" is found at
    // 2 and must be the Style with that value.
    styleCode_ = Style(codeOf(style_.getString(), kStyleTexts));
    // Only the first family counts.
    if (familyCount_ > 0) {
        familyCode_ = Family(codeOf(families->getValues()[0].getString(), kFamilyTexts));
        familiesUsed_ = true;
    }
    // An unknown family is taken as a font name itself, and an unknown style is appended after a
    // space. "SANS" with "BOLD" gives "Arial Bold"; "MyFont" with "OBLIQUE" gives "MyFont
    // OBLIQUE".
    fontName_ = familyCode_ == kOtherFamily ? families->getValues()[0].getString()
                                            : kFamilyNames[familyCode_];
    if (styleCode_ == kOtherStyle) {
        fontName_.append(" ");
        fontName_.append(style_.getString());
    } else {
        fontName_.append(kStyleSuffixes[styleCode_]);
    }
    // This keeps a pointer to the node's own field, where the values around it are copies.
    justify_ = listField<YpMFString>(this, kJustify);
    size_ = floatField(this, kSize);
    spacing_ = floatField(this, kSpacing);
    horizontal_ = boolField(this, kHorizontal);
    leftToRight_ = boolField(this, kLeftToRight);
    topToBottom_ = boolField(this, kTopToBottom);
}
