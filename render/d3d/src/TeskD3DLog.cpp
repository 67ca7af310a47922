/*
 * Turns DirectX result codes into names and sends debug lines and warnings to hooks that the
 * program may install. A failed result goes from teskD3DLogResult, which adds the name, to
 * teskD3DDebugLog, which adds the prefix and line end, and then to the debug hook or, if the
 * environment asks for it, to standard error. Warnings take a separate, shorter way: straight to
 * their own hook, or nowhere. The two hooks are the shared state, and both are atomic so that they
 * can be swapped while other threads log.
 */
#include <render_d3d/TeskD3DLog.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// One code with its name. Codes are kept unsigned so that they compare with an HRESULT cast the
// same way.
struct D3dResultEntry {
    uint32_t code;
    const char* name;
};

// Builds a failure code in DirectDraw's facility from its decimal number: dd(450) is 0x88760000 |
// 0x1C2, that is 0x887601C2.
constexpr uint32_t dd(uint32_t code) { return 0x88760000u | code; }

// DirectDraw and Direct3D results of DirectX 5, and the back-end's own.
const D3dResultEntry kD3dResults[] = {
    {0, "DD_OK"},
    {0x80004001u, "DDERR_UNSUPPORTED"},
    {0x80004005u, "DDERR_GENERIC"},
    {0x800401F0u, "DDERR_NOTINITIALIZED"},
    {0x8007000Eu, "DDERR_OUTOFMEMORY"},
    {0x80070057u, "DDERR_INVALIDPARAMS"},
    {dd(5), "DDERR_ALREADYINITIALIZED"},
    {dd(10), "DDERR_CANNOTATTACHSURFACE"},
    {dd(20), "DDERR_CANNOTDETACHSURFACE"},
    {dd(40), "DDERR_CURRENTLYNOTAVAIL"},
    {dd(55), "DDERR_EXCEPTION"},
    {dd(90), "DDERR_HEIGHTALIGN"},
    {dd(95), "DDERR_INCOMPATIBLEPRIMARY"},
    {dd(100), "DDERR_INVALIDCAPS"},
    {dd(110), "DDERR_INVALIDCLIPLIST"},
    {dd(120), "DDERR_INVALIDMODE"},
    {dd(130), "DDERR_INVALIDOBJECT"},
    {dd(145), "DDERR_INVALIDPIXELFORMAT"},
    {dd(150), "DDERR_INVALIDRECT"},
    {dd(160), "DDERR_LOCKEDSURFACES"},
    {dd(170), "DDERR_NO3D"},
    {dd(180), "DDERR_NOALPHAHW"},
    {dd(205), "DDERR_NOCLIPLIST"},
    {dd(210), "DDERR_NOCOLORCONVHW"},
    {dd(212), "DDERR_NOCOOPERATIVELEVELSET"},
    {dd(215), "DDERR_NOCOLORKEY"},
    {dd(220), "DDERR_NOCOLORKEYHW"},
    {dd(222), "DDERR_NODIRECTDRAWSUPPORT"},
    {dd(225), "DDERR_NOEXCLUSIVEMODE"},
    {dd(230), "DDERR_NOFLIPHW"},
    {dd(240), "DDERR_NOGDI"},
    {dd(250), "DDERR_NOMIRRORHW"},
    {dd(255), "DDERR_NOTFOUND"},
    {dd(260), "DDERR_NOOVERLAYHW"},
    {dd(280), "DDERR_NORASTEROPHW"},
    {dd(290), "DDERR_NOROTATIONHW"},
    {dd(310), "DDERR_NOSTRETCHHW"},
    {dd(316), "DDERR_NOT4BITCOLOR"},
    {dd(317), "DDERR_NOT4BITCOLORINDEX"},
    {dd(320), "DDERR_NOT8BITCOLOR"},
    {dd(330), "DDERR_NOTEXTUREHW"},
    {dd(335), "DDERR_NOVSYNCHW"},
    {dd(340), "DDERR_NOZBUFFERHW"},
    {dd(350), "DDERR_NOZOVERLAYHW"},
    {dd(360), "DDERR_OUTOFCAPS"},
    {dd(380), "DDERR_OUTOFVIDEOMEMORY"},
    {dd(382), "DDERR_OVERLAYCANTCLIP"},
    {dd(384), "DDERR_OVERLAYCOLORKEYONLYONEACTIVE"},
    {dd(387), "DDERR_PALETTEBUSY"},
    {dd(400), "DDERR_COLORKEYNOTSET"},
    {dd(410), "DDERR_SURFACEALREADYATTACHED"},
    {dd(420), "DDERR_SURFACEALREADYDEPENDENT"},
    {dd(430), "DDERR_SURFACEBUSY"},
    {dd(435), "DDERR_CANTLOCKSURFACE"},
    {dd(440), "DDERR_SURFACEISOBSCURED"},
    {dd(450), "DDERR_SURFACELOST"},
    {dd(460), "DDERR_SURFACENOTATTACHED"},
    {dd(470), "DDERR_TOOBIGHEIGHT"},
    {dd(480), "DDERR_TOOBIGSIZE"},
    {dd(490), "DDERR_TOOBIGWIDTH"},
    {dd(510), "DDERR_UNSUPPORTEDFORMAT"},
    {dd(520), "DDERR_UNSUPPORTEDMASK"},
    {dd(537), "DDERR_VERTICALBLANKINPROGRESS"},
    {dd(540), "DDERR_WASSTILLDRAWING"},
    {dd(560), "DDERR_XALIGN"},
    {dd(561), "DDERR_INVALIDDIRECTDRAWGUID"},
    {dd(562), "DDERR_DIRECTDRAWALREADYCREATED"},
    {dd(563), "DDERR_NODIRECTDRAWHW"},
    {dd(564), "DDERR_PRIMARYSURFACEALREADYEXISTS"},
    {dd(565), "DDERR_NOEMULATION"},
    {dd(566), "DDERR_REGIONTOOSMALL"},
    {dd(567), "DDERR_CLIPPERISUSINGHWND"},
    {dd(568), "DDERR_NOCLIPPERATTACHED"},
    {dd(569), "DDERR_NOHWND"},
    {dd(570), "DDERR_HWNDSUBCLASSED"},
    {dd(571), "DDERR_HWNDALREADYSET"},
    {dd(572), "DDERR_NOPALETTEATTACHED"},
    {dd(573), "DDERR_NOPALETTEHW"},
    {dd(574), "DDERR_BLTFASTCANTCLIP"},
    {dd(575), "DDERR_NOBLTHW"},
    {dd(576), "DDERR_NODDROPSHW"},
    {dd(577), "DDERR_OVERLAYNOTVISIBLE"},
    {dd(578), "DDERR_NOOVERLAYDEST"},
    {dd(579), "DDERR_INVALIDPOSITION"},
    {dd(580), "DDERR_NOTAOVERLAYSURFACE"},
    {dd(581), "DDERR_EXCLUSIVEMODEALREADYSET"},
    {dd(582), "DDERR_NOTFLIPPABLE"},
    {dd(583), "DDERR_CANTDUPLICATE"},
    {dd(584), "DDERR_NOTLOCKED"},
    {dd(585), "DDERR_CANTCREATEDC"},
    {dd(586), "DDERR_NODC"},
    {dd(587), "DDERR_WRONGMODE"},
    {dd(588), "DDERR_IMPLICITLYCREATED"},
    {dd(589), "DDERR_NOTPALETTIZED"},
    {dd(590), "DDERR_UNSUPPORTEDMODE"},
    {dd(591), "DDERR_NOMIPMAPHW"},
    {dd(592), "DDERR_INVALIDSURFACETYPE"},
    {dd(620), "DDERR_DCALREADYCREATED"},
    {dd(630), "DDERR_NONONLOCALVIDMEM"},
    {dd(640), "DDERR_CANTPAGELOCK"},
    {dd(660), "DDERR_CANTPAGEUNLOCK"},
    {dd(680), "DDERR_NOTPAGELOCKED"},
    {dd(690), "DDERR_MOREDATA"},
    {dd(695), "DDERR_VIDEONOTACTIVE"},
    {dd(700), "D3DERR_BADMAJORVERSION"},
    {dd(701), "D3DERR_BADMINORVERSION"},
    {dd(705), "D3DERR_INVALID_DEVICE"},
    {dd(706), "D3DERR_INITFAILED"},
    {dd(710), "D3DERR_EXECUTE_CREATE_FAILED"},
    {dd(711), "D3DERR_EXECUTE_DESTROY_FAILED"},
    {dd(712), "D3DERR_EXECUTE_LOCK_FAILED"},
    {dd(713), "D3DERR_EXECUTE_UNLOCK_FAILED"},
    {dd(714), "D3DERR_EXECUTE_LOCKED"},
    {dd(715), "D3DERR_EXECUTE_NOT_LOCKED"},
    {dd(716), "D3DERR_EXECUTE_FAILED"},
    {dd(717), "D3DERR_CLIPPED_FAILED"},
    {dd(720), "D3DERR_TEXTURE_NO_SUPPORT"},
    {dd(721), "D3DERR_TEXTURE_CREATE_FAILED"},
    {dd(722), "D3DERR_TEXTURE_DESTROY_FAILED"},
    {dd(723), "D3DERR_TEXTURE_LOCK_FAILED"},
    {dd(724), "D3DERR_TEXTURE_UNLOCK_FAILED"},
    {dd(725), "D3DERR_LOAD_FAILED"},
    {dd(726), "D3DERR_SWAP_FAILED"},
    {dd(727), "D3DERR_TEXTURE_LOCKED"},
    {dd(728), "D3DERR_TEXTURE_NOT_LOCKED"},
    {dd(729), "D3DERR_TEXTURE_GETSURF_FAILED"},
    {dd(730), "D3DERR_MATRIX_CREATE_FAILED"},
    {dd(731), "D3DERR_MATRIX_DESTROY_FAILED"},
    {dd(732), "D3DERR_MATRIX_SETDATA_FAILED"},
    {dd(733), "D3DERR_MAXTRIX_GETDATA_FAILED"},
    {dd(734), "D3DERR_SETVIEWPORTDATA_FAILED"},
    {dd(735), "D3DERR_INVALIDCURRENTVIEWPORT"},
    {dd(736), "D3DERR_INVALIDPRIMITIVETYPE"},
    {dd(737), "D3DERR_INVALIDVERTEXTYPE"},
    {dd(738), "D3DERR_TEXTURE_BADSIZE"},
    {dd(740), "D3DERR_MATERIAL_CREATE_FAILED"},
    {dd(741), "D3DERR_MATERIAL_DESTROY_FAILED"},
    {dd(742), "D3DERR_MATERIAL_SETDATA_FAILED"},
    {dd(743), "D3DERR_MATERIAL_GETDATA_FAILED"},
    {dd(744), "D3DERR_INVALIDPALETTE"},
    {dd(745), "D3DERR_ZBUFF_NEEDS_SYSTEMMEMORY"},
    {dd(746), "D3DERR_ZBUFF_NEEDS_VIDEOMEMORY"},
    {dd(747), "D3DERR_SURFACENOTINVIDMEM"},
    {dd(750), "D3DERR_LIGHT_SET_FAILED"},
    {dd(751), "D3DERR_LIGHTHASVIEWPORT"},
    {dd(752), "D3DERR_LIGHTNOTINTHISVIEWPORT"},
    {dd(760), "D3DERR_SCENE_IN_SCENE"},
    {dd(761), "D3DERR_SCENE_NOT_IN_SCENE"},
    {dd(762), "D3DERR_SCENE_BEGIN_FAILED"},
    {dd(763), "D3DERR_SCENE_END_FAILED"},
    {dd(770), "D3DERR_INBEGIN"},
    {dd(771), "D3DERR_NOTINBEGIN"},
    {dd(780), "D3DERR_NOVIEWPORTS"},
    {dd(781), "D3DERR_VIEWPORTDATANOTSET"},
    {dd(782), "D3DERR_VIEWPORTHASNODEVICE"},
    {dd(10001), "APPERR_GENERIC"},
    {dd(10002), "APPERR_INVALIDPARAMS"},
    {dd(10003), "APPERR_NOT_INITIALIZED"},
};
// Guards against a lost or doubled row: 104 general and DirectDraw results, 51 of Direct3D and 3
// of the back-end. Adding a row means changing the matching number.
static_assert(std::size(kD3dResults) == 104 + 51 + 3);

// Lines of the debug output hold 259 characters.
constexpr size_t kD3dLineLength = 260;
// Levels at or below this are silent, so level 0 and negative levels print nothing.
constexpr int32_t kD3dDebugThreshold = 0;

std::atomic<TeskD3DOutputHook> d3dDebugHook{nullptr};
std::atomic<TeskD3DOutputHook> d3dWarningHook{nullptr};

void d3dWriteLine(const char* line) {
    // Loaded once into a local, so the test and the call use the same pointer even if another
    // thread changes the hook between them. An installed hook gets the line unchanged, with its
    // carriage return, and standard error then gets nothing.
    if (TeskD3DOutputHook hook = d3dDebugHook.load()) {
        hook(line);
        return;
    }
    // Looked up once, at the first line that finds no hook; setting the variable later in the run
    // has no effect.
    static const bool enabled = std::getenv("NIMBRA_D3D_DEBUG") != nullptr;
    if (!enabled) return;
    // Standard error takes one line without the carriage returns.
    std::string text;
    for (const char* p = line; *p; ++p)
        if (*p != '\r') text += *p;
    std::fputs(text.c_str(), stderr);
}

}  // namespace

// Writes the name for a code and answers 1, also for an unknown code; 0 means there was no room to
// write at all. A name longer than the buffer is cut but still ends in a null.
int32_t teskD3DResultName(HRESULT code, char* buffer, size_t length) {
    if (!buffer || length == 0) return 0;
    for (const D3dResultEntry& e : kD3dResults) {
        if (e.code != uint32_t(code)) continue;
        std::snprintf(buffer, length, "%s", e.name);
        return 1;
    }
    // Only the low 16 bits are shown, which is the decimal number given to dd: 0x887603E8 prints
    // as "Unknown Error #1000".
    std::snprintf(buffer, length, "Unknown Error #%ld", long(uint32_t(code) & 0xFFFFu));
    return 1;
}

void teskD3DLogResult(HRESULT code, const char* format, ...) {
    // Success is silent, so callers can pass every result here without testing it first.
    if (code == 0) return;
    char name[kD3dLineLength];
    teskD3DResultName(code, name, sizeof name);
    char text[kD3dLineLength];
    int used = std::snprintf(text, sizeof text, "DD/D3D Error = %s\r\n", name);
    // snprintf answers the length it wanted, not what it wrote, so this keeps the caller's text
    // from being written past the end. That text follows on a second line and is cut to the room
    // left.
    if (format && used >= 0 && size_t(used) < sizeof text) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(text + used, sizeof text - size_t(used), format, args);
        va_end(args);
    }
    // Passed as an argument and not as the format, so a percent sign in the text is printed as it
    // stands.
    teskD3DDebugLog(2, "%s", text);
}

int32_t teskD3DDebugLog(int32_t level, const char* format, ...) {
    // The level comes back whether or not the line was written.
    if (level <= kD3dDebugThreshold || !format) return level;
    char body[kD3dLineLength];
    va_list args;
    va_start(args, format);
    std::vsnprintf(body, sizeof body, format, args);
    va_end(args);
    std::string line = std::string("D3D: ") + body + "\r\n";
    // The prefix takes 5 characters and the line end 2, so a body of up to 252 fits whole. A
    // longer one loses part or all of its line end, and then its own tail.
    if (line.size() >= kD3dLineLength) line.resize(kD3dLineLength - 1);
    d3dWriteLine(line.c_str());
    return level;
}

// Without a hook the warning is dropped. The hook receives an empty string for null, so it need
// not test for it.
void teskD3DWarn(const char* text) {
    if (TeskD3DOutputHook hook = d3dWarningHook.load()) hook(text ? text : "");
}

// Answers the hook that was set before, so a caller can put it back later; null returns the output
// to standard error's rule.
TeskD3DOutputHook teskD3DSetDebugOutput(TeskD3DOutputHook hook) {
    return d3dDebugHook.exchange(hook);
}

// Exchanges in the same way as the debug hook; null silences warnings.
TeskD3DOutputHook teskD3DSetWarningHook(TeskD3DOutputHook hook) {
    return d3dWarningHook.exchange(hook);
}
