#pragma once
// What the two selection frames share: their built-in scenes, read once
// with the toolkit's node names, their own copies of named default nodes,
// and the surround scale that fits them to the asset.

#include <scenecore/SoInteractionKit.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoType.h>

#include <cstddef>
#include <functional>

class SoNode;

// The built-in scene of that file name (embedded from data/draggers).
const char* kxStageFramerScene(const char* name, size_t* size);

// Reads a frame's scene, or a file of that name on the dragger search path.
void kxReadFrameDraggerParts(void (*read)(const char*, const char*, size_t), const char* fileName);

// An unnamed copy of the named default node, or a fresh node of that type
// when the scene lacks it.
SoNode* kxFrameOwnCopy(const char* name, SoType type);

// Gives the frame a surround scale that fits it to its asset (kept when it
// has one), or takes it away; `setPart` sets the frame's part.
void kxSetFrameSurroundScale(const SoSFNode& part, int on,
                             const std::function<void(SoNode*)>& setPart);

// Refits the frame to its asset and drops the cached state above it.
void kxRefitFrame(const SoSFNode& surroundScale, const SoSFNode& topSeparator);

// The line pattern of a frame's draw style part.
void kxSetFrameLinePattern(SoNode* drawStyle, unsigned short pattern);
unsigned short kxGetFrameLinePattern(SoNode* drawStyle);
