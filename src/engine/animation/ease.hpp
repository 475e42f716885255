#pragma once

namespace engine {

/// How a motion gathers and loses speed. `In` starts gently, `Out` ends gently, `InOut` does both.
enum class Ease {
    Linear,
    // clang-format off
    InSine,    OutSine,    InOutSine,
    InQuad,    OutQuad,    InOutQuad,
    InCubic,   OutCubic,   InOutCubic,
    InQuart,   OutQuart,   InOutQuart,
    InQuint,   OutQuint,   InOutQuint,
    InExpo,    OutExpo,    InOutExpo,
    InCirc,    OutCirc,    InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack,    OutBack,    InOutBack,
    InBounce,  OutBounce,  InOutBounce,
    // clang-format on
};

/// Exactly 0 up to `t` = 0 and exactly 1 from `t` = 1; the elastic and back eases leave that range in between.
float eased(Ease ease, float t);

} // namespace engine
