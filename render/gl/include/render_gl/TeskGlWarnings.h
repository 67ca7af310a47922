#pragma once
// The OpenGL back-end's diagnostics (driver names, refused light types, a
// light too many): texts for a developer, discarded unless a hook is set.

using TeskGlWarningHook = void (*)(const char* text);

// Sends a text to the hook in force.
void teskGlWarning(const char* text);
// Installs a hook (null discards again); answers the previous one.
TeskGlWarningHook teskGlSetWarningHook(TeskGlWarningHook hook);
