#include <scenecore/JwSFPointer.h>

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <string>

SO_SFIELD_SOURCE(JwSFPointer, void*, void*)

void JwSFPointer::initClass() {
    if (!classTypeId.isBad()) return;
    classTypeId =
        SoType::createType(SoSField::getClassTypeId(), "SFPointer", &JwSFPointer::createInstance);
}

SbBool JwSFPointer::readValue(SoInput* in) {
    // The number is consumed, never turned into a pointer.
    char c;
    if (!in->read(c)) return FALSE;
    std::string text(1, c);
    while (in->get(c)) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            in->putBack(c);
            break;
        }
        text += c;
    }
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return FALSE;
    for (size_t i = 2; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return FALSE;
    setValue(nullptr);
    return TRUE;
}

void JwSFPointer::writeValue(SoOutput* out) const {
    char text[32];
    std::snprintf(text, sizeof text, "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(value));
    out->write(text);
}
