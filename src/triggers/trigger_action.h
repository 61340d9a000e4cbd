// The base of every trigger action: name, enabled, finished and wait flags, the operations its
// trigger calls and the common part of its document element.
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

class TriggerAction : public IXmlStorable {
public:
    // wait: the action holds back the actions queued behind it until it has finished.
    explicit TriggerAction(bool wait) : wait_(wait) {}
    ~TriggerAction() override = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // A disabled action is dropped from the trigger's active list without being updated.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    // Set by the action when it has completed; the trigger reads it after each update.
    bool Finished() const { return finished_; }
    void SetFinished(bool value) { finished_ = value; }
    bool Wait() const { return wait_; }
    void SetWait(bool value) { wait_ = value; }

    // The class name as the action-kind table has it, e.g. "WaitAction".
    virtual std::string_view KindName() const = 0;

    // Reads the kind's settings (LoadSettings), then the attributes `isEnabled` (optional, true
    // when absent) and `name` (required). Kinds override LoadSettings, not Load.
    void Load(pugi::xml_node element) override;
    // Appends <Action name=".." type="iPelmar.Triggers.Actions.<Kind>" isEnabled="True"/>;
    // kinds that write their settings call this and append their children to the result.
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    // Actions are not copied: NotImplementedError unless a kind overrides it.
    std::shared_ptr<IXmlStorable> Clone() const override;

    // Binds what the kind names, once, when the scene is activated. Nothing by default.
    virtual void Initialize(IScene& scene);
    // Back to the first step; called on every start of the trigger. The base clears Finished;
    // overrides call it.
    virtual void Reset();
    // Advances the action by one frame and sets Finished when done. The result is not used.
    virtual bool Update(const framework::GameTime& gameTime) = 0;

protected:
    // Reads the kind's own settings from the element's children (see trigger_settings.h).
    // Nothing by default.
    virtual void LoadSettings(pugi::xml_node element);

private:
    std::string name_;
    bool enabled_ = true;
    bool finished_ = false;
    bool wait_;
};

}  // namespace iPelmar::Triggers
