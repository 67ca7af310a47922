#pragma once
// What an effect's editing object calls on its effect: the three steps of
// a motion gesture aimed at it. The effect class implements this.

class JwMotionGesture;

class KxEffectServices {
public:
    virtual ~KxEffectServices() = default;
    virtual void respondToMotionStart(JwMotionGesture* gesture) = 0;
    virtual void respondToMotionMiddle(JwMotionGesture* gesture) = 0;
    virtual void respondToMotionEnd(JwMotionGesture* gesture) = 0;
};
