#pragma once
// Implemented by the Sound node: how a source's sound renderer reaches it
// (see MvVrmlSupport::addSoundNode).

class MvSoundRenderer;

class MvSoundNodeNotifier {
public:
    virtual ~MvSoundNodeNotifier() = default;
    // Called on the media core's thread: the source's renderer, or null when
    // it goes; a renderer stays valid until the call with null has returned.
    virtual void rendererChanged(MvSoundRenderer* renderer) = 0;
};
