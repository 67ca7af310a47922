#pragma once
// A copy of a motion gesture of any kind the motion commands carry; null
// for null or a kind it does not know.

class JwMotionGesture;

JwMotionGesture* kxCopyMotionGesture(const JwMotionGesture* gesture);
