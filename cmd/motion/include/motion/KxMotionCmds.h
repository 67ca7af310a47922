#pragma once
// The motion commands, one per kind of gesture; each knows how to reverse
// its gesture. The tools pick the class for the kind of motion they make.

#include <motion/KxMotionCmd.h>

class KxRotate1DCmd : public KxMotionCmd {
    KX_MOTION_CMD_HEADER(KxRotate1DCmd)
};

class KxRotate3DCmd : public KxMotionCmd {
    KX_MOTION_CMD_HEADER(KxRotate3DCmd)
};

class KxScale1DCmd : public KxMotionCmd {
    KX_MOTION_CMD_HEADER(KxScale1DCmd)
};

class KxScaleUniformCmd : public KxMotionCmd {
    KX_MOTION_CMD_HEADER(KxScaleUniformCmd)
};

class KxScale3DCmd : public KxMotionCmd {
    KX_MOTION_CMD_HEADER(KxScale3DCmd)
};

class KxTranslateInLineCmd : public KxMotionCmd {
    KX_MOTION_CMD_HEADER(KxTranslateInLineCmd)
};

// Also moves the tri-skewer's centre: the reverse of a centre move swaps
// the centre and the old centre.
class KxTranslateInPlaneCmd : public KxMotionCmd {
    KX_MOTION_CMD_HEADER(KxTranslateInPlaneCmd)
};

class KxTranslateLineOfSightCmd : public KxMotionCmd {
    KX_MOTION_CMD_HEADER(KxTranslateLineOfSightCmd)
};

class KxTranslatePixelsInPlaneCmd : public KxMotionCmd {
    KX_MOTION_CMD_HEADER(KxTranslatePixelsInPlaneCmd)
};

// A drag of one limit marker of an effect's tri-skewer.
class KxEffectLimitCmd : public KxMotionCmd {
    KX_MOTION_CMD_HEADER(KxEffectLimitCmd)
};

// A drag of a texture centre over an asset's surface.
class KxSetUVCenterCmd : public KxMotionCmd {
    KX_MOTION_CMD_HEADER(KxSetUVCenterCmd)
};
