#pragma once
// VRML97 text of field values on one line, as the script objects' toString
// gives it: numbers in the shortest form that reads back to the same value,
// strings quoted, nodes as the engine writes them, MF values in brackets.

#include <string>

class YpField;
class YpNode;

class ScriptText {
public:
    // Appends the text of the value.
    static void appendField(std::string& out, const YpField& field);
    // A float-valued component (vectors, colours, rotations, SFFloat).
    static void appendFloat(std::string& out, double value);
    // A double (times and numbers of scripts).
    static void appendDouble(std::string& out, double value);
    static void appendQuoted(std::string& out, const char* text);
    // "NULL" or the node as the engine writes it.
    static void appendNode(std::string& out, YpNode* node);
};
