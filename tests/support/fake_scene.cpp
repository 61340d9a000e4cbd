/*
 * Keeps a scene's entities, variables, flags and triggers in vectors of shared pointers and
 * changes them at once. A drawable entity sits in two lists, one for updating and one for drawing,
 * and adding or removing it keeps both in step. Variables and flags are each split into a global
 * and a local list that share one set of names.
 */
#include "support/fake_scene.h"

#include <algorithm>

#include "entities/comparers.h"
#include "entities/drawable_entity.h"
#include "entities/entity.h"
#include "entities/ixml_storable.h"
#include "triggers/trigger.h"
#include "triggers/trigger_flag.h"
#include "triggers/trigger_variable.h"

namespace iPelmar::Testing {

namespace {

// Skips null items and returns the first match, or null when there is none.
template <class T>
std::shared_ptr<T> FindByName(const std::vector<std::shared_ptr<T>>& items, const std::string& name) {
    for (const auto& item : items) {
        if (item && item->Name() == name) return item;
    }
    return nullptr;
}

// Compares pointers, not names, and removes one entry at most. The result lets callers count only
// real removals.
template <class T>
bool Erase(std::vector<std::shared_ptr<T>>& items, const std::shared_ptr<T>& item) {
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) return false;
    items.erase(it);
    return true;
}

}  // namespace

void FakeScene::InitializeEntities() {
    // Walks a copy, so an entity may add or remove others meanwhile; one added here gets neither
    // call from this pass. No content is loaded until all in the copy are initialised.
    auto entities = entities_;
    for (auto& entity : entities) entity->Initialize(*this);
    for (auto& entity : entities) entity->LoadContent();
}

void FakeScene::UpdateEntities(const framework::GameTime& gameTime) {
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        // This reference keeps the entity alive if its Update removes it. Such a removal also
        // shifts the next entity into slot i, so that one is passed over this frame.
        std::shared_ptr<Entities::Entity> entity = entities_[i];
        entity->Update(gameTime);
    }
}

void FakeScene::DrawEntities(const framework::GameTime& gameTime) {
    // A copy, so a Draw that changes the draw list cannot upset the loop.
    auto list = drawList_;
    for (auto& entity : list) {
        if (entity->Visible()) entity->Draw(gameTime);
    }
}

void FakeScene::EndFrame() {
    previousTouches_ = touches_;
    previousPointer_ = pointer_;
}

void FakeScene::SetIsActive(bool) { throw NotImplementedError("a scene's activity cannot be set"); }

std::shared_ptr<Entities::Entity> FakeScene::FindEntity(const std::string& name) const {
    return FindByName(entities_, name);
}

std::shared_ptr<Triggers::TriggerVariable> FakeScene::FindVariable(const std::string& name) const {
    // Global names win over local ones.
    if (auto global = FindByName(globalVariables_, name)) return global;
    return FindByName(variables_, name);
}

std::shared_ptr<Triggers::TriggerFlag> FakeScene::FindFlag(const std::string& name) const {
    if (auto global = FindByName(globalFlags_, name)) return global;
    return FindByName(flags_, name);
}

std::shared_ptr<Triggers::Trigger> FakeScene::FindTrigger(const std::string& name) const {
    return FindByName(triggers_, name);
}

void FakeScene::AddEntity(std::shared_ptr<Entities::Entity> entity) {
    // A repeated add would put a drawable into the draw list twice.
    if (!entity || std::find(entities_.begin(), entities_.end(), entity) != entities_.end()) return;
    // The cast must come before the move below, which leaves entity empty.
    if (auto drawable = std::dynamic_pointer_cast<Entities::DrawableEntity>(entity)) {
        drawList_.push_back(drawable);
        Entities::DrawOrderComparer::Sort(drawList_);
    }
    entities_.push_back(std::move(entity));
    Entities::UpdateOrderComparer::SortAdded(entities_, entities_.size() - 1);
}

void FakeScene::RemoveEntity(std::shared_ptr<Entities::Entity> entity) {
    // An entity that is not held keeps its parent and counts no flush.
    if (!entity || !Erase(entities_, entity)) return;
    entity->RemoveFromParent();
    if (auto drawable = std::dynamic_pointer_cast<Entities::DrawableEntity>(entity)) Erase(drawList_, drawable);
    ++flushCount_;
}

bool FakeScene::AddVariable(std::shared_ptr<Triggers::TriggerVariable> variable, bool global) {
    // The lookup covers both lists, so a global "score" also blocks a local "score".
    if (!variable || FindVariable(variable->Name())) return false;
    (global ? globalVariables_ : variables_).push_back(std::move(variable));
    // Counts changes, not variables: one add and one removal raise it by 2.
    ++variableCount_;
    return true;
}

bool FakeScene::RemoveVariable(const std::shared_ptr<Triggers::TriggerVariable>& variable) {
    if (!Erase(variables_, variable) && !Erase(globalVariables_, variable)) return false;
    ++variableCount_;
    return true;
}

bool FakeScene::SetDrawOrder(Entities::DrawableEntity& entity, int order) {
    auto it = std::find_if(drawList_.begin(), drawList_.end(), [&](const auto& e) { return e.get() == &entity; });
    // An entity outside the draw list keeps its old order.
    if (it == drawList_.end()) return false;
    entity.SetDrawOrder(order);
    Entities::DrawOrderComparer::Sort(drawList_);
    return true;
}

bool FakeScene::AddFlag(std::shared_ptr<Triggers::TriggerFlag> flag, bool global) {
    if (!flag || FindFlag(flag->Name())) return false;
    (global ? globalFlags_ : flags_).push_back(std::move(flag));
    ++flagCount_;
    return true;
}

bool FakeScene::RemoveFlag(const std::shared_ptr<Triggers::TriggerFlag>& flag) {
    if (!Erase(flags_, flag) && !Erase(globalFlags_, flag)) return false;
    ++flagCount_;
    return true;
}

bool FakeScene::AddTrigger(std::shared_ptr<Triggers::Trigger> trigger) {
    // Only the same object is refused; two triggers may share a name, and FindTrigger then gives
    // the one sorted first.
    if (!trigger || std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end()) return false;
    triggers_.push_back(std::move(trigger));
    // Stable, so triggers of equal order stay in the order they were added.
    std::stable_sort(triggers_.begin(), triggers_.end(), Triggers::TriggerOrderComparer::Before);
    return true;
}

bool FakeScene::RemoveTrigger(const std::shared_ptr<Triggers::Trigger>& trigger) { return Erase(triggers_, trigger); }

}  // namespace iPelmar::Testing
