// True when the scene runs on the expected platform (every scene reports 2, a touch platform).
#pragma once
#include "triggers/trigger_condition.h"

namespace iPelmar::Triggers::Conditions {

class PlatformCondition : public TriggerCondition {
public:
    PlatformCondition() = default;
    explicit PlatformCondition(int targetPlatform) : targetPlatform_(targetPlatform) {}

    std::string_view KindName() const override { return "PlatformCondition"; }

    int TargetPlatform() const { return targetPlatform_; }
    // The scene's platform, read when the scene is activated; 0 before.
    int ScenePlatform() const { return scenePlatform_; }

    void Initialize(IScene& scene) override;
    bool Check(const framework::GameTime&) override { return scenePlatform_ == targetPlatform_; }

protected:
    // `targetPlatform` is a number (the platform values have no member names here).
    void LoadSettings(pugi::xml_node element) override;

private:
    int targetPlatform_ = 0;
    int scenePlatform_ = 0;
};

}  // namespace iPelmar::Triggers::Conditions
