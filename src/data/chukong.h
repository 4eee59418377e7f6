#pragma once
// The touch-gesture logger: a pan gesture (at most 2 touches) and a tap gesture (tracked touches
// cleared on end or failure, allowed to run with the pan), registered with the world's input
// when it starts. Every frame it copies its two threshold reals into the pan's restart
// threshold speed and time. Its handlers write debug-log lines only:
// - tap, when it has ended: "<state>,<focus x>,<focus y>";
// - pan, on each state change while a touch is tracked: "<state>,<x>,<y>,<previous x>,
//   <previous y>" of the first tracked touch.
// State names and the four coordinates are the engine's (Gestures.h). The gestures are removed
// from the input when the component is destroyed.

#include <memory>

#include "platform/core/Component.h"
#include "platform/input/Gestures.h"

namespace data {

/// The gesture logger.
class chukong : public platform::Component {
    PLATFORM_COMPONENT(chukong)
public:
    /// A scroll view (not read).
    platform::Handle<platform::Object> logView;
    /// Restart threshold speed of the pan (px/s), scene-set.
    float chongqi_yuzhi_sudu = 0;
    /// Restart threshold time of the pan (s), scene-set.
    float chongqi_yuzhi_shijian = 0;
    /// The pan gesture (made at start).
    std::shared_ptr<platform::PanGesture> pan;

    void reflect(platform::Visitor& v) override {
        platform::visit(v, "logView", logView);
        platform::visit(v, "chongqi_yuzhi_sudu", chongqi_yuzhi_sudu);
        platform::visit(v, "chongqi_yuzhi_shijian", chongqi_yuzhi_shijian);
    }
    void start() override;
    void update() override;
    void on_destroyed() override;

    /// Tap handler.
    static void TapGestureCallback(platform::Gesture& gesture);
    /// Pan handler.
    static void PanGestureCallback(platform::Gesture& gesture);

private:
    std::shared_ptr<platform::TapGesture> tap_;
};

} // namespace data
