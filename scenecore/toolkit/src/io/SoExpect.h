#pragma once
// Reading a required punctuation character, with the read error when the
// input holds something else.

#include <scenecore/SoError.h>
#include <scenecore/SoInput.h>

inline SbBool soExpectChar(SoInput* in, char expected) {
    char c;
    if (!in->read(c)) {
        SoReadError::post(in, "Expected '%c'; got EOF", expected);
        return FALSE;
    }
    if (c != expected) {
        SoReadError::post(in, "Expected '%c'; got '%c'", expected, c);
        return FALSE;
    }
    return TRUE;
}
