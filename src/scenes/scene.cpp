#include "scenes/scene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>

#include "app/global_settings.h"
#include "entities/comparers.h"
#include "entities/drawable_entity.h"
#include "entities/entity.h"
#include "framework/color.h"
#include "framework/content_manager.h"
#include "framework/game.h"
#include "framework/graphics_device.h"
#include "framework/math_helper.h"
#include "framework/sprite_batch.h"
#include "framework/touch_panel.h"
#include "screens/screen_manager.h"
#include "triggers/activation_context.h"
#include "triggers/trigger.h"
#include "triggers/trigger_flag.h"
#include "triggers/trigger_variable.h"
#include "util/text.h"
#include "util/text_compression.h"
#include "util/xml_document.h"

namespace iPelmar::Scenes {

using Entities::DrawableEntity;
using Entities::Entity;
using Triggers::Trigger;
using Triggers::TriggerFlag;
using Triggers::TriggerVariable;

namespace {

std::chrono::milliseconds g_entityLoadPause{30};

template <class T>
bool Contains(const std::vector<std::shared_ptr<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.get() == item; });
}

template <class T>
bool Erase(std::vector<std::shared_ptr<T>>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == item; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

template <class T>
std::shared_ptr<T> FindByName(const std::vector<std::shared_ptr<T>>& list, const std::string& name) {
    for (const auto& item : list) {
        if (item && item->Name() == name) return item;
    }
    return nullptr;
}

void SortTriggers(std::vector<std::shared_ptr<Trigger>>& triggers) {
    std::stable_sort(triggers.begin(), triggers.end(), &Triggers::TriggerOrderComparer::Before);
}

}  // namespace

Scene::Scene(Screens::ScreenManager* manager) : Screen(manager) {
    Screen::Content()->SetRootDirectory(GlobalSettings::GetString("scenesRoot"));
}

Scene::~Scene() = default;

std::vector<std::shared_ptr<TriggerVariable>>& Scene::GlobalVariables() {
    static std::vector<std::shared_ptr<TriggerVariable>> globals;
    return globals;
}

void Scene::ResetGlobalVariablesForTests() { GlobalVariables().clear(); }

std::chrono::milliseconds Scene::EntityLoadPause() { return g_entityLoadPause; }
void Scene::SetEntityLoadPause(std::chrono::milliseconds pause) { g_entityLoadPause = pause; }

// ---- screen operations ----

void Scene::Initialize() {
    Screen::Initialize();
    // A copy: an entity's initialisation may queue further entities.
    const auto entities = SortedEntities();
    for (const auto& e : entities) e->Initialize(*this);
}

void Scene::LoadContent() {
    loadTotal_ = static_cast<int>(entities_.size());
    const auto entities = SortedEntities();
    for (const auto& e : entities) {
        {
            std::lock_guard<std::recursive_mutex> lock(Screen::GetScreenManager()->GetGame()->GetGraphicsDevice()->SyncRoot());
            e->LoadContent();
        }
        ++loadedCount_;
        if (g_entityLoadPause.count() > 0) std::this_thread::sleep_for(g_entityLoadPause);
    }
    Screen::LoadContent();
}

void Scene::Activate() {
    // Binding errors of the triggers name this scene before the trigger and what failed.
    Triggers::ActivationScope scope("scene '" + Name() + "'");
    const auto triggers = triggers_;
    for (const auto& t : triggers) t->Initialize(*this);
}

void Scene::UnloadContent() {
    // Removed by one of its own actions: the later triggers and the entities still run to the
    // end of this frame, as they do when the scene leaves with a transition.
    if (inFrame_) {
        unloadDeferred_ = true;
        return;
    }
    triggers_.clear();
    drawList_.clear();
    drawListDirty_ = false;
    entities_.clear();
    entityIds_.clear();
    entitiesByName_.clear();
    sortedEntities_ = 0;
    variables_.clear();
    flags_.clear();
    draggedEntity_.reset();
    Screen::UnloadContent();
}

void Scene::Update(const framework::GameTime& gameTime, bool otherScreenHasFocus, bool coveredByOtherScreen) {
    // The scene may remove itself (exit) or be replaced by one of its own actions.
    std::shared_ptr<Screen> keepAlive = shared_from_this();
    Screens::ScreenManager* manager = Screen::GetScreenManager();
    auto onStack = [&] {
        const auto screens = manager->GetScreens();
        return std::any_of(screens.begin(), screens.end(), [&](const auto& s) { return s.get() == this; });
    };
    const bool wasOnStack = onStack();
    Screen::Update(gameTime, otherScreenHasFocus, coveredByOtherScreen);
    // Removed and unloaded: nothing of it is left to update.
    if (wasOnStack && !onStack()) return;

    const framework::MouseState mouse = framework::Mouse::GetState();
    SetPointerPosition(framework::Vector2(static_cast<float>(mouse.X), static_cast<float>(mouse.Y)));
    SetTouches(framework::TouchPanel::GetState());
    SetDragClaimed(manager->DragClaimed());
    SetTouchClaimed(manager->TouchClaimed());
    SetPressClaimed(manager->PressClaimed());

    bool hasAdds, hasRemoves;
    {
        std::lock_guard<std::recursive_mutex> lock(pendingAddsLock_);
        hasAdds = !pendingAdds_.empty();
    }
    if (hasAdds) {
        FlushPendingAdds();
        ++pendingFlushCount_;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(pendingRemovesLock_);
        hasRemoves = !pendingRemoves_.empty();
    }
    if (hasRemoves) {
        FlushPendingRemoves();
        ++pendingFlushCount_;
    }

    struct FrameMark {
        bool& on;
        ~FrameMark() { on = false; }
    } frameMark{inFrame_};
    inFrame_ = true;
    if (Screen::IsActive()) {
        // The count is read on each step: triggers may be added or removed by the loop.
        for (std::size_t i = 0; i < triggers_.size(); ++i) {
            std::shared_ptr<Trigger> trigger = triggers_[i];
            trigger->Update(gameTime);
        }
    }
    SortedEntities();
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        std::shared_ptr<Entity> entity = entities_[i];
        entity->Update(gameTime);
    }

    SetPreviousTouches(Screen::Touches());
    SetPreviousPointerPosition(Screen::PointerPosition());
    manager->SetDragClaimed(Screen::DragClaimed());
    manager->SetTouchClaimed(Screen::TouchClaimed());
    manager->SetPressClaimed(Screen::PressClaimed());
    inFrame_ = false;
    if (unloadDeferred_) {
        unloadDeferred_ = false;
        UnloadContent();
    }
}

void Scene::Draw(const framework::GameTime& gameTime) {
    Screens::ScreenManager* manager = Screen::GetScreenManager();
    if (!IsPopup()) manager->GetGame()->GetGraphicsDevice()->Clear(framework::Color(0, 0, 0, 255));
    framework::SpriteBatch* batch = manager->GetSpriteBatch();
    batch->Begin(framework::SpriteSortMode::Deferred, framework::BlendState::AlphaBlend,
                 framework::SamplerState::AnisotropicClamp, framework::DepthStencilState::None,
                 framework::RasterizerState::CullNone, nullptr, Screen::ScaleMatrix());
    const auto drawList = SortedDrawList();
    for (const auto& d : drawList) {
        if (d->Visible()) d->Draw(gameTime);
    }
    batch->End();
}

// ---- entities ----

framework::SpriteBatch* Scene::GetSpriteBatch() const { return Screen::GetScreenManager()->GetSpriteBatch(); }

void Scene::SetIsActive(bool) {
    throw NotImplementedError(Describe() + ": IsActive cannot be set");
}

int Scene::DesignWidth() const { return framework::TruncateToInt(Screen::DesignWidth()); }
int Scene::DesignHeight() const { return framework::TruncateToInt(Screen::DesignHeight()); }

std::shared_ptr<Entity> Scene::FindEntity(const std::string& name) const {
    // The first in update order: the lowest update order and, among equal ones, the last added.
    auto named = entitiesByName_.find(name);
    if (named == entitiesByName_.end()) return nullptr;
    std::shared_ptr<Entity> first;
    for (const auto& e : named->second)
        if (!first || e->UpdateOrder() <= first->UpdateOrder()) first = e;
    return first;
}

const std::vector<std::shared_ptr<Entity>>& Scene::SortedEntities() const {
    if (sortedEntities_ < entities_.size()) {
        Entities::UpdateOrderComparer::SortAdded(entities_, sortedEntities_);
        sortedEntities_ = entities_.size();
    }
    return entities_;
}

const std::vector<std::shared_ptr<DrawableEntity>>& Scene::SortedDrawList() const {
    if (drawListDirty_) SortDrawList();
    return drawList_;
}

void Scene::SortDrawList() const {
    Entities::DrawOrderComparer::Sort(drawList_);
    drawListDirty_ = false;
}

std::shared_ptr<Trigger> Scene::FindTrigger(const std::string& name) const { return FindByName(triggers_, name); }

void Scene::AddEntity(std::shared_ptr<Entity> entity) {
    if (!entity) throw std::invalid_argument(Describe() + ": AddEntity of no entity");
    if (!IsInitialized()) {
        AddEntityNow(entity);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(pendingAddsLock_);
    if (!Contains(pendingAdds_, entity.get())) pendingAdds_.push_back(std::move(entity));
}

void Scene::RemoveEntity(std::shared_ptr<Entity> entity) {
    if (!entity) return;
    std::lock_guard<std::recursive_mutex> lock(pendingRemovesLock_);
    if (!Contains(pendingRemoves_, entity.get())) pendingRemoves_.push_back(std::move(entity));
}

bool Scene::AddEntityNow(const std::shared_ptr<Entity>& entity) {
    if (!entity || !entityIds_.insert(entity.get()).second) return false;
    // A drawable entity is in the draw list exactly while it is in the entity list.
    if (auto drawable = std::dynamic_pointer_cast<DrawableEntity>(entity)) {
        drawList_.push_back(std::move(drawable));
        // While the scene is built nothing moves, so one sort at the first read places every
        // entity as a sort per entity would. Once it runs, each change sorts at once, with the
        // positions of the moment.
        if (IsInitialized()) SortDrawList();
        else drawListDirty_ = true;
    }
    entities_.push_back(entity);
    entitiesByName_[entity->Name()].push_back(entity);
    return true;
}

bool Scene::EraseEntity(const std::shared_ptr<Entity>& entity) {
    if (entityIds_.erase(entity.get()) == 0) return false;
    SortedEntities();
    Erase(entities_, entity.get());
    sortedEntities_ = entities_.size();  // what is left stays in order
    auto named = entitiesByName_.find(entity->Name());
    if (named != entitiesByName_.end()) {
        Erase(named->second, entity.get());
        if (named->second.empty()) entitiesByName_.erase(named);
    }
    if (auto drawable = std::dynamic_pointer_cast<DrawableEntity>(entity)) {
        // Sorted again, as when one enters: entities that moved since take their new places.
        if (Erase(drawList_, drawable.get())) SortDrawList();
    }
    return true;
}

void Scene::FlushPendingAdds() {
    // Swapped out under the lock and applied outside it, so an entity queued while the queue is
    // applied waits for the next update instead of being lost.
    std::vector<std::shared_ptr<Entity>> queued;
    {
        std::lock_guard<std::recursive_mutex> lock(pendingAddsLock_);
        queued.swap(pendingAdds_);
    }
    for (const auto& e : queued) {
        if (AddEntityNow(e)) {
            e->Initialize(*this);
            e->LoadContent();
        }
    }
}

void Scene::FlushPendingRemoves() {
    std::vector<std::shared_ptr<Entity>> queued;
    {
        std::lock_guard<std::recursive_mutex> lock(pendingRemovesLock_);
        queued.swap(pendingRemoves_);
    }
    for (const auto& e : queued) {
        if (!entityIds_.count(e.get())) continue;
        if (e->Parent()) e->RemoveFromParent();
        // The children stay in the scene and keep their parent reference. They leave this
        // entity's own list: a child given another parent since must stay in that one's.
        const auto children = e->GetChildren();
        for (const auto& child : children) e->RemoveChild(*child);
        EraseEntity(e);
        // A removed entity can no longer end its drag; touch input must not stay dead.
        if (draggedEntity_ == e) {
            draggedEntity_.reset();
            Screen::SetIsDragging(false);
        }
    }
}

bool Scene::SetDrawOrder(DrawableEntity& entity, int order) {
    if (!Contains(drawList_, &entity)) return false;
    entity.SetDrawOrder(order);
    SortDrawList();
    return true;
}

// ---- variables, flags, triggers ----

std::shared_ptr<TriggerVariable> Scene::FindVariable(const std::string& name) const {
    if (auto v = FindByName(GlobalVariables(), name)) return v;
    return FindByName(variables_, name);
}

std::shared_ptr<TriggerFlag> Scene::FindFlag(const std::string& name) const {
    if (auto f = FindByName(Screen::GetScreenManager()->GlobalFlags(), name)) return f;
    return FindByName(flags_, name);
}

bool Scene::AddVariable(std::shared_ptr<TriggerVariable> variable, bool global) {
    if (!variable || FindVariable(variable->Name())) return false;
    (global ? GlobalVariables() : variables_).push_back(std::move(variable));
    ++variableCount_;
    return true;
}

bool Scene::RemoveVariable(const std::shared_ptr<TriggerVariable>& variable) {
    if (!variable) return false;
    if (!Erase(variables_, variable.get()) && !Erase(GlobalVariables(), variable.get())) return false;
    ++variableCount_;
    return true;
}

bool Scene::AddFlag(std::shared_ptr<TriggerFlag> flag, bool global) {
    if (!flag || FindFlag(flag->Name())) return false;
    (global ? Screen::GetScreenManager()->GlobalFlags() : flags_).push_back(std::move(flag));
    ++flagCount_;
    return true;
}

bool Scene::RemoveFlag(const std::shared_ptr<TriggerFlag>& flag) {
    if (!flag) return false;
    if (!Erase(flags_, flag.get()) && !Erase(Screen::GetScreenManager()->GlobalFlags(), flag.get())) return false;
    ++flagCount_;
    return true;
}

bool Scene::AddTrigger(std::shared_ptr<Trigger> trigger) {
    if (!trigger || Contains(triggers_, trigger.get())) return false;
    triggers_.push_back(std::move(trigger));
    SortTriggers(triggers_);
    return true;
}

bool Scene::RemoveTrigger(const std::shared_ptr<Trigger>& trigger) {
    if (!trigger || !Erase(triggers_, trigger.get())) return false;
    SortTriggers(triggers_);
    return true;
}

pugi::xml_node Scene::ToXml(pugi::xml_node) const {
    throw NotImplementedError(Describe() + ": a scene cannot be written out");
}

std::shared_ptr<IXmlStorable> Scene::Clone() const {
    throw NotImplementedError(Describe() + ": a scene cannot be copied");
}

}  // namespace iPelmar::Scenes
