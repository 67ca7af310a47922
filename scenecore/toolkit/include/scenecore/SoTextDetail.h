#pragma once
// Which string and character of a text shape was hit, and for 3D text which
// part of the character (the value of the 3D text's part enumeration).

#include <cstdint>

#include <scenecore/SoDetail.h>

class SoTextDetail : public SoDetail {
    SO_DETAIL_HEADER(SoTextDetail)

    SoTextDetail() = default;

    void setStringIndex(int32_t i) { stringIndex = i; }
    int32_t getStringIndex() const { return stringIndex; }
    void setCharacterIndex(int32_t i) { characterIndex = i; }
    int32_t getCharacterIndex() const { return characterIndex; }
    void setPart(int part) { partValue = part; }
    int getPart() const { return partValue; }

private:
    int32_t stringIndex = -1;
    int32_t characterIndex = -1;
    int partValue = -1;
};
