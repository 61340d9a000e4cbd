// The base of every trigger condition: the slot name it fills, an enabled flag, the operations
// its trigger calls and the common part of its document element.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "entities/ixml_storable.h"
#include "framework/game_time.h"

namespace iPelmar {
class IScene;
}

namespace iPelmar::Triggers {

class TriggerCondition : public IXmlStorable {
public:
    TriggerCondition() = default;
    ~TriggerCondition() override = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Read from documents; the trigger does not consult it.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }

    // The class name as the condition-kind table has it, e.g. "StateCondition".
    virtual std::string_view KindName() const = 0;

    // Reads the kind's settings (LoadSettings), then the attributes `isEnabled` (optional, true
    // when absent) and `name` (required). Kinds override LoadSettings, not Load.
    void Load(pugi::xml_node element) override;
    // Appends <Condition name=".." type="iPelmar.Triggers.Conditions.<Kind>" isEnabled="True"/>.
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    // Conditions are not copied: NotImplementedError unless a kind overrides it.
    std::shared_ptr<IXmlStorable> Clone() const override;

    // Binds what the kind names, once, when the scene is activated. Nothing by default.
    virtual void Initialize(IScene& scene);
    // Clears latched state; called on every start of the trigger. Nothing by default.
    virtual void Reset();
    // Whether the condition holds now; may update latched state.
    virtual bool Check(const framework::GameTime& gameTime) = 0;

protected:
    // Reads the kind's own settings from the element's children (see trigger_settings.h).
    // Nothing by default.
    virtual void LoadSettings(pugi::xml_node element);

private:
    std::string name_;
    bool enabled_ = true;
};

}  // namespace iPelmar::Triggers
