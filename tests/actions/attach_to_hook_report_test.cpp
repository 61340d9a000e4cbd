// A hook that an attach-to-hook action does not find is reported in one line, as the other names
// an action can do without are; a hook it finds is used without a word.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "entities/hook.h"
#include "flow_fixture.h"
#include "support/fake_scene.h"
#include "triggers/actions/attach_to_hook_action.h"

namespace {

using namespace iPelmar;
using Entities::Components::TransformationComponent;
using Triggers::Actions::AttachToHookAction;

// Gives the entity a transformation, so that hanging it on a hook has a position to act on.
std::shared_ptr<Entities::DrawableEntity> Placed(const std::string& name) {
    auto e = std::make_shared<Entities::DrawableEntity>(name, 1, 0);
    e->AddComponent(std::make_shared<TransformationComponent>());
    return e;
}

TEST(AttachToHookReport, AMissingHookWritesOneLineNamingTheActionTheEntityAndTheHook) {
    Testing::FakeScene scene;
    auto parent = Placed("parent"), child = Placed("child"), orphan = Placed("orphan");
    // The hook belongs to the parent, yet the action below names only the child. The hook is
    // reached through the parent link that AddChild makes.
    parent->AddHook("hand", framework::Vector3(10, 5, 0));
    parent->AddChild(child);
    for (const auto& e : {parent, child, orphan}) scene.AddEntity(e);
    scene.InitializeEntities();

    // Capturing starts after the scene is set up, so the emptiness check below covers just the
    // binding and the run of the action that finds its hook.
    flow_actions::CapturedLines captured;
    AttachToHookAction found("child", "hand");
    flow_actions::Bind(found, scene);
    EXPECT_EQ(flow_actions::UpdatesToFinish(found, 1), 1);
    EXPECT_EQ(child->HangingOn(), parent->FindHook("hand"));
    EXPECT_TRUE(captured.lines.empty());

    struct Case {
        const char* entity;
        const char* hook;
    };
    // Two ways to miss: "child" has a parent, but one without a hook "foot"; "orphan" asks for a
    // hook that exists, but has no parent to look it up on.
    for (const Case c : {Case{"child", "foot"}, Case{"orphan", "hand"}}) {
        SCOPED_TRACE(c.entity);
        captured.lines.clear();
        AttachToHookAction missing(c.entity, c.hook);
        flow_actions::Bind(missing, scene);
        EXPECT_EQ(flow_actions::UpdatesToFinish(missing, 1), 1);
        // An assertion that stops the test, because the next line reads element 0.
        ASSERT_EQ(captured.lines.size(), 1u);
        const std::string& line = captured.lines[0];
        EXPECT_NE(line.find("AttachToHookAction"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("'") + c.entity + "'"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("'") + c.hook + "'"), std::string::npos) << line;
    }
    EXPECT_EQ(child->HangingOn(), parent->FindHook("hand"));  // a miss changes nothing
    EXPECT_EQ(orphan->HangingOn(), nullptr);
}

}  // namespace
