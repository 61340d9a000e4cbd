// A started headless game for scene tests: settings, no loading pause, fresh global lists,
// and probe components that report what the scene does with their entities.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entities/drawable_entity.h"
#include "entities/drawable_entity_component.h"
#include "entities/entity.h"
#include "entities/entity_component.h"
#include "scenes/scene.h"
#include "screens/screen_fixture.h"

namespace iPelmar::Scenes::Testing {

// Lets a test run its own code in the middle of a scene update, with the component at hand to
// reach its owner.
class Probe : public Entities::EntityComponent {
public:
    explicit Probe(std::function<void(Probe&)> onUpdate) : EntityComponent("Probe", 0), onUpdate_(std::move(onUpdate)) {}
    void Update(const framework::GameTime&) override {
        // Calling an empty std::function throws, so a probe made without a callback does nothing
        // instead.
        if (onUpdate_) onUpdate_(*this);
    }
    // The clone gets a copy of the callback; anything captured by reference is still shared with
    // the original.
    std::shared_ptr<IXmlStorable> Clone() const override { return std::make_shared<Probe>(onUpdate_); }

private:
    std::function<void(Probe&)> onUpdate_;
};

// Writes its owner's name at each Draw, so the log lists entities in the order they were drawn.
class DrawProbe : public Entities::DrawableEntityComponent {
public:
    explicit DrawProbe(std::vector<std::string>* log) : DrawableEntityComponent("DrawProbe", 0, 0), log_(log) {}
    void Draw(const framework::GameTime&) override { log_->push_back(Owner()->Name()); }
    std::shared_ptr<IXmlStorable> Clone() const override { return std::make_shared<DrawProbe>(log_); }

private:
    // Not owned and shared by all clones; the test must keep it alive for as long as the scene may
    // draw.
    std::vector<std::string>* log_;
};

class SceneFixture : public Screens::Testing::ScreenFixture {
protected:
    // The pause and the global variables are static state of Scene, so they are set for each test
    // and put back in TearDown.
    void SetUp() override {
        ScreenFixture::SetUp();
        Scene::SetEntityLoadPause(std::chrono::milliseconds(0));
        Scene::ResetGlobalVariablesForTests();
    }
    void TearDown() override {
        Scene::ResetGlobalVariablesForTests();
        Scene::SetEntityLoadPause(std::chrono::milliseconds(30));
        ScreenFixture::TearDown();
    }
    // Needs a running game, since the scene takes the manager from it. The scene isn't added to
    // the manager here.
    std::shared_ptr<Scene> MakeScene(const std::string& name) {
        auto s = std::make_shared<Scene>(game->manager.get());
        s->SetName(name);
        s->SetDesignWidth(1024);
        s->SetDesignHeight(768);
        return s;
    }
    std::shared_ptr<Entities::DrawableEntity> Drawable(const std::string& name, int drawOrder,
                                                       std::vector<std::string>* log) {
        auto e = std::make_shared<Entities::DrawableEntity>(name, drawOrder, 0);
        e->AddComponent(std::make_shared<DrawProbe>(log));
        return e;
    }
};

}  // namespace iPelmar::Scenes::Testing
