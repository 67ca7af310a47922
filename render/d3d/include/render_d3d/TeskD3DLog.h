#pragma once
// The Direct3D back-end's diagnostics: every failing DirectDraw or
// Direct3D call becomes one debug line "D3D: DD/D3D Error = <name>" with the
// source position of the check, and misuse texts go to a warning hook that
// discards them. Nothing here reaches the user; set-up failures reach the
// player through the view's logger.

#include <directx/DxTypes.h>

#include <cstddef>
#include <cstdint>

// Copies the symbolic name of `code` into buffer, cut to length - 1
// characters; "Unknown Error #<n>" with the low 16 bits for a code the table
// lacks. 0 for a missing buffer or a length of 0, else 1.
int32_t teskD3DResultName(HRESULT code, char* buffer, size_t length);
// Nothing for 0 (every other value counts as a failure); otherwise one debug
// line with the code's name and the caller's text.
void teskD3DLogResult(HRESULT code, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes "D3D: " + text + "\r\n" (259 characters at most) when level is
// above the threshold (0); answers level.
int32_t teskD3DDebugLog(int32_t level, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// The warning hook: discards the text unless a test hook is set.
void teskD3DWarn(const char* text);

// Where debug lines go: by default to standard error when the environment
// variable NIMBRA_D3D_DEBUG is set, else nowhere. A hook receives every line.
using TeskD3DOutputHook = void (*)(const char* line);
TeskD3DOutputHook teskD3DSetDebugOutput(TeskD3DOutputHook hook);
TeskD3DOutputHook teskD3DSetWarningHook(TeskD3DOutputHook hook);

// The check every DirectX call of the back-end goes through.
#define TESK_D3D_LOG(result, source) \
    teskD3DLogResult((result), "File = %s, Line = #%ld\n", (source), long(__LINE__))
