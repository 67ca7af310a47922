#pragma once
// The two kinds of publishing document: a VRML world, whose references are
// followed and rewritten, and a black box, copied byte for byte.

#include <string>

class PrDocumentType {
public:
    enum Types { Blackbox = 0, Vrml = 2 };

    // Vrml when the scene reader recognises the file as a world of any kind.
    static Types IsA(const std::string& path);
    static Types IsA(int value) { return value == Vrml ? Vrml : Blackbox; }
};
