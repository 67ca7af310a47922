/*
 * Checks the shortening of names in VRML text. KxStringCompressor gives each new word the next
 * free short name and returns the same one when the word comes back, passing over names that are
 * reserved. KxVRMLCompressor applies this to a whole world, including scripts inside strings, and
 * leaves the words of its reserved table alone. The tests go from the table to the naming
 * sequence, then to small worlds with exact output, and end with a world of about 10 MB.
 */
#include <gtest/gtest.h>
#include <managers/KxVRMLCompressor.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Each call uses a new compressor, so the names start again at "a" and the expected texts do not
// depend on earlier calls.
std::string shorten(const std::string& text) {
    KxVRMLCompressor compressor;
    return compressor.compressVRMLBuffer(text.data(), text.size());
}

// The reserved words in the order the lists of the two languages give them;
// some appear in more than one list.
const std::vector<std::string> listedReservedWords = {
    "PROTO", "EXTERNPROTO", "DEF", "USE", "ROUTE", "TO", "IS", "e", "E", "TRUE", "FALSE",
    "NULL", "eventIn", "eventOut", "exposedField", "field", "SFBool", "SFColor", "SFFloat",
    "SFImage", "SFInt32", "SFNode", "SFRotation", "SFString", "SFTime", "SFVec2f", "SFVec3f",
    "MFColor", "MFFloat", "MFInt32", "MFNode", "MFRotation", "MFString", "MFTime", "MFVec2f",
    "MFVec3f",
    "Anchor", "Appearance", "AudioClip", "AvatarLocus", "Background", "Billboard", "Box",
    "CameraLocus", "Collision", "Color", "ColorInterpolator", "Cone", "Coordinate",
    "CoordinateInterpolator", "Cylinder", "CylinderSensor", "DirectionalLight",
    "ElevationGrid", "Extrusion", "Fog", "FontStyle", "Group", "ImageTexture",
    "IndexedFaceSet", "IndexedLineSet", "Inline", "LOD", "Material", "MovieTexture",
    "NavigationInfo", "Normal", "NormalInterpolator", "OrientationInterpolator",
    "PixelTexture", "PlaneSensor", "PointLight", "PointSet", "PositionInterpolator",
    "ProximitySensor", "ScalarInterpolator", "Script", "Shape", "Sound", "Sphere",
    "SphereSensor", "SpotLight", "Switch", "Text", "TextureCoordinate", "TextureTransform",
    "TimeSensor", "TouchSensor", "Transform", "UserNavigator", "Viewpoint",
    "VisibilitySensor", "WorldInfo",
    "addChildren", "ambientIntensity", "appearance", "attenuation", "autoOffset",
    "avatarSize", "axisOfRotation", "backUrl", "bboxCenter", "bboxSize", "beamWidth",
    "beginCap", "bind", "bindTime", "bottom", "bottomRadius", "bottomUrl", "ccw", "center",
    "children", "choice", "collide", "collideTime", "color", "colorIndex", "colorPerVertex",
    "convex", "coord", "coordIndex", "creaseAngle", "crossSection", "cutOffAngle",
    "cycleInterval", "cycleTime", "description", "diffuseColor", "direction", "directOutput",
    "diskAngle", "duration", "emissiveColor", "enabled", "endCap", "enterTime", "exitTime",
    "family", "fieldOfView", "fogType", "fontStyle", "fraction", "frontUrl", "geometry",
    "groundAngle", "groundColor", "headlight", "height", "hitNormal", "hitPoint",
    "hitTexCoord", "horizontal", "image", "info", "intensity", "isActive", "isBound",
    "isOver", "jump", "justify", "key", "keyboardKey", "keyboardModifiers", "keyPressed",
    "keyValue", "language", "leftToRight", "leftUrl", "length", "level", "location", "loop",
    "material", "maxAngle", "maxBack", "maxExtent", "maxFront", "maxPosition", "minAngle",
    "minBack", "minFront", "minPosition", "mouseButtons", "mouseExtent", "mousePosition",
    "mustEvaluate", "normal", "normalIndex", "normalPerVertex", "offset", "on", "orientation",
    "parameter", "pitch", "point", "position", "priority", "proxy", "radius", "range",
    "removeChildren", "repeatS", "repeatT", "rightUrl", "rotation", "scale",
    "scaleOrientation", "shininess", "side", "size", "skyAngle", "skyColor", "solid",
    "source", "spacing", "spatialize", "specularColor", "speed", "spine", "startTime",
    "stopTime", "string", "style", "texCoord", "texCoordIndex", "texture", "textureTransform",
    "time", "title", "top", "topToBottom", "topUrl", "touchTime", "trackPoint", "translation",
    "transparency", "type", "url", "value", "vector", "visibilityLimit", "visibilityRange",
    "whichChoice", "xDimension", "xSpacing", "zDimension", "zSpacing",
    "vrmlscript", "javascript", "length", "initialize",
    "abstract", "boolean", "break", "byte", "case", "catch", "char", "class", "const",
    "continue", "default", "delete", "do", "double", "else", "extends", "false", "final",
    "finally", "float", "for", "function", "goto", "if", "implements", "import", "in",
    "instanceof", "int", "interface", "long", "native", "new", "null", "package", "private",
    "protected", "public", "return", "short", "static", "super", "switch", "synchronized",
    "this", "throw", "throws", "transient", "true", "try", "typeof", "var", "void",
    "volatile", "while", "with",
    "Array", "join", "reverse", "sort", "pack", "push", "pop", "shift", "unshift", "splice",
    "concat", "slice", "Function", "Call", "Closure", "Object", "apply", "anonymous",
    "assign", "prototype", "constructor", "eval", "index", "input", "length", "toString",
    "valueOf", "isNaN", "parseFloat", "parseInt", "Date", "UTC", "parse", "getDate", "getDay",
    "getHours", "getMinutes", "getMonth", "getSeconds", "getTime", "getTimezoneOffset",
    "getYear", "setDate", "setHours", "setMinutes", "setMonth", "setSeconds", "setTime",
    "setYear", "toGMTString", "toLocaleString", "Math", "abs", "acos", "asin", "atan",
    "atan2", "ceil", "cos", "exp", "floor", "log", "max", "min", "pow", "random", "round",
    "sin", "sqrt", "tan", "PI", "LOG2E", "LOG10E", "LN2", "LN10", "SQRT2", "SQRT1_2",
    "Number", "NaN", "POSITIVE_INFINITY", "NEGATIVE_INFINITY", "MAX_VALUE", "MIN_VALUE",
    "String", "substring", "toLowerCase", "toUpperCase", "charAt", "charCodeAt", "indexOf",
    "lastIndexOf", "match", "search", "replace", "split", "substr", "unpack", "vec", "concat",
    "slice", "bold", "italics", "fixed", "fontsize", "fontcolor", "link", "anchor", "strike",
    "small", "big", "blink", "sup", "sub", "fromCharCode",
    "Browser", "print", "trace", "getName", "getVersion", "getCurrentSpeed",
    "getCurrentFrameRate", "getWorldURL", "replaceWorld", "createVrmlFromString",
    "createVrmlFromURL", "addRoute", "deleteRoute", "loadURL", "setDescription",
    "SFImage", "x", "y", "comp", "array", "MFColor", "MFFloat", "MFInt32", "MFNode",
    "MFRotation", "MFString", "MFTime", "MFVec2f", "MFVec3f", "VrmlMatrix", "setTransform",
    "getTransform", "inverse", "transpose", "multLeft", "multRight", "multVecMatrix",
    "multMatrixVec", "SFNode", "SFColor", "r", "g", "b", "setHSV", "getHSV", "SFVec2f", "x",
    "y", "add", "divide", "dot", "length", "multiply", "negate", "normalize", "subtract",
    "SFVec3f", "x", "y", "z", "add", "cross", "divide", "dot", "length", "multiply", "negate",
    "normalize", "subtract", "SFRotation", "x", "y", "z", "angle", "getAxis", "inverse",
    "multiply", "multVec", "setAxis", "slerp",
};

TEST(KxVRMLCompressorTest, ReservedTableHoldsExactlyTheListedWords) {
    // The 502 entries include repeats such as "length", so this guards the list above against
    // accidental edits; the set below removes the repeats.
    ASSERT_EQ(listedReservedWords.size(), 502u);
    const std::set<std::string> expected(listedReservedWords.begin(), listedReservedWords.end());
    std::size_t count = 0;
    const char* const* table = KxVRMLCompressor::reservedWords(count);
    const std::vector<std::string> actual(table, table + count);
    // The table must be sorted by plain string order, in which upper case comes before lower case,
    // so a new word has to go in at its proper place.
    EXPECT_TRUE(std::is_sorted(actual.begin(), actual.end()));
    EXPECT_EQ(std::set<std::string>(actual.begin(), actual.end()), expected);
    // Comparing sets hides repeats, so the sizes are compared too: a word entered twice in the
    // table would pass the line above and fail here.
    EXPECT_EQ(actual.size(), expected.size());
    for (const char* word : {"translation", "TRUE", "e", "E", "slerp", "SQRT1_2"})
        EXPECT_TRUE(KxVRMLCompressor::isReservedWord(word)) << word;
    // Near misses: a longer word, a different case and an empty one. "a" must stay free because it
    // is the first short name given out.
    for (const char* word : {"translations", "true_", "Translation", "", "a"})
        EXPECT_FALSE(KxVRMLCompressor::isReservedWord(word)) << word;
}

TEST(KxVRMLCompressorTest, NamesFollowFirstUseAndSkipReservedWords) {
    KxStringCompressor table;
    table.defReservedWord("b");
    table.defReservedWord("e");
    table.defReservedWord("g");
    std::vector<std::string> names;
    // w1 gets "a"; "b" is reserved, so w2 gets "c" and w3 "d"; "e" is reserved, so w4 gets "f".
    // The second w2 returns its earlier "c" and uses up no new name. The reserved "g" is never
    // reached.
    for (const char* word : {"w1", "w2", "w3", "w4", "w2"}) names.push_back(table.mapWord(word));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "d", "f", "c"}));

    // Nothing is reserved in this table, so an index leads straight to a name with no gaps to
    // allow for.
    KxStringCompressor plain;
    std::vector<std::string> all;
    // There are 52 names of one letter and 52 * 52 of two, together 52 * 53 = 2756. Indexes 0 to
    // 2755 use those up, and the one extra round reaches the first name of three letters.
    for (int i = 0; i < 52 * 53 + 1; ++i) all.push_back(plain.mapWord("n" + std::to_string(i)));
    EXPECT_EQ(all[51], "Z");
    EXPECT_EQ(all[52], "aa");
    // The first letter changes fastest: 52 is "aa", 53 is "ba", 103 is "Za", and only at 104 does
    // the second letter move on, giving "ab".
    EXPECT_EQ(all[53], "ba");
    EXPECT_EQ(all[52 + 51], "Za");
    EXPECT_EQ(all[52 + 52], "ab");
    EXPECT_EQ(all[52 * 53], "aaa");
    // No two words may share a short name, or different nodes would become one in the shortened
    // world.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
}

TEST(KxVRMLCompressorTest, ShortensWorldText) {
    // Input and output are compared exactly, so a change in blanks or line breaks fails a case
    // just as a wrong name does.
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // "b" is a reserved word, so the second new name is "c": Door becomes "a" and Knob "c". In the
    // ROUTE case Lamp and lit have taken "a" and "c", so the source's own "a" becomes "d", while
    // "b" stays as it is. lit_changed and set_lit are shortened inside their affixes, which keeps
    // them tied to the field lit. In the last case total comes first and gets "a", which moves the
    // script's own "a" to "c".
    const Case cases[] = {
        {"header kept, leading blanks dropped", "  \n#VRML V2.0 utf8  x\nGroup { }\n",
         "#VRML V2.0 utf8  x\nGroup { }\n"},
        {"DEF names in first-use order, reserved words kept",
         "DEF Door Transform {\n    children [ DEF Knob Shape { } ]\n}\nUSE Knob USE Door\n",
         "DEF a Transform {\nchildren [ DEF c Shape { } ]\n}\nUSE c USE a\n"},
        {"set_ and _changed keep prefix and suffix",
         "PROTO Lamp [ exposedField SFBool lit TRUE ] { }\n"
         "ROUTE a.lit_changed TO b.set_lit\n",
         "PROTO a [ exposedField SFBool c TRUE ] { }\nROUTE d.c_changed TO b.set_c\n"},
        {"numbers pass whole", "translation 1e5 -2.5E-3 .5 0x1F 12 3e+2 4E\n",
         "translation 1e5 -2.5E-3 .5 0x1F 12 3e+2 4E\n"},
        {"strings outside scripts copied byte for byte",
         "url \"my file.wrl\" string [ \"say \\\"hi\\\" now\" ]\n",
         "url \"my file.wrl\" string [ \"say \\\"hi\\\" now\" ]\n"},
        {"one-line script stays a string", "url \"javascript: function go() { x = 1; }\"\n",
         "url \"javascript: function go() { x = 1; }\"\n"},
        {"script loses comments and gets short local names",
         "url \"javascript:\n  // a comment\n  function go(amount) {\n    count = amount + 1; // more\n  }\n\"\n",
         "url \"javascript:\nfunction a(c){\nd=c+1;\n}\n\"\n"},
        {"script keeps blanks only between words", "url \"vrmlscript:\nvar  total  =  a  *  2;\"",
         "url \"vrmlscript:\nvar a=c*2;\""},
    };
    // The exponents and the hexadecimal digits in the number case must not be taken for words. A
    // script is shortened only in the cases where its string has a line break after the colon; the
    // one-line script passes unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shorten(c.in), c.out);
    }
}

TEST(KxVRMLCompressorTest, LongNamesAndLongIdentifiersOnLargeWorld) {
    // 2,000 distinct one-letter-longer names over a world of about 10 MB:
    // later names are longer than the words they replace, and one
    // identifier is far beyond any fixed buffer.
    std::string world = "#VRML V2.0 utf8\n";
    // As the first name in the world it gets "a", however long it is; the DEF of q0 after it gets
    // "c", because "b" is reserved.
    std::string longName(5000, 'q');
    world += "DEF " + longName + " Group { }\n";
    for (int i = 0; i < 2000; ++i) world += "DEF q" + std::to_string(i) + " Group { }\n";
    // The filler holds only reserved words and numbers, so it adds size without using up names and
    // must come out unchanged.
    const std::string filler = "Transform { translation 1.5e-3 2 3 }\n";
    while (world.size() < 10u * 1024u * 1024u) world += filler;
    // These uses come some 10 MB after their definitions, so the mapping has to hold over the
    // whole text.
    for (int i = 0; i < 2000; ++i) world += "USE q" + std::to_string(i) + "\n";

    const std::string out = shorten(world);
    // The long name occurs once in the input, and no complete copy of it may get through.
    EXPECT_EQ(out.find(longName), std::string::npos);
    EXPECT_NE(out.find("DEF a Group { }\nDEF c Group { }\n"), std::string::npos);
    EXPECT_NE(out.find("Transform { translation 1.5e-3 2 3 }\n"), std::string::npos);
    // The last USE names the same short name as its DEF.
    const std::string lastDef = out.substr(0, out.find(" Group { }\nTransform"));
    // The text was cut just after the last defined name, where the filler begins, so what follows
    // the last "DEF " is that name; the 4 skips "DEF " itself.
    const std::string defName = lastDef.substr(lastDef.rfind("DEF ") + 4);
    // More than 2000 names are in use and only 52 have one letter, so the last must have at least
    // two.
    EXPECT_GE(defName.size(), 2u);
    // The expected ending is "USE " with 4 characters, the name and a line break, so it starts the
    // name's length plus 5 before the end.
    EXPECT_EQ(out.substr(out.size() - defName.size() - 5), "USE " + defName + "\n");
}

}  // namespace
