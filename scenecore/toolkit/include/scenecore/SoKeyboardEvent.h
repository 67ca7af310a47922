#pragma once
// A key going down or up. Keys of printable characters carry their ASCII
// code (letters in lower case); other codes are the window layer's choice.

#include <cstdint>

#include <scenecore/SoButtonEvent.h>

class SoKeyboardEvent : public SoButtonEvent {
    SO_EVENT_HEADER(SoKeyboardEvent, SoButtonEvent, "KeyboardEvent")

    enum Key : int32_t {
        ANY = 0,
        SPACE = ' ',
        APOSTROPHE = '\'',
        COMMA = ',',
        MINUS = '-',
        PERIOD = '.',
        SLASH = '/',
        NUMBER_0 = '0',
        NUMBER_1 = '1',
        NUMBER_2 = '2',
        NUMBER_3 = '3',
        NUMBER_4 = '4',
        NUMBER_5 = '5',
        NUMBER_6 = '6',
        NUMBER_7 = '7',
        NUMBER_8 = '8',
        NUMBER_9 = '9',
        SEMICOLON = ';',
        EQUAL = '=',
        BRACKETLEFT = '[',
        BACKSLASH = '\\',
        BRACKETRIGHT = ']',
        GRAVE = '`',
        A = 'a',
        B = 'b',
        C = 'c',
        D = 'd',
        E = 'e',
        F = 'f',
        G = 'g',
        H = 'h',
        I = 'i',
        J = 'j',
        K = 'k',
        L = 'l',
        M = 'm',
        N = 'n',
        O = 'o',
        P = 'p',
        Q = 'q',
        R = 'r',
        S = 's',
        T = 't',
        U = 'u',
        V = 'v',
        W = 'w',
        X = 'x',
        Y = 'y',
        Z = 'z',
    };

    void setKey(Key k) { key = k; }
    Key getKey() const { return key; }
    // A keyboard event with the key pressed (released); ANY matches every key.
    static SbBool isKeyPressEvent(const SoEvent* e, Key whichKey);
    static SbBool isKeyReleaseEvent(const SoEvent* e, Key whichKey);
    // The character the key types, with shift; 0 for keys that type none.
    char getPrintableCharacter() const;

private:
    Key key = ANY;
};
