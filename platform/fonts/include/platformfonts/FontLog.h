#pragma once
// Where the fonts layer and the font interfaces above it write their notices
// (the lines Windows sent to the debugger output). Standard error unless a
// hook is installed; tests install one to read the lines.

#include <functional>
#include <string>

namespace plat {

// Receives each notice exactly as written, trailing newline included.
using FontLogHook = std::function<void(const std::string& text)>;

// Installs `hook` for every later notice; an empty hook restores standard
// error. Answers the hook it replaces (empty when it was standard error).
FontLogHook setFontLogHook(FontLogHook hook);

// Hands `text` to the hook. Safe from any thread; the hook is called under a
// lock, so it must not write notices itself.
void writeFontLog(const std::string& text);

}  // namespace plat
