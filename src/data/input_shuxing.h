#pragma once
// The movement direction that the keyboard axes and the on-screen joysticks write and the
// units read: `jing.fangxiang`, x right, y up, each in -1 to 1.
//
// Decisions:
// - Singleton kept across scene loads (the first copy becomes `jing`, later copies destroy
//   their object).
// - Every frame (update) it reads the smoothed and raw axes "Horizontal" and "Vertical" of the
//   world's input. When a smoothed axis is not 0 the direction becomes the smoothed values, each
//   forced to 0 where its raw axis reads 0 (so releasing the keys gives (0, 0) at once, while the
//   smoothed axes still decay). When both smoothed axes are 0 it writes nothing, so a value the
//   joystick wrote survives while no key is held. The axes run on real time (InputState.h).

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace data {

/// The move direction input.
class input_shuxing : public platform::Component {
    PLATFORM_COMPONENT(input_shuxing)
public:
    /// The live input.
    static platform::Handle<input_shuxing> jing;

    /// The current move direction.
    platform::Vec2 fangxiang;
    // Five reals set at construction that nothing reads.
    float zhongzu_time1 = 10;
    float bingzhong_time1 = 15;
    float jianglin_time1 = 5;
    float jipao_time1 = 8;
    float yaogan_sudu = 8;

    void reflect(platform::Visitor& v) override;
    void on_created() override;
    void update() override;
};

} // namespace data
