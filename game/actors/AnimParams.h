// AnimParams.h -- the animator parameters the actors set while they play, by number, so the
// per-step setters and reads hash no string.
#pragma once
#include "engine/render/Animator.h"

namespace animParam {
using engine::AnimatorParameter;
inline const AnimatorParameter onFly{"onFly"};
inline const AnimatorParameter onChain{"onChain"};
inline const AnimatorParameter onLadder{"onLadder"};
inline const AnimatorParameter inHole{"inHole"};
inline const AnimatorParameter offHole{"offHole"};
inline const AnimatorParameter onWin{"onWin"};
inline const AnimatorParameter onDeath{"onDeath"};
inline const AnimatorParameter pausedPose{"pausedPose"};
inline const AnimatorParameter onBigFire{"onBigFire"};
inline const AnimatorParameter holeClosing{"holeClosing"};
inline const AnimatorParameter speed{"speed"};
inline const AnimatorParameter speedV{"speedV"};
inline const AnimatorParameter speedXjoy{"speedXjoy"};
inline const AnimatorParameter speedYjoy{"speedYjoy"};
}  // namespace animParam
