/*
 * Plays frame animations taken from sprite sheets and draws the current frame where the entity's
 * Transformation component puts it. Sheet keys are collected first; Initialize finds the
 * transformation, and LoadContent then opens the sheets, joins their frames into one list and
 * makes animations over its ranges where the options ask for them. Play copies an animation's
 * settings into the component, Update advances the time through Step, and ApplyFrame turns the
 * frame into the rectangle that Draw uses. Animations hold indices into the joined list, so Play
 * works only after LoadContent has filled it.
 */
#include "components/anim_sprite_component.h"

#include <algorithm>
#include <stdexcept>

#include "components/transformation_component.h"
#include "entities/component_registry.h"
#include "entities/drawable_entity.h"
#include "entities/entity.h"
#include "framework/math_helper.h"
#include "graphics/sprite_sheet.h"
#include "graphics/tint.h"
#include "scenes/iscene.h"
#include "triggers/trigger_flag.h"
#include "util/document_path.h"
#include "util/xml_document.h"

namespace iPelmar::Entities::Components {

namespace {

const bool registered = ComponentRegistry::Register(AnimSpriteComponent::Key, [] { return std::make_shared<AnimSpriteComponent>(); });

}  // namespace

AnimSpriteComponent::AnimSpriteComponent() : DrawableEntityComponent(Key, 1, 1) {}

void AnimSpriteComponent::AddSheet(const std::string& sheetKey) { AddSheetWithOptions(sheetKey, {}); }

void AnimSpriteComponent::AddSheetWithOption(const std::string& sheetKey, bool continueOffsets) {
    AnimationProcessingOptions options;
    options.ContinueOffsets = continueOffsets;
    AddSheetWithOptions(sheetKey, options);
}

// A key that is already listed is ignored together with its new options: the first call decides,
// and its frames are not joined twice.
void AnimSpriteComponent::AddSheetWithOptions(const std::string& sheetKey, AnimationProcessingOptions options) {
    for (const auto& source : sources_)
        if (source.first == sheetKey) return;
    sources_.emplace_back(sheetKey, options);
}

// Refuses null and a name already taken. makeCurrent sets the animation without copying its
// settings or moving the frame index; Play does that through Start.
bool AnimSpriteComponent::AddAnimation(std::shared_ptr<Graphics::AnimationInfo> animation, bool makeCurrent) {
    if (!animation || animations_.count(animation->Name()) != 0) return false;
    animations_.emplace(animation->Name(), animation);
    if (makeCurrent) current_ = animation;
    return true;
}

void AnimSpriteComponent::Initialize(IScene& scene) {
    transformation_ = Owner() ? Owner()->GetComponent<TransformationComponent>(TransformationComponent::Key).get() : nullptr;
    if (transformation_ == nullptr) {
        throw std::invalid_argument("AnimSprite of entity '" + (Owner() ? Owner()->Name() : std::string()) +
                                    "': the entity has no Transformation component");
    }
    DrawableEntityComponent::Initialize(scene);
}

void AnimSpriteComponent::LoadContent() {
    IScene* scene = GetScene();
    if (scene == nullptr) {
        throw std::runtime_error("AnimSprite of entity '" + (Owner() ? Owner()->Name() : std::string()) +
                                 "': content is loaded before the component is initialised");
    }
    // Loading again starts from empty lists, or the frames would be appended a second time and the
    // ranges would be off.
    frames_.clear();
    sheetFiles_.clear();
    emptySheets_.clear();
    // Every load sums the offsets from the start, as the first one did.
    offsetSum_ = framework::Vector2::Zero();
    for (const auto& [key, options] : sources_) {
        auto sheet = Graphics::SpriteSheet::Open(*scene, key, true);
        // Index of this sheet's first frame in the joined list: sheets of 3 and 4 frames get bases
        // 0 and 3, so their animations cover 0 to 2 and 3 to 6.
        const int base = static_cast<int>(frames_.size());
        const int n = static_cast<int>(sheet->Frames().size());
        if (!options.ContinueOffsets) offsetSum_ = framework::Vector2::Zero();
        for (const Graphics::SpriteSheetFrame& f : sheet->Frames()) {
            // The stored sum includes the frame's own offset: (2,0) followed by (3,1) stores (2,0)
            // and (5,1).
            offsetSum_ += f.Offset();
            Graphics::AnimationFrame frame;
            frame.Source = f.Source();
            frame.Size = f.SourceSize();
            frame.Texture = sheet->GetPageTexture(f.PageIndex());
            frame.PageIndex = f.PageIndex();
            frame.AccumulatedOffset = offsetSum_;
            frame.EventFlag = f.EventFlag();
            frames_.push_back(std::move(frame));
            if (options.RegisterFlags && f.EventFlag()) scene->AddFlag(f.EventFlag(), false);
        }
        // A sheet without frames has nothing to animate; asking for its animation names the sheet.
        (n > 0 ? sheetFiles_ : emptySheets_).emplace(sheet->Name(), sheet->Source());
        if (options.CreateAnimation && n > 0)
            AddAnimation(std::make_shared<Graphics::AnimationInfo>(sheet->Name(), base, base + n - 1), false);
    }
    Restart();
    DrawableEntityComponent::LoadContent();
}

std::shared_ptr<Graphics::AnimationInfo> AnimSpriteComponent::Find(const std::string& name,
                                                                   const char* operation) const {
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        auto empty = emptySheets_.find(name);
        throw std::out_of_range(Describe() + ": " + operation + " of animation '" + name + "', which it does not have" +
                                (empty != emptySheets_.end()
                                     ? ": sprite sheet '" + empty->second + "' has no frames"
                                     : std::string()));
    }
    return it->second;
}

std::string AnimSpriteComponent::Describe(const std::string& animation) const {
    std::string text = "AnimSprite of entity '" + (Owner() ? Owner()->Name() : std::string()) + "'";
    if (auto it = sheetFiles_.find(animation); !animation.empty() && it != sheetFiles_.end())
        text += " (sprite sheet '" + it->second + "')";
    return text;
}

void AnimSpriteComponent::Play(const std::string& name, int frameTime, bool looping, bool resizeToFrame,
                               AnimationPlayKind direction, FlipMode flip) {
    if (name.empty()) {
        throw std::invalid_argument("AnimSprite of entity '" + (Owner() ? Owner()->Name() : std::string()) +
                                    "': Play needs an animation name (parameter 'name')");
    }
    // Find and the range check both throw before anything is changed, so a refused Play leaves the
    // running animation alone.
    auto animation = Find(name, "Play");
    // An animation added by hand may name frames this component does not have.
    if (animation->FirstFrame() < 0 || animation->LastFrame() < animation->FirstFrame() ||
        static_cast<std::size_t>(animation->LastFrame()) >= frames_.size()) {
        throw std::out_of_range(Describe(name) + ": animation '" + name + "' covers frames " +
                                std::to_string(animation->FirstFrame()) + " to " +
                                std::to_string(animation->LastFrame()) + ", outside its " +
                                std::to_string(frames_.size()) + " frames");
    }
    animation->SetFrameTime(frameTime);
    animation->SetLooping(looping);
    animation->SetResizeToFrame(resizeToFrame);
    animation->SetDirection(direction);
    animation->SetFlipMode(flip);
    current_ = animation;
    // Start has to come first: it places the frame index, and Restart shows the frame at that
    // index without moving it.
    Start();
    Restart();
}

void AnimSpriteComponent::Start() {
    // These are copies, so changing them on the animation later has no effect until the next Play.
    // The frame time is not copied; Step reads it from the animation.
    duration_ = current_->Duration().TotalSeconds();
    looping_ = current_->Looping();
    direction_ = current_->Direction();
    resizeToFrame_ = current_->ResizeToFrame();
    flipMode_ = current_->GetFlipMode();
    frameIndex_ = direction_ == AnimationPlayKind::Forward ? current_->FirstFrame() : current_->LastFrame();
    referenceSize_ = frames_[static_cast<std::size_t>(current_->FirstFrame())].Size;
}

void AnimSpriteComponent::Restart() {
    frameTimer_ = 0;
    elapsed_ = 0;
    if (current_) {
        // No frame has index -1, so the event flag is set again even if the same frame was shown
        // last.
        lastShownIndex_ = -1;
        Step(0);
    }
}

// An animation that does not loop is finished once the index has stepped past either end of its
// range; the last frame shown stays in currentFrame_.
bool AnimSpriteComponent::IsFinished() const {
    if (!current_) return true;
    if (looping_) return false;
    return frameIndex_ > current_->LastFrame() || frameIndex_ < current_->FirstFrame();
}

// Shows the frame at the index first and then counts the time, so an index moved here is seen on
// the next call. A looping index goes back to the start however far it overshot: with frames 0 to
// 3 played forward, index 5 becomes 0.
void AnimSpriteComponent::Step(float seconds) {
    if (IsFinished()) return;
    if (looping_) {
        if (direction_ == AnimationPlayKind::Forward) {
            if (frameIndex_ > current_->LastFrame()) frameIndex_ = current_->FirstFrame();
        } else if (frameIndex_ < current_->FirstFrame()) {
            // Every direction other than forward counts down, so it wraps like a backward one.
            frameIndex_ = current_->LastFrame();
        }
    }
    // An animation made current by hand need not hold the index: show nothing rather than read
    // past the frames.
    if (frameIndex_ < 0 || static_cast<std::size_t>(frameIndex_) >= frames_.size()) return;
    currentFrame_ = frames_[static_cast<std::size_t>(frameIndex_)];
    // The flag is set when a frame appears, not on each update while it stays up. A looping
    // animation of one frame therefore sets it at most once per Restart.
    if (frameIndex_ != lastShownIndex_ && currentFrame_.EventFlag && GetScene() != nullptr) {
        if (auto flag = GetScene()->FindFlag(currentFrame_.EventFlag->Name())) flag->SetValue(true);
    }
    lastShownIndex_ = frameIndex_;
    frameTimer_ += seconds;
    elapsed_ += seconds;
    const int frameTime = current_->FrameTime();
    // Frames are skipped when much time has passed: at 100 ms a frame, 0.25 s moves the index by 2
    // and leaves 0.05 s. Event flags of skipped frames are not set. A frame time of zero or less
    // holds the frame, and testing for it keeps the loop from running for ever.
    while (frameTime > 0 && frameTimer_ * 1000 > static_cast<float>(frameTime)) {
        frameIndex_ += direction_ == AnimationPlayKind::Forward ? 1 : -1;
        frameTimer_ -= static_cast<float>(frameTime) / 1000.0f;
    }
    if (resizeToFrame_) ResizeTo();
}

void AnimSpriteComponent::Update(const framework::GameTime& gameTime) {
    if (GetScene() == nullptr || !GetScene()->IsActive()) return;
    // A finished animation is no longer stepped, but ApplyFrame still runs, so its last frame
    // follows the entity when that moves.
    if (!IsFinished()) Step(static_cast<float>(gameTime.ElapsedGameTime.TotalSeconds()));
    ApplyFrame();
}

void AnimSpriteComponent::ApplyFrame() {
    if (transformation_ == nullptr) return;
    const framework::Vector2 p = transformation_->Position();
    const float s = transformation_->Scale();
    const framework::Vector2 z = currentFrame_.Size;
    const framework::Vector2 a = currentFrame_.AccumulatedOffset;
    const framework::Vector2 r = referenceSize_;
    float x = p.X + a.X * s;
    // Mirrors the frame inside the reference size. With position 100, scale 1, reference width 50,
    // offset 10 and frame width 20, x is 110 unflipped and 100 + 50 - 10 - 20 = 120 flipped.
    if (flipMode_ == FlipMode::Horizontal || flipMode_ == FlipMode::Both) x = p.X + r.X * s - a.X * s - z.X * s;
    float y = p.Y + a.Y * s;
    if (flipMode_ == FlipMode::Vertical || flipMode_ == FlipMode::Both) y = p.Y + r.Y * s - a.Y * s - z.Y * s;
    destination_ = framework::Rectangle(framework::TruncateToInt(x), framework::TruncateToInt(y),
                                        framework::TruncateToInt(z.X * s), framework::TruncateToInt(z.Y * s));
    effects_ = ToSpriteEffects(flipMode_);
    origin_ = transformation_->Origin();
}

void AnimSpriteComponent::ResizeTo() {
    if (transformation_ == nullptr) return;
    // The offset counts as part of the size: a frame 40 wide with offset 5 makes the width 45.
    transformation_->SetWidth(framework::TruncateToInt(currentFrame_.Size.X + currentFrame_.AccumulatedOffset.X));
    transformation_->SetHeight(framework::TruncateToInt(currentFrame_.Size.Y + currentFrame_.AccumulatedOffset.Y));
}

void AnimSpriteComponent::ShowFrame(const std::string& name, int index, bool resize) {
    auto animation = Find(name, "ShowFrame");
    // The index counts from the animation's first frame. The sum is made in long long, so a very
    // large index is refused instead of overflowing an int.
    const long long at = static_cast<long long>(animation->FirstFrame()) + index;
    if (at < 0 || at >= static_cast<long long>(frames_.size())) {
        throw std::out_of_range(Describe(name) + ": ShowFrame of animation '" + name + "' at index " +
                                std::to_string(index) + " lies outside its " + std::to_string(frames_.size()) +
                                " frames");
    }
    // The playing state is left alone, so an unfinished animation replaces this frame at its next
    // step.
    currentFrame_ = frames_[static_cast<std::size_t>(at)];
    if (resize) ResizeTo();
    ApplyFrame();
}

void AnimSpriteComponent::GoToEnd() {
    if (!current_) return;
    // The end of a backward animation is its first frame.
    frameIndex_ = direction_ == AnimationPlayKind::Forward ? current_->LastFrame() : current_->FirstFrame();
    elapsed_ = duration_;
    // Shows the end frame without adding time. The index is inside the range, so a looping
    // animation plays on from here.
    Step(0);
}

void AnimSpriteComponent::StopAtEnd() {
    GoToEnd();
    // Changes the component's copy; the animation itself keeps its looping setting.
    looping_ = false;
}

void AnimSpriteComponent::Draw(const framework::GameTime&) {
    if (currentFrame_.PageIndex <= 0 || !currentFrame_.Texture || !Visible() || GetScene() == nullptr ||
        DrawableOwner() == nullptr)
        return;
    framework::SpriteBatch* batch = GetScene()->GetSpriteBatch();
    if (batch == nullptr) return;
    const float rotation = transformation_ ? transformation_->Rotation() : 0.0f;
    DrawableEntity& owner = *DrawableOwner();
    batch->Draw(*currentFrame_.Texture, destination_, currentFrame_.Source, Graphics::DrawTint(owner.Tint()), rotation,
                origin_, effects_, LayerDepth());
    if (owner.IsHighlighted())
        batch->Draw(*currentFrame_.Texture, destination_, currentFrame_.Source, owner.HighlightColour(), rotation,
                    origin_, effects_, LayerDepth());
}

void AnimSpriteComponent::Load(pugi::xml_node element) {
    for (pugi::xml_node child = element.child("spriteSheet"); child; child = child.next_sibling("spriteSheet"))
        AddSheet(DocumentPath::Stored(Xml::Text(child)));
    DrawableEntityComponent::Load(element);
}

pugi::xml_node AnimSpriteComponent::ToXml(pugi::xml_node parent) const {
    pugi::xml_node element = DrawableEntityComponent::ToXml(parent);
    for (const auto& source : sources_)
        element.append_child("spriteSheet").text() = DocumentPath::ForwardSlashes(source.first).c_str();
    return element;
}

std::shared_ptr<IXmlStorable> AnimSpriteComponent::Clone() const {
    auto copy = std::make_shared<AnimSpriteComponent>();
    copy->sources_ = sources_;
    // Play writes its settings into the animation, so sharing it would let one entity change
    // another's playback. The copy has no frames yet and needs its own Initialize and LoadContent
    // before Play.
    for (const auto& [name, animation] : animations_)
        copy->animations_.emplace(name, std::make_shared<Graphics::AnimationInfo>(*animation));
    copy->SetEnabled(Enabled());
    copy->SetVisible(Visible());
    copy->SetLayerDepth(LayerDepth());
    return copy;
}

}  // namespace iPelmar::Entities::Components
