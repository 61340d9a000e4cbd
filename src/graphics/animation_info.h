// The records an animated sprite builds from its sheets: frames, named animations, the per-sheet
// processing options and the play direction.
#pragma once
#include <memory>
#include <string>

#include "framework/rectangle.h"
#include "framework/texture2d.h"
#include "framework/time_span.h"
#include "framework/vector2.h"
#include "graphics/flip_mode.h"
#include "triggers/trigger_flag.h"

namespace iPelmar::Entities::Components {

// Scripts pass plain numbers; every value other than Forward steps backwards.
enum class AnimationPlayKind : int { Forward = 0, Backward = 1 };

}  // namespace iPelmar::Entities::Components

namespace iPelmar {

struct AnimationProcessingOptions {
    bool CreateAnimation = true;   // add an animation named after the sheet covering its frames
    bool ContinueOffsets = false;  // continue the offset sum of the sheets before instead of restarting
    bool RegisterFlags = true;     // register the frames' event flags as scene flags
};

}  // namespace iPelmar

namespace iPelmar::Graphics {

// One frame of an animated sprite. The default record (no texture, page 0) stands for no frame.
struct AnimationFrame {
    framework::Rectangle Source;
    framework::Vector2 Size;
    std::shared_ptr<framework::Texture2D> Texture;
    int PageIndex = 0;
    framework::Vector2 AccumulatedOffset;  // sum of the sheet's offsets up to this frame
    std::shared_ptr<Triggers::TriggerFlag> EventFlag;
};

// A named run of frames of an animated sprite; Play writes its settings into it and they stay.
class AnimationInfo {
public:
    AnimationInfo(std::string name, int firstFrame, int lastFrame)
        : name_(std::move(name)), firstFrame_(firstFrame), lastFrame_(lastFrame) {}

    const std::string& Name() const { return name_; }
    int FirstFrame() const { return firstFrame_; }
    int LastFrame() const { return lastFrame_; }
    int FrameTime() const { return frameTime_; }
    void SetFrameTime(int ms) { frameTime_ = ms; }
    Entities::Components::AnimationPlayKind Direction() const { return direction_; }
    void SetDirection(Entities::Components::AnimationPlayKind d) { direction_ = d; }
    bool Looping() const { return looping_; }
    void SetLooping(bool v) { looping_ = v; }
    bool ResizeToFrame() const { return resizeToFrame_; }
    void SetResizeToFrame(bool v) { resizeToFrame_ = v; }
    Entities::FlipMode GetFlipMode() const { return flipMode_; }
    void SetFlipMode(Entities::FlipMode f) { flipMode_ = f; }

    // From showing the first frame until the last one is reached.
    framework::TimeSpan Duration() const {
        return framework::TimeSpan::FromMilliseconds(static_cast<double>(frameTime_) *
                                                     (static_cast<double>(lastFrame_) - firstFrame_));
    }

private:
    std::string name_;
    int firstFrame_;
    int lastFrame_;
    int frameTime_ = 0;
    Entities::Components::AnimationPlayKind direction_ = Entities::Components::AnimationPlayKind::Forward;
    bool looping_ = false;
    bool resizeToFrame_ = false;
    Entities::FlipMode flipMode_ = Entities::FlipMode::None;
};

}  // namespace iPelmar::Graphics
