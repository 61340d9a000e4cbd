#include "triggers/actions/attach_entity_action.h"

#include <unordered_set>
#include <vector>

#include "triggers/action_kinds.h"
#include "triggers/actions/action_targets.h"
#include "triggers/trigger_settings.h"
#include "util/diagnostics.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<AttachEntityAction> registration("AttachEntityAction");

// Whether entity is reached from ancestor through child lists. The walk keeps its own stack and
// a visited list, so deep or already tangled trees end too.
bool IsDescendant(const Entities::Entity& ancestor, const Entities::Entity& entity) {
    std::vector<const Entities::Entity*> pending{&ancestor};
    std::unordered_set<const Entities::Entity*> seen{&ancestor};
    while (!pending.empty()) {
        const Entities::Entity* next = pending.back();
        pending.pop_back();
        for (const auto& child : next->GetChildren()) {
            if (child.get() == &entity) return true;
            if (seen.insert(child.get()).second) pending.push_back(child.get());
        }
    }
    return false;
}
}  // namespace

AttachEntityAction::AttachEntityAction() : TriggerAction(false) {}

AttachEntityAction::AttachEntityAction(std::string parentName, std::string childName)
    : TriggerAction(false), parentName_(std::move(parentName)), childName_(std::move(childName)) {}

void AttachEntityAction::Initialize(IScene& scene) {
    parent_ = RequireEntity(scene, *this, parentName_);
    child_ = RequireEntity(scene, *this, childName_);
}

bool AttachEntityAction::Update(const framework::GameTime&) {
    SetFinished(true);
    if (!parent_ || !child_) return true;
    // Child lists own their entries: a child attached below one of its own descendants would
    // keep the whole loop alive after its scene is gone, and an entity as its own child would
    // pass its changes to itself every frame.
    if (parent_ == child_ || IsDescendant(*child_, *parent_)) {
        Diagnostics::WriteLine(DescribeAction(*this) + ": entity '" + child_->Name() + "' is not attached to '" +
                               parent_->Name() + "', which " +
                               (parent_ == child_ ? std::string("is itself") : std::string("hangs below it")));
        return true;
    }
    parent_->AddChild(child_);
    return true;
}

void AttachEntityAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<AttachEntityAction> table{
        {"parentName", [](AttachEntityAction& a, const std::string& t) { a.parentName_ = t; }},
        {"childName", [](AttachEntityAction& a, const std::string& t) { a.childName_ = t; }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
