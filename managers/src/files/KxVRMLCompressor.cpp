#include <managers/KxVRMLCompressor.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Reserved words of VRML97 (keywords, exponent letters, field types, node,
// field and event names) and of the script languages (JavaScript words,
// built-in objects, the Browser object and the script field objects).
// Sorted by byte value for the binary search.
const char* const compressorKeywords[] = {
    "Anchor",
    "Appearance",
    "Array",
    "AudioClip",
    "AvatarLocus",
    "Background",
    "Billboard",
    "Box",
    "Browser",
    "Call",
    "CameraLocus",
    "Closure",
    "Collision",
    "Color",
    "ColorInterpolator",
    "Cone",
    "Coordinate",
    "CoordinateInterpolator",
    "Cylinder",
    "CylinderSensor",
    "DEF",
    "Date",
    "DirectionalLight",
    "E",
    "EXTERNPROTO",
    "ElevationGrid",
    "Extrusion",
    "FALSE",
    "Fog",
    "FontStyle",
    "Function",
    "Group",
    "IS",
    "ImageTexture",
    "IndexedFaceSet",
    "IndexedLineSet",
    "Inline",
    "LN10",
    "LN2",
    "LOD",
    "LOG10E",
    "LOG2E",
    "MAX_VALUE",
    "MFColor",
    "MFFloat",
    "MFInt32",
    "MFNode",
    "MFRotation",
    "MFString",
    "MFTime",
    "MFVec2f",
    "MFVec3f",
    "MIN_VALUE",
    "Material",
    "Math",
    "MovieTexture",
    "NEGATIVE_INFINITY",
    "NULL",
    "NaN",
    "NavigationInfo",
    "Normal",
    "NormalInterpolator",
    "Number",
    "Object",
    "OrientationInterpolator",
    "PI",
    "POSITIVE_INFINITY",
    "PROTO",
    "PixelTexture",
    "PlaneSensor",
    "PointLight",
    "PointSet",
    "PositionInterpolator",
    "ProximitySensor",
    "ROUTE",
    "SFBool",
    "SFColor",
    "SFFloat",
    "SFImage",
    "SFInt32",
    "SFNode",
    "SFRotation",
    "SFString",
    "SFTime",
    "SFVec2f",
    "SFVec3f",
    "SQRT1_2",
    "SQRT2",
    "ScalarInterpolator",
    "Script",
    "Shape",
    "Sound",
    "Sphere",
    "SphereSensor",
    "SpotLight",
    "String",
    "Switch",
    "TO",
    "TRUE",
    "Text",
    "TextureCoordinate",
    "TextureTransform",
    "TimeSensor",
    "TouchSensor",
    "Transform",
    "USE",
    "UTC",
    "UserNavigator",
    "Viewpoint",
    "VisibilitySensor",
    "VrmlMatrix",
    "WorldInfo",
    "abs",
    "abstract",
    "acos",
    "add",
    "addChildren",
    "addRoute",
    "ambientIntensity",
    "anchor",
    "angle",
    "anonymous",
    "appearance",
    "apply",
    "array",
    "asin",
    "assign",
    "atan",
    "atan2",
    "attenuation",
    "autoOffset",
    "avatarSize",
    "axisOfRotation",
    "b",
    "backUrl",
    "bboxCenter",
    "bboxSize",
    "beamWidth",
    "beginCap",
    "big",
    "bind",
    "bindTime",
    "blink",
    "bold",
    "boolean",
    "bottom",
    "bottomRadius",
    "bottomUrl",
    "break",
    "byte",
    "case",
    "catch",
    "ccw",
    "ceil",
    "center",
    "char",
    "charAt",
    "charCodeAt",
    "children",
    "choice",
    "class",
    "collide",
    "collideTime",
    "color",
    "colorIndex",
    "colorPerVertex",
    "comp",
    "concat",
    "const",
    "constructor",
    "continue",
    "convex",
    "coord",
    "coordIndex",
    "cos",
    "creaseAngle",
    "createVrmlFromString",
    "createVrmlFromURL",
    "cross",
    "crossSection",
    "cutOffAngle",
    "cycleInterval",
    "cycleTime",
    "default",
    "delete",
    "deleteRoute",
    "description",
    "diffuseColor",
    "directOutput",
    "direction",
    "diskAngle",
    "divide",
    "do",
    "dot",
    "double",
    "duration",
    "e",
    "else",
    "emissiveColor",
    "enabled",
    "endCap",
    "enterTime",
    "eval",
    "eventIn",
    "eventOut",
    "exitTime",
    "exp",
    "exposedField",
    "extends",
    "false",
    "family",
    "field",
    "fieldOfView",
    "final",
    "finally",
    "fixed",
    "float",
    "floor",
    "fogType",
    "fontStyle",
    "fontcolor",
    "fontsize",
    "for",
    "fraction",
    "fromCharCode",
    "frontUrl",
    "function",
    "g",
    "geometry",
    "getAxis",
    "getCurrentFrameRate",
    "getCurrentSpeed",
    "getDate",
    "getDay",
    "getHSV",
    "getHours",
    "getMinutes",
    "getMonth",
    "getName",
    "getSeconds",
    "getTime",
    "getTimezoneOffset",
    "getTransform",
    "getVersion",
    "getWorldURL",
    "getYear",
    "goto",
    "groundAngle",
    "groundColor",
    "headlight",
    "height",
    "hitNormal",
    "hitPoint",
    "hitTexCoord",
    "horizontal",
    "if",
    "image",
    "implements",
    "import",
    "in",
    "index",
    "indexOf",
    "info",
    "initialize",
    "input",
    "instanceof",
    "int",
    "intensity",
    "interface",
    "inverse",
    "isActive",
    "isBound",
    "isNaN",
    "isOver",
    "italics",
    "javascript",
    "join",
    "jump",
    "justify",
    "key",
    "keyPressed",
    "keyValue",
    "keyboardKey",
    "keyboardModifiers",
    "language",
    "lastIndexOf",
    "leftToRight",
    "leftUrl",
    "length",
    "level",
    "link",
    "loadURL",
    "location",
    "log",
    "long",
    "loop",
    "match",
    "material",
    "max",
    "maxAngle",
    "maxBack",
    "maxExtent",
    "maxFront",
    "maxPosition",
    "min",
    "minAngle",
    "minBack",
    "minFront",
    "minPosition",
    "mouseButtons",
    "mouseExtent",
    "mousePosition",
    "multLeft",
    "multMatrixVec",
    "multRight",
    "multVec",
    "multVecMatrix",
    "multiply",
    "mustEvaluate",
    "native",
    "negate",
    "new",
    "normal",
    "normalIndex",
    "normalPerVertex",
    "normalize",
    "null",
    "offset",
    "on",
    "orientation",
    "pack",
    "package",
    "parameter",
    "parse",
    "parseFloat",
    "parseInt",
    "pitch",
    "point",
    "pop",
    "position",
    "pow",
    "print",
    "priority",
    "private",
    "protected",
    "prototype",
    "proxy",
    "public",
    "push",
    "r",
    "radius",
    "random",
    "range",
    "removeChildren",
    "repeatS",
    "repeatT",
    "replace",
    "replaceWorld",
    "return",
    "reverse",
    "rightUrl",
    "rotation",
    "round",
    "scale",
    "scaleOrientation",
    "search",
    "setAxis",
    "setDate",
    "setDescription",
    "setHSV",
    "setHours",
    "setMinutes",
    "setMonth",
    "setSeconds",
    "setTime",
    "setTransform",
    "setYear",
    "shift",
    "shininess",
    "short",
    "side",
    "sin",
    "size",
    "skyAngle",
    "skyColor",
    "slerp",
    "slice",
    "small",
    "solid",
    "sort",
    "source",
    "spacing",
    "spatialize",
    "specularColor",
    "speed",
    "spine",
    "splice",
    "split",
    "sqrt",
    "startTime",
    "static",
    "stopTime",
    "strike",
    "string",
    "style",
    "sub",
    "substr",
    "substring",
    "subtract",
    "sup",
    "super",
    "switch",
    "synchronized",
    "tan",
    "texCoord",
    "texCoordIndex",
    "texture",
    "textureTransform",
    "this",
    "throw",
    "throws",
    "time",
    "title",
    "toGMTString",
    "toLocaleString",
    "toLowerCase",
    "toString",
    "toUpperCase",
    "top",
    "topToBottom",
    "topUrl",
    "touchTime",
    "trace",
    "trackPoint",
    "transient",
    "translation",
    "transparency",
    "transpose",
    "true",
    "try",
    "type",
    "typeof",
    "unpack",
    "unshift",
    "url",
    "value",
    "valueOf",
    "var",
    "vec",
    "vector",
    "visibilityLimit",
    "visibilityRange",
    "void",
    "volatile",
    "vrmlscript",
    "whichChoice",
    "while",
    "with",
    "x",
    "xDimension",
    "xSpacing",
    "y",
    "z",
    "zDimension",
    "zSpacing",
};

constexpr std::size_t compressorKeywordCount =
    sizeof(compressorKeywords) / sizeof(compressorKeywords[0]);

bool isWordStart(unsigned char c) { return std::isalpha(c) || c == '_'; }
bool isWordChar(unsigned char c) { return std::isalnum(c) || c == '_'; }
bool isSpace(unsigned char c) { return std::isspace(c) != 0; }
bool isDigit(unsigned char c) { return std::isdigit(c) != 0; }

}  // namespace

void KxStringCompressor::defReservedWord(const char* word) {
    if (from.count(word) != 0) return;
    from.emplace(word, word);
    to.insert(word);
}

std::string KxStringCompressor::nextName() {
    static const char characters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr int ncharacters = 52;
    for (;;) {
        long n = nextNameNumber++;
        std::string name(1, characters[n % ncharacters]);
        while (n >= ncharacters) {
            n = n / ncharacters - 1;
            name += characters[n % ncharacters];
        }
        if (to.count(name) == 0) return name;
    }
}

const char* KxStringCompressor::mapWord(const std::string& word) {
    auto found = from.find(word);
    if (found != from.end()) return found->second.c_str();
    std::string name = nextName();
    to.insert(name);
    return from.emplace(word, std::move(name)).first->second.c_str();
}

KxVRMLCompressor::KxVRMLCompressor() : compressor(std::make_unique<KxStringCompressor>()) {
    for (const char* word : compressorKeywords) compressor->defReservedWord(word);
}

KxVRMLCompressor::~KxVRMLCompressor() = default;

const char* const* KxVRMLCompressor::reservedWords(std::size_t& count) {
    count = compressorKeywordCount;
    return compressorKeywords;
}

bool KxVRMLCompressor::isReservedWord(std::string_view word) {
    return std::binary_search(std::begin(compressorKeywords), std::end(compressorKeywords), word,
                              [](std::string_view a, std::string_view b) { return a < b; });
}

std::string KxVRMLCompressor::mapString(const std::string& name) {
    static const std::string setPrefix = "set_", changedSuffix = "_changed";
    if (name.compare(0, setPrefix.size(), setPrefix) == 0)
        return setPrefix + compressor->mapWord(name.substr(setPrefix.size()));
    if (name.size() >= 9 &&
        name.compare(name.size() - changedSuffix.size(), changedSuffix.size(), changedSuffix) == 0)
        return compressor->mapWord(name.substr(0, name.size() - changedSuffix.size())) +
               changedSuffix;
    return compressor->mapWord(name);
}

namespace {

// One pass over the text; reads `in`, appends to `out`.
class VrmlShortener {
public:
    VrmlShortener(const char* text, std::size_t length, std::string& output)
        : p(text), end(text + length), out(output) {}

    template <typename MapFn>
    void run(MapFn&& mapName) {
        while (p < end && isSpace(uc(*p))) ++p;
        if (p < end && *p == '#') copyLine();
        while (p < end) {
            const unsigned char c = uc(*p);
            if (isSpace(c) || c == '"' || c == '\'') {
                separator();
            } else if (isWordStart(c)) {
                const char* start = p;
                while (p < end && isWordChar(uc(*p))) ++p;
                out += mapName(std::string(start, p));
                lastWord = true;
            } else if (startsNumber()) {
                copyNumber();
                lastWord = true;
            } else if (inScript && c == '\\') {
                out += *p++;
                if (p < end) out += *p++;
                lastWord = false;
            } else if (inScript && c == '/' && p + 1 < end && p[1] == '/') {
                separator();
            } else {
                out += *p++;
                lastWord = false;
            }
        }
    }

private:
    static unsigned char uc(char c) { return static_cast<unsigned char>(c); }

    void copyLine() {
        while (p < end && *p != '\n') out += *p++;
        if (p < end) out += *p++;
    }

    bool startsNumber() const {
        if (isDigit(uc(*p))) return true;
        return *p == '.' && p + 1 < end && isDigit(uc(p[1]));
    }

    // A number goes through whole, exponent included, so its exponent letter
    // is never taken for a name; hexadecimal forms keep their letters.
    void copyNumber() {
        if (*p == '0' && p + 1 < end && (p[1] == 'x' || p[1] == 'X')) {
            while (p < end && isWordChar(uc(*p))) out += *p++;
            return;
        }
        while (p < end && (isDigit(uc(*p)) || *p == '.')) out += *p++;
        if (p < end && (*p == 'e' || *p == 'E')) {
            const char* q = p + 1;
            if (q < end && (*q == '+' || *q == '-')) ++q;
            if (q < end && isDigit(uc(*q))) {
                while (p < q) out += *p++;
                while (p < end && isDigit(uc(*p))) out += *p++;
            }
        }
    }

    static bool startsScript(const char* q, const char* end) {
        for (const char* word : {"vrmlscript:", "javascript:"}) {
            const std::size_t n = std::strlen(word);
            if (std::size_t(end - q) < n || std::memcmp(q, word, n) != 0) continue;
            q += n;
            while (q < end && (*q == ' ' || *q == '\t')) ++q;
            return q == end || *q == '\n' || *q == '\r';
        }
        return false;
    }

    void separator() {
        if (*p == '\'') {
            out += *p++;
            if (!inScript) return;
            while (p < end && *p != '\'' && *p != '"') out += *p++;
            if (p < end && *p == '\'') out += *p++;
            lastWord = false;
            return;
        }
        if (*p == '"') {
            out += *p++;
            lastWord = false;
            if (inScript) {
                inScript = false;
            } else if (startsScript(p, end)) {
                inScript = true;
            } else {
                while (p < end && *p != '"') {
                    if (*p == '\\' && p + 1 < end) out += *p++;
                    out += *p++;
                }
                if (p < end) out += *p++;
            }
            return;
        }
        bool newline = false;
        while (p < end) {
            if (isSpace(uc(*p))) {
                newline = newline || *p == '\n';
                ++p;
            } else if (inScript && *p == '/' && p + 1 < end && p[1] == '/') {
                skipComment();
            } else {
                break;
            }
        }
        if (newline) {
            out += '\n';
        } else if (!inScript) {
            out += ' ';
        } else if (lastWord && p < end && isWordChar(uc(*p))) {
            out += ' ';
        }
    }

    // A script comment ends at its line end or at the quote that closes the
    // script; a backslash hides the character after it.
    void skipComment() {
        while (p < end && *p != '\n' && *p != '"') {
            if (*p == '\\' && p + 1 < end && p[1] != '\n') ++p;
            ++p;
        }
    }

    const char* p;
    const char* end;
    std::string& out;
    bool inScript = false;
    bool lastWord = false;
};

}  // namespace

std::string KxVRMLCompressor::compressVRMLBuffer(const char* buffer, std::size_t length) {
    std::string out;
    out.reserve(length);
    if (buffer == nullptr) return out;
    VrmlShortener(buffer, length, out).run([this](const std::string& name) {
        return mapString(name);
    });
    return out;
}
