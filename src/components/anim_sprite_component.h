// Plays frame animations built from sprite sheets for its entity, raising frame event flags,
// with flips, frame offsets and resizing to the frame.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entities/drawable_entity_component.h"
#include "framework/rectangle.h"
#include "framework/sprite_batch.h"
#include "framework/vector2.h"
#include "graphics/animation_info.h"
#include "graphics/flip_mode.h"

namespace iPelmar::Entities::Components {

class TransformationComponent;

class AnimSpriteComponent : public DrawableEntityComponent {
public:
    using AnimationMap = std::map<std::string, std::shared_ptr<Graphics::AnimationInfo>>;

    static constexpr const char* Key = "AnimSprite";

    AnimSpriteComponent();

    // Adds a sheet source (a key already added is ignored) with the default options.
    void AddSheet(const std::string& sheetKey);
    void AddSheetWithOption(const std::string& sheetKey, bool continueOffsets);
    void AddSheetWithOptions(const std::string& sheetKey, AnimationProcessingOptions options);

    // False for none or a name already present; makeCurrent makes it current without starting it.
    bool AddAnimation(std::shared_ptr<Graphics::AnimationInfo> animation, bool makeCurrent);
    // Starts the named animation; its settings are written into it. An empty name throws
    // std::invalid_argument, a name the component lacks std::out_of_range.
    void Play(const std::string& name, int frameTime, bool looping, bool resizeToFrame, AnimationPlayKind direction,
              FlipMode flip);
    // Shows frame index of the named animation until a running animation's next step.
    void ShowFrame(const std::string& name, int index, bool resize);
    void ClearAnimation() { current_.reset(); }
    // Jumps to the animation's end (its last frame, or its first when it runs backwards).
    void GoToEnd();
    void StopAtEnd();
    bool IsFinished() const;

    double Elapsed() const { return elapsed_; }
    double Duration() const { return duration_; }
    bool Looping() const { return looping_; }
    void SetLooping(bool value) { looping_ = value; }
    bool ResizeToFrame() const { return resizeToFrame_; }
    const AnimationMap& Animations() const { return animations_; }
    void SetAnimations(AnimationMap animations) { animations_ = std::move(animations); }
    // The current animation's frame time; 0 without one.
    int FrameTime() const { return current_ ? current_->FrameTime() : 0; }
    const std::shared_ptr<Graphics::AnimationInfo>& Current() const { return current_; }
    const Graphics::AnimationFrame& CurrentFrame() const { return currentFrame_; }
    const std::vector<Graphics::AnimationFrame>& Frames() const { return frames_; }
    int FrameIndex() const { return frameIndex_; }
    const std::vector<std::pair<std::string, AnimationProcessingOptions>>& Sources() const { return sources_; }
    framework::Rectangle Destination() const { return destination_; }
    framework::Vector2 Origin() const { return origin_; }
    framework::SpriteEffects Effects() const { return effects_; }

    void Initialize(IScene& scene) override;
    void LoadContent() override;
    void Update(const framework::GameTime& gameTime) override;
    void Draw(const framework::GameTime& gameTime) override;
    void Load(pugi::xml_node element) override;
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    std::shared_ptr<IXmlStorable> Clone() const override;

private:
    std::shared_ptr<Graphics::AnimationInfo> Find(const std::string& name, const char* operation) const;
    // "AnimSprite of entity 'name'" and, for an animation made from a sheet, " (sprite sheet
    // 'file')": errors name the document to mend.
    std::string Describe(const std::string& animation = {}) const;
    void Start();
    void Restart();
    void Step(float seconds);
    void ApplyFrame();
    void ResizeTo();

    TransformationComponent* transformation_ = nullptr;
    std::vector<std::pair<std::string, AnimationProcessingOptions>> sources_;
    AnimationMap animations_;
    std::vector<Graphics::AnimationFrame> frames_;
    std::map<std::string, std::string> sheetFiles_;  // sheet name -> its document, from the last load
    std::map<std::string, std::string> emptySheets_;  // the same for sheets without frames
    framework::Vector2 offsetSum_;
    std::shared_ptr<Graphics::AnimationInfo> current_;
    Graphics::AnimationFrame currentFrame_;
    int frameIndex_ = 0;
    int lastShownIndex_ = 0;
    float frameTimer_ = 0;
    double elapsed_ = 0;
    double duration_ = 0;
    bool looping_ = false;
    AnimationPlayKind direction_ = AnimationPlayKind::Forward;
    bool resizeToFrame_ = false;
    FlipMode flipMode_ = FlipMode::None;
    framework::Vector2 referenceSize_;
    framework::Rectangle destination_;
    framework::Vector2 origin_;
    framework::SpriteEffects effects_ = framework::SpriteEffects::None;
};

}  // namespace iPelmar::Entities::Components
