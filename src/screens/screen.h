// The base of everything the screen manager shows: readiness after a start delay, the
// transition machine, the design-size scale matrix and the per-frame touch state and claims.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "framework/content_manager.h"
#include "framework/game_time.h"
#include "framework/matrix.h"
#include "framework/time_span.h"
#include "framework/touch_panel.h"
#include "framework/vector2.h"
#include "screens/screen_state.h"

namespace iPelmar::Screens {

class ScreenManager;
class InputState;

class Screen : public std::enable_shared_from_this<Screen> {
public:
    // The content manager's root is the `contentDirectory` setting.
    explicit Screen(ScreenManager* manager);
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    virtual void Draw(const framework::GameTime& gameTime);
    // True: this screen takes the input (see the manager's focus rule).
    virtual bool HandleInput(InputState& input);
    virtual void Update(const framework::GameTime& gameTime, bool otherScreenHasFocus, bool coveredByOtherScreen);
    virtual int LoadTotal() const { return 0; }
    virtual int LoadedCount() const { return 0; }
    virtual void Activate() {}
    virtual void UnloadContent();
    virtual void LoadContent();
    // Computes the scale matrix; a design size that is not positive is an error naming the screen.
    virtual void Initialize();

    // Removed from the manager at once when the transition-off time is zero, else at the next
    // ready update.
    void ExitScreen();
    void MarkReady() { isReady_ = true; }
    // Not covered by another screen's focus, and transitioning on or active.
    bool IsActive() const;
    void ComputeScaleMatrix();

    framework::ContentManager* Content() const { return content_.get(); }
    ScreenManager* GetScreenManager() const { return manager_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const framework::TouchCollection& Touches() const { return touches_; }
    void SetTouches(framework::TouchCollection touches) { touches_ = std::move(touches); }
    const framework::TouchCollection& PreviousTouches() const { return previousTouches_; }
    void SetPreviousTouches(framework::TouchCollection touches) { previousTouches_ = std::move(touches); }
    framework::Vector2 PointerPosition() const { return pointer_; }
    void SetPointerPosition(framework::Vector2 p) { pointer_ = p; }
    framework::Vector2 PreviousPointerPosition() const { return previousPointer_; }
    void SetPreviousPointerPosition(framework::Vector2 p) { previousPointer_ = p; }

    double StartDelay() const { return startDelay_; }
    void SetStartDelay(double seconds) { startDelay_ = seconds; }
    double StartElapsed() const { return startElapsed_; }
    bool IsReady() const { return isReady_; }
    void SetIsReady(bool ready) { isReady_ = ready; }
    framework::Matrix ScaleMatrix() const { return scaleMatrix_; }
    void SetScaleMatrix(const framework::Matrix& m) { scaleMatrix_ = m; }
    float DesignWidth() const { return designWidth_; }
    float DesignHeight() const { return designHeight_; }
    void SetDesignWidth(float w) { designWidth_ = w; }
    void SetDesignHeight(float h) { designHeight_ = h; }
    bool IsInitialized() const { return isInitialized_; }

    framework::TimeSpan TransitionOnTime() const { return transitionOnTime_; }
    void SetTransitionOnTime(framework::TimeSpan t) { transitionOnTime_ = t; }
    framework::TimeSpan TransitionOffTime() const { return transitionOffTime_; }
    void SetTransitionOffTime(framework::TimeSpan t) { transitionOffTime_ = t; }
    float TransitionPosition() const { return transitionPosition_; }
    void SetTransitionPosition(float p) { transitionPosition_ = p; }
    ScreenState GetScreenState() const { return state_; }
    void SetScreenState(ScreenState s) { state_ = s; }
    bool IsExiting() const { return isExiting_; }
    void SetIsExiting(bool exiting) { isExiting_ = exiting; }
    bool OtherScreenHasFocus() const { return otherScreenHasFocus_; }
    bool IsPopup() const { return isPopup_; }
    void SetIsPopup(bool popup) { isPopup_ = popup; }
    const std::optional<int>& ControllingPlayer() const { return controllingPlayer_; }
    void SetControllingPlayer(std::optional<int> player) { controllingPlayer_ = player; }

    bool DragClaimed() const { return dragClaimed_; }
    void SetDragClaimed(bool v) { dragClaimed_ = v; }
    bool TouchClaimed() const { return touchClaimed_; }
    void SetTouchClaimed(bool v) { touchClaimed_ = v; }
    bool PressClaimed() const { return pressClaimed_; }
    void SetPressClaimed(bool v) { pressClaimed_ = v; }
    bool IsDragging() const { return isDragging_; }
    void SetIsDragging(bool v) { isDragging_ = v; }

    // "screen 'name'" or "unnamed screen", for error messages.
    std::string Describe() const;

private:
    // Moves the transition position; false once it has reached its end.
    bool UpdateTransition(const framework::GameTime& gameTime, framework::TimeSpan duration, int direction);

    ScreenManager* manager_;
    std::unique_ptr<framework::ContentManager> content_;
    framework::TouchCollection previousTouches_, touches_;
    std::string name_;
    framework::Vector2 previousPointer_, pointer_;
    double startDelay_ = 0;
    double startElapsed_ = 0;
    bool isReady_ = false;
    framework::Matrix scaleMatrix_;
    float designWidth_ = 0, designHeight_ = 0;
    bool isInitialized_ = false;
    framework::TimeSpan transitionOnTime_ = framework::TimeSpan::Zero();
    framework::TimeSpan transitionOffTime_ = framework::TimeSpan::FromTicks(framework::TimeSpan::TicksPerSecond / 10);
    float transitionPosition_ = 1.0f;
    ScreenState state_ = ScreenState::TransitionOn;
    bool isExiting_ = false;
    bool otherScreenHasFocus_ = false;
    bool isPopup_ = false;
    std::optional<int> controllingPlayer_;
    bool dragClaimed_ = false, touchClaimed_ = false, pressClaimed_ = false;
    bool isDragging_ = false;
};

}  // namespace iPelmar::Screens
