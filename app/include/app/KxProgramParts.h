#pragma once
// The parts of the authoring program installed before its window opens:
// views, import slots, dialogs, the effects browser and the transform
// editor. The program calls it first; the start-up test calls it to see the
// program's own set of libraries register.

void kxInstallProgramParts();
