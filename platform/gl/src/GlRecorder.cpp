/*
 * Implements GL as a log: each table function formats its arguments into one line and appends it
 * to the state of the recorder current on this thread. Plain calls go through the generated
 * functions in `rec`. Calls that must answer or remember something have a version in `answer`,
 * which records through `rec` first and then reads or changes the state. The formatter names are
 * those used by the `recorded` column of the call list, so renaming one breaks that list.
 * Recorders made by share() hold the same state, so lines and answers are common to them.
 */
#include <platformgl/GlRecorder.h>

#include "GlTables.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

namespace plat {

// Held by shared pointer, so it lives as long as the last recorder using it. It has no lock.
struct GlRecorder::State {
    std::vector<std::string> lines;
    // A name without an entry answers 0.
    std::map<GLenum, std::vector<double>> values;
    std::map<GLenum, std::string> strings;
    std::set<GLenum> enabled;
    std::deque<GLenum> errors;
    GlFormat format;
    bool genListsFails = false;
    bool makeCurrentFails = false;
    // List and texture numbers start at 1, because 0 is no valid list and means failure in
    // glGenLists.
    GLuint nextList = 1;
    GLuint nextTexture = 1;
};

namespace {

// The recorder whose context is current on this thread; only its table's
// functions read it, and they run only while it is current.
thread_local GlRecorder::State* tState = nullptr;

// ---- Argument formatters (the names GlFunctions.inc uses) ----

std::string hex(uint32_t value) {
    // The longest text, "0xFFFFFFFF", takes 11 bytes with its end mark.
    char text[16];
    std::snprintf(text, sizeof text, "0x%" PRIX32, value);
    return text;
}

const char* enumName(GLenum value) {
    static const std::unordered_map<GLenum, const char*> names = [] {
        std::unordered_map<GLenum, const char*> map;
// emplace keeps the first entry, so where two names share a value, the one earlier in the list is
// printed.
#define N(name) map.emplace(GLenum(name), #name);
#include "GlEnumNames.inc"
#undef N
        return map;
    }();
    auto it = names.find(value);
    return it == names.end() ? nullptr : it->second;
}

std::string E(GLenum value) {
    // Zero stands for several GL names, such as GL_NONE and GL_POINTS, so it is printed as a
    // number. Mode and Factor name it where the parameter decides the meaning.
    if (value == 0) return "0";
    const char* name = enumName(value);
    return name ? name : hex(value);
}

// An integer parameter that carries an enum for some names (GL_LINEAR as a
// filter) and a plain number for others (1 for two-sided lighting).
std::string EI(GLint value) {
    // Values below 0x100, negative ones included, stay numbers, since small enums would be
    // mistaken for counts or flags. GL_LINEAR, 0x2601, gets its name, while 1 stays "1".
    const char* name = value >= 0x100 ? enumName(GLenum(value)) : nullptr;
    return name ? name : std::to_string(value);
}

std::string Bool(GLboolean value) { return value ? "GL_TRUE" : "GL_FALSE"; }

std::string Mode(GLenum mode) {
    static const char* const modes[] = {
        "GL_POINTS",         "GL_LINES",        "GL_LINE_LOOP", "GL_LINE_STRIP", "GL_TRIANGLES",
        "GL_TRIANGLE_STRIP", "GL_TRIANGLE_FAN", "GL_QUADS",     "GL_QUAD_STRIP", "GL_POLYGON"};
    // The primitive modes are numbered 0 to 9 in the order of the array; anything else falls back
    // to the general enum form.
    return mode < 10 ? modes[mode] : E(mode);
}

std::string Factor(GLenum factor) {
    // 0 and 1 would be ambiguous in the general enum table but are clear for a blend factor.
    if (factor == GL_ZERO) return "GL_ZERO";
    if (factor == GL_ONE) return "GL_ONE";
    static const char* const factors[] = {
        "GL_SRC_COLOR",           "GL_ONE_MINUS_SRC_COLOR", "GL_SRC_ALPHA",
        "GL_ONE_MINUS_SRC_ALPHA", "GL_DST_ALPHA",           "GL_ONE_MINUS_DST_ALPHA",
        "GL_DST_COLOR",           "GL_ONE_MINUS_DST_COLOR", "GL_SRC_ALPHA_SATURATE"};
    // The names stand in value order from GL_SRC_COLOR, 0x0300, so GL_SRC_ALPHA, 0x0302, takes
    // index 2.
    if (factor >= GL_SRC_COLOR && factor <= GL_SRC_ALPHA_SATURATE)
        return factors[factor - GL_SRC_COLOR];
    return E(factor);
}

std::string Bits(GLbitfield mask) {
    // Tested before the single bits, which would otherwise be listed one by one.
    if (mask == GL_ALL_ATTRIB_BITS) return "GL_ALL_ATTRIB_BITS";
    static const std::pair<GLbitfield, const char*> bits[] = {
        {GL_COLOR_BUFFER_BIT, "GL_COLOR_BUFFER_BIT"},
        {GL_DEPTH_BUFFER_BIT, "GL_DEPTH_BUFFER_BIT"},
        {GL_ACCUM_BUFFER_BIT, "GL_ACCUM_BUFFER_BIT"},
        {GL_STENCIL_BUFFER_BIT, "GL_STENCIL_BUFFER_BIT"},
        {GL_CURRENT_BIT, "GL_CURRENT_BIT"},
        {GL_POINT_BIT, "GL_POINT_BIT"},
        {GL_LINE_BIT, "GL_LINE_BIT"},
        {GL_POLYGON_BIT, "GL_POLYGON_BIT"},
        {GL_POLYGON_STIPPLE_BIT, "GL_POLYGON_STIPPLE_BIT"},
        {GL_PIXEL_MODE_BIT, "GL_PIXEL_MODE_BIT"},
        {GL_LIGHTING_BIT, "GL_LIGHTING_BIT"},
        {GL_FOG_BIT, "GL_FOG_BIT"},
        {GL_VIEWPORT_BIT, "GL_VIEWPORT_BIT"},
        {GL_TRANSFORM_BIT, "GL_TRANSFORM_BIT"},
        {GL_ENABLE_BIT, "GL_ENABLE_BIT"},
        {GL_HINT_BIT, "GL_HINT_BIT"},
        {GL_EVAL_BIT, "GL_EVAL_BIT"},
        {GL_LIST_BIT, "GL_LIST_BIT"},
        {GL_TEXTURE_BIT, "GL_TEXTURE_BIT"},
        {GL_SCISSOR_BIT, "GL_SCISSOR_BIT"},
    };
    std::string text;
    for (const auto& [bit, name] : bits) {
        if (!(mask & bit)) continue;
        if (!text.empty()) text += " | ";
        text += name;
        // Named bits are removed, so that what remains after the loop is exactly what has no name.
        mask &= ~bit;
    }
    // Unnamed bits are added in hex, and an empty mask still prints something: 0 gives "0x0",
    // while GL_COLOR_BUFFER_BIT with bit 31 gives "GL_COLOR_BUFFER_BIT | 0x80000000".
    if (mask || text.empty()) text += (text.empty() ? "" : " | ") + hex(mask);
    return text;
}

template <class T>
std::string I(T value) {
    return std::to_string(value);
}

std::string F(double value) {
    char text[32];
    // %g drops trailing zeros and keeps six significant digits: 1.0 prints as "1" and 0.25 as
    // "0.25". Expected lines in tests must be written that way.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

template <class T>
std::string numbers(const T* values, int count) {
    // Shows a null array as such instead of reading it. The caller must give a `count` that the
    // array really holds.
    if (!values) return "null";
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += ' ';
        text += F(double(values[i]));
    }
    return text;
}

std::string FV(const GLfloat* values, int count) { return numbers(values, count); }
std::string DV(const GLdouble* values, int count) { return numbers(values, count); }
std::string IV(const GLint* values, int count) { return numbers(values, count); }

// Byte data in hex; long data is cut, since a line is for reading.
constexpr long kMaxBytesShown = 128;

std::string UBV(const GLubyte* bytes, long count) {
    if (!bytes) return "null";
    std::string text;
    // Room for a blank, two hex digits and the end mark.
    char pair[4];
    for (long i = 0; i < count && i < kMaxBytesShown; ++i) {
        std::snprintf(pair, sizeof pair, i ? " %02x" : "%02x", bytes[i]);
        text += pair;
    }
    // Marks the cut, so 129 bytes print as 128 and " ..." and cannot be taken for the whole data.
    if (count > kMaxBytesShown) text += " ...";
    return text;
}

// Only tells null from non-null, because addresses differ from run to run and would make lines
// impossible to compare.
std::string Ptr(const void* pointer) { return pointer ? "ptr" : "null"; }

// Index lists (glDrawElements, glCallLists) by their type; long ones cut.
std::string Indices(GLenum type, const void* data, GLsizei count) {
    if (!data) return "null";
    constexpr GLsizei kMaxShown = 64;
    std::string text;
    // The type is looked at for each element, so an empty list gives an empty text even for a type
    // not handled here.
    for (GLsizei i = 0; i < count && i < kMaxShown; ++i) {
        long long v;
        switch (type) {
            case GL_UNSIGNED_BYTE: v = static_cast<const GLubyte*>(data)[i]; break;
            case GL_UNSIGNED_SHORT: v = static_cast<const GLushort*>(data)[i]; break;
            case GL_UNSIGNED_INT: v = static_cast<const GLuint*>(data)[i]; break;
            case GL_INT: v = static_cast<const GLint*>(data)[i]; break;
            // The element size is unknown, so nothing is read from the data.
            default: return "ptr";
        }
        if (i) text += ' ';
        text += std::to_string(v);
    }
    if (count > kMaxShown) text += " ...";
    return text;
}

long componentsOf(GLenum format) {
    switch (format) {
        case GL_RGBA:
        case GL_BGRA_EXT: return 4;
        case GL_RGB:
        case GL_BGR_EXT: return 3;
        case GL_LUMINANCE_ALPHA: return 2;
        // Single-channel formats such as GL_ALPHA and GL_LUMINANCE end here.
        default: return 1;
    }
}

// Tightly packed image bytes; 0 for a type the recorder does not print.
long pixelBytes(GLsizei width, GLsizei height, GLenum format, GLenum type) {
    if (width <= 0 || height <= 0 || type != GL_UNSIGNED_BYTE) return 0;
    // Rows are counted without alignment padding: a 3 by 2 GL_RGB image has 3 * 2 * 3 = 18 bytes.
    // The widening to long comes before the product, not after it.
    return long(width) * long(height) * componentsOf(format);
}

std::string Pixels(const void* pixels, GLsizei width, GLsizei height, GLenum format, GLenum type) {
    long bytes = pixelBytes(width, height, format, type);
    // When the byte count is unknown, only the presence of the pointer is recorded.
    if (!pixels || bytes == 0) return Ptr(pixels);
    return UBV(static_cast<const GLubyte*>(pixels), bytes);
}

long bitmapBytes(GLsizei width, GLsizei height) {
    // One bit per pixel with rows padded to bytes: 10 by 2 gives (10 + 7) / 8 * 2 = 4 bytes. Empty
    // or negative sizes give 0.
    return width > 0 && height > 0 ? (long(width) + 7) / 8 * height : 0;
}

// Values a vector parameter carries, by its name.
int paramCount(GLenum pname) {
    // The count decides how many values are read from or written to the caller's array, so a
    // vector name missing here is treated as a single value.
    switch (pname) {
        case GL_AMBIENT:
        case GL_DIFFUSE:
        case GL_SPECULAR:
        case GL_POSITION:
        case GL_EMISSION:
        case GL_AMBIENT_AND_DIFFUSE:
        case GL_LIGHT_MODEL_AMBIENT:
        case GL_FOG_COLOR:
        case GL_TEXTURE_ENV_COLOR:
        case GL_TEXTURE_BORDER_COLOR:
        case GL_OBJECT_PLANE:
        case GL_EYE_PLANE: return 4;
        case GL_SPOT_DIRECTION:
        case GL_COLOR_INDEXES: return 3;
        default: return 1;
    }
}

// Values a glGet of pname fills.
int queryCount(GLenum pname) {
    // As with paramCount, answers are written to this length, so the caller's array must hold that
    // many: a matrix query fills 16 values.
    switch (pname) {
        case GL_MODELVIEW_MATRIX:
        case GL_PROJECTION_MATRIX:
        case GL_TEXTURE_MATRIX: return 16;
        case GL_VIEWPORT:
        case GL_SCISSOR_BOX:
        case GL_COLOR_CLEAR_VALUE:
        case GL_COLOR_WRITEMASK:
        case GL_CURRENT_COLOR:
        case GL_CURRENT_RASTER_POSITION:
        case GL_ACCUM_CLEAR_VALUE: return 4;
        case GL_CURRENT_NORMAL: return 3;
        case GL_DEPTH_RANGE:
        case GL_MAX_VIEWPORT_DIMS:
        case GL_LINE_WIDTH_RANGE:
        case GL_POINT_SIZE_RANGE: return 2;
        // Vector parameters that can also be queried, such as GL_FOG_COLOR with its 4 values, need
        // no second entry.
        default: return paramCount(pname);
    }
}

// One recorded line: Call("glAccum")(E(op), F(value)).
class Call {
public:
    // The name comes first and the arguments follow through operator(), so the macro can put the
    // parenthesised `recorded` column straight behind the object.
    explicit Call(const char* name) : text_(name) {}
    template <class... Args>
    void operator()(const Args&... args) {
        // The arguments are joined in order with ", " between them, so a call without arguments
        // ends in "()".
        text_ += '(';
        bool first = true;
        ((text_ += (first ? "" : ", "), text_ += args, first = false), ...);
        text_ += ')';
        // The text is moved out, so a Call object serves for one line only. Without a bound state
        // the line is dropped.
        if (tState) tState->lines.push_back(std::move(text_));
    }

private:
    std::string text_;
};

namespace rec {
// Defines a recording function for every call in the list, with 0 or nothing as its answer.
#define GL_FUNCTION(result, name, parameters, arguments, recorded) \
    result name parameters {                                       \
        Call("gl" #name) recorded;                                 \
        return glZero<result>();                                   \
    }
#include <platformgl/GlFunctions.inc>
}  // namespace rec

// ---- Calls that answer or keep state: recorded, then answered ----

template <class T>
void answerValues(GLenum pname, T* out, int count) {
    // A null target is ignored after the call has been recorded. Values beyond the stored ones
    // become 0, so a GL_VIEWPORT set to two numbers answers those two and then 0 0.
    if (!out) return;
    const std::vector<double>* stored = nullptr;
    if (tState) {
        auto it = tState->values.find(pname);
        if (it != tState->values.end()) stored = &it->second;
    }
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<T>(stored && size_t(i) < stored->size() ? (*stored)[i] : 0.0);
}

namespace answer {

// glGetIntegerv, glGetFloatv, glGetDoublev and glGetBooleanv.
template <class T, void (*Record)(GLenum, T*)>
void getValues(GLenum pname, T* params) {
    // The recording function is a template argument, so one body serves the four value types and
    // still has the plain function-pointer type the table needs. Recording comes before the
    // answer, so the line is formed from the caller's array as it was passed in.
    Record(pname, params);
    answerValues(pname, params, queryCount(pname));
}
void GetLightfv(GLenum light, GLenum pname, GLfloat* params) {
    rec::GetLightfv(light, pname, params);
    answerValues(pname, params, paramCount(pname));
}
void GetMaterialfv(GLenum face, GLenum pname, GLfloat* params) {
    rec::GetMaterialfv(face, pname, params);
    answerValues(pname, params, paramCount(pname));
}
void GetTexLevelParameteriv(GLenum target, GLint level, GLenum pname, GLint* params) {
    rec::GetTexLevelParameteriv(target, level, pname, params);
    // Level parameters such as width or format are single values, whatever the name.
    answerValues(pname, params, 1);
}
void GetTexParameteriv(GLenum target, GLenum pname, GLint* params) {
    rec::GetTexParameteriv(target, pname, params);
    answerValues(pname, params, paramCount(pname));
}
void ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                GLvoid* pixels) {
    rec::ReadPixels(x, y, width, height, format, type, pixels);
    long bytes = pixelBytes(width, height, format, type);
    // The recorder has no image, so the caller's buffer is cleared to give the same result each
    // time. Types other than GL_UNSIGNED_BYTE have a count of 0 here, and their buffer is left
    // untouched.
    if (pixels && bytes > 0) std::fill_n(static_cast<GLubyte*>(pixels), bytes, GLubyte(0));
}
const GLubyte* GetString(GLenum name) {
    rec::GetString(name);
    if (!tState) return nullptr;
    auto it = tState->strings.find(name);
    // The pointer leads into the stored string. It holds until setString replaces that entry or
    // the state is destroyed. A name never set answers null.
    return it == tState->strings.end() ? nullptr
                                       : reinterpret_cast<const GLubyte*>(it->second.c_str());
}
GLenum GetError() {
    rec::GetError();
    // Each query takes one error off the queue, so a loop reading until GL_NO_ERROR ends once the
    // queued errors are used up.
    if (!tState || tState->errors.empty()) return GL_NO_ERROR;
    GLenum error = tState->errors.front();
    tState->errors.pop_front();
    return error;
}
GLuint GenLists(GLsizei range) {
    rec::GenLists(range);
    // A failing or empty request uses up no numbers.
    if (!tState || tState->genListsFails || range <= 0) return 0;
    GLuint first = tState->nextList;
    // Reserves a contiguous block: on a fresh recorder glGenLists(3) answers 1, and the next call
    // answers 4.
    tState->nextList += GLuint(range);
    return first;
}
void GenTextures(GLsizei n, GLuint* textures) {
    rec::GenTextures(n, textures);
    // The condition also covers a null array and a missing state; a count of 0 or less hands out
    // nothing.
    for (GLsizei i = 0; tState && textures && i < n; ++i) textures[i] = tState->nextTexture++;
}
GLboolean IsList(GLuint list) {
    rec::IsList(list);
    // Goes by the number alone: after a first glGenLists(3), 1 to 3 are lists and 4 is not.
    return tState && list > 0 && list < tState->nextList;
}
GLboolean IsTexture(GLuint texture) {
    rec::IsTexture(texture);
    return tState && texture > 0 && texture < tState->nextTexture;
}
void Enable(GLenum cap) {
    rec::Enable(cap);
    // A set, so enabling twice needs only one disable, as in GL.
    if (tState) tState->enabled.insert(cap);
}
void Disable(GLenum cap) {
    rec::Disable(cap);
    if (tState) tState->enabled.erase(cap);
}
GLboolean IsEnabled(GLenum cap) {
    rec::IsEnabled(cap);
    return tState && tState->enabled.count(cap) != 0;
}

}  // namespace answer

// Built once and shared by all recorders. The functions carry no recorder of their own and find
// the lines through tState.
const GlDispatch& recordingTable() {
    static const GlDispatch table = [] {
        GlDispatch t{};
#define GL_FUNCTION(result, name, parameters, arguments, recorded) t.name = rec::name;
#include <platformgl/GlFunctions.inc>
        // The GLU entries are the library's own, or idle ones where it is missing.
        glFillGluEntries(t);
        // These assignments must follow the general fill above, which would otherwise overwrite
        // them with versions that only record.
        t.GetIntegerv = answer::getValues<GLint, rec::GetIntegerv>;
        t.GetFloatv = answer::getValues<GLfloat, rec::GetFloatv>;
        t.GetDoublev = answer::getValues<GLdouble, rec::GetDoublev>;
        t.GetBooleanv = answer::getValues<GLboolean, rec::GetBooleanv>;
        t.GetLightfv = answer::GetLightfv;
        t.GetMaterialfv = answer::GetMaterialfv;
        t.GetTexLevelParameteriv = answer::GetTexLevelParameteriv;
        t.GetTexParameteriv = answer::GetTexParameteriv;
        t.ReadPixels = answer::ReadPixels;
        t.GetString = answer::GetString;
        t.GetError = answer::GetError;
        t.GenLists = answer::GenLists;
        t.GenTextures = answer::GenTextures;
        t.IsList = answer::IsList;
        t.IsTexture = answer::IsTexture;
        t.Enable = answer::Enable;
        t.Disable = answer::Disable;
        t.IsEnabled = answer::IsEnabled;
        return t;
    }();
    return table;
}

// What a fresh recorder answers: a software RGBA context of the usual sizes.
void setDefaults(GlRecorder::State& s) {
    // Assigning the whole map discards whatever was set before, so this belongs only to the making
    // of a new state. The sizes agree with the default GlFormat, which is kept separately:
    // changing one with setValue or setFormat does not change the other.
    s.values = {
        {GL_MAX_LIGHTS, {8}},
        {GL_DEPTH_BITS, {24}},
        {GL_STENCIL_BITS, {8}},
        {GL_RED_BITS, {8}},
        {GL_GREEN_BITS, {8}},
        {GL_BLUE_BITS, {8}},
        {GL_ALPHA_BITS, {8}},
        {GL_ACCUM_RED_BITS, {16}},
        {GL_ACCUM_GREEN_BITS, {16}},
        {GL_ACCUM_BLUE_BITS, {16}},
        {GL_ACCUM_ALPHA_BITS, {16}},
        {GL_RGBA_MODE, {1}},
        {GL_MAX_TEXTURE_SIZE, {1024}},
        {GL_MAX_CLIP_PLANES, {6}},
        {GL_MAX_LIST_NESTING, {64}},
        {GL_MAX_ATTRIB_STACK_DEPTH, {16}},
        {GL_MAX_MODELVIEW_STACK_DEPTH, {32}},
        {GL_MAX_PROJECTION_STACK_DEPTH, {2}},
        {GL_MAX_TEXTURE_STACK_DEPTH, {2}},
        {GL_MAX_VIEWPORT_DIMS, {4096, 4096}},
        {GL_PACK_ALIGNMENT, {4}},
        {GL_UNPACK_ALIGNMENT, {4}},
        {GL_VIEWPORT, {0, 0, 64, 64}},
    };
    s.strings = {{GL_VENDOR, "Nimbra"},
                 {GL_RENDERER, "GL call recorder"},
                 {GL_VERSION, "1.1"},
                 {GL_EXTENSIONS, ""}};
}

}  // namespace

// Only this constructor sets the defaults. The one taking a state leaves them out, so that sharing
// does not undo answers a test has already set.
GlRecorder::GlRecorder() : GlContext(recordingTable()), state_(std::make_shared<State>()) {
    setDefaults(*state_);
}

GlRecorder::GlRecorder(std::shared_ptr<State> state)
    : GlContext(recordingTable()), state_(std::move(state)) {}

// Released here because the base destructor can no longer reach this class's unbind().
GlRecorder::~GlRecorder() { releaseCurrent(); }

std::unique_ptr<GlRecorder> GlRecorder::share() const {
    // make_unique cannot call the private constructor, hence the plain new.
    return std::unique_ptr<GlRecorder>(new GlRecorder(state_));
}

bool GlRecorder::bind() {
    // The refusal leaves tState alone; makeCurrent() has already released the earlier context by
    // then.
    if (state_->makeCurrentFails) return false;
    tState = state_.get();
    return true;
}

bool GlRecorder::swapBuffers() {
    if (!isCurrent()) return false;
    // Written straight to the lines, because swapping is a method of the context and not a call in
    // the GL table.
    state_->lines.emplace_back("swapBuffers()");
    return true;
}

GlFormat GlRecorder::format() const { return state_->format; }
void GlRecorder::setFormat(const GlFormat& f) { state_->format = f; }

// A live view, not a copy: further calls add to it and clear() empties it.
const std::vector<std::string>& GlRecorder::lines() const { return state_->lines; }

// Each line ends in a newline, the last one too, so one recorded call gives "name(...)\n".
std::string GlRecorder::text() const {
    std::string all;
    for (const std::string& line : state_->lines) {
        all += line;
        all += '\n';
    }
    return all;
}

// Keeps the recorded order. A prefix with its parenthesis, "glEnable(", leaves out longer names
// such as glEnableClientState.
std::vector<std::string> GlRecorder::linesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : state_->lines)
        if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
    return found;
}

// Drops the lines only; answers, enabled flags, queued errors and the next free numbers stay.
void GlRecorder::clear() { state_->lines.clear(); }

void GlRecorder::setValue(GLenum pname, std::initializer_list<double> values) {
    // Replaces the whole entry, so a shorter list also removes the old trailing values.
    state_->values[pname] = values;
}

void GlRecorder::setString(GLenum name, const std::string& text) { state_->strings[name] = text; }
void GlRecorder::setGenListsFails(bool fails) { state_->genListsFails = fails; }
void GlRecorder::pushError(GLenum error) { state_->errors.push_back(error); }
void GlRecorder::setMakeCurrentFails(bool fails) { state_->makeCurrentFails = fails; }

GlRecordingSurface::GlRecordingSurface(int width, int height) : width_(width), height_(height) {
    // GL starts with a viewport the size of the surface, so the default of 64 by 64 is replaced by
    // the real one.
    recorder_.setValue(GL_VIEWPORT, {0, 0, double(width), double(height)});
}

std::unique_ptr<GlContext> GlRecordingSurface::createContext(const GlFormat& wish,
                                                             std::string* error) {
    // The wish is judged against the recorder's format, so a test can provoke this refusal through
    // setFormat as well as setCreateFails. The forced refusal takes precedence in the error text.
    if (createFails_ || !recorder_.format().satisfies(wish)) {
        if (error) *error = createFails_ ? "context creation refused" : "no format fits the wish";
        return nullptr;
    }
    // A new context on the recorder's state, so its lines can be read through recorder() even
    // after the context is destroyed.
    return recorder_.share();
}

}  // namespace plat
