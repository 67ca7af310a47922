#pragma once
// The asset plug-ins the program ships with: loading them registers their
// start-up tasks, and their create commands fill the shell's import slots.

void kxInstallAssetPlugins();
