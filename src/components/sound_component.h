// Holds an entity's named sound effects and plays one at a time, pausing it while the scene is
// not active.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entities/entity_component.h"
#include "framework/sound_effect.h"

namespace iPelmar::Entities::Components {

class TransformationComponent;

class SoundComponent : public EntityComponent {
public:
    static constexpr const char* Key = "Sound";
    using SoundMap = std::map<std::string, std::shared_ptr<framework::SoundEffect>>;

    SoundComponent();

    // Appends the name unless the list holds it already.
    void AddSound(const std::string& name);
    const std::vector<std::string>& SoundNames() const { return *names_; }
    const SoundMap& Sounds() const { return *sounds_; }
    const std::shared_ptr<framework::SoundEffectInstance>& CurrentInstance() const { return current_; }

    // Stops the current sound and starts a new instance of the named one. An unloaded name
    // throws std::out_of_range naming the entity and the sound, and the current sound plays on.
    std::shared_ptr<framework::SoundEffectInstance> Play(const std::string& name);
    // Stops the current instance while it plays or is paused.
    void Stop();

    void Initialize(IScene& scene) override;
    // Loads every listed sound through the scene's content manager.
    void LoadContent() override;
    // Pauses the current sound while the scene is inactive, resumes it once it is active.
    void Update(const framework::GameTime& gameTime) override;

    // Every child element names one asset; the list is replaced, duplicates kept.
    void Load(pugi::xml_node element) override;
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    // Shares (not copies) the name list and the loaded sounds.
    std::shared_ptr<IXmlStorable> Clone() const override;

private:
    TransformationComponent* transformation_ = nullptr;
    std::shared_ptr<std::vector<std::string>> names_;
    std::shared_ptr<SoundMap> sounds_;
    std::shared_ptr<framework::SoundEffectInstance> current_;
};

}  // namespace iPelmar::Entities::Components
