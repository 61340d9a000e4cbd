// Shared pieces of the flow, variable and entity action tests: frame times, a scene with a flag,
// variables and triggers, captured diagnostic lines, and action elements parsed from text.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "framework/game_time.h"
#include "support/fake_scene.h"
#include "triggers/trigger_action.h"
#include "triggers/trigger_flag.h"
#include "triggers/trigger_variable.h"
#include "util/diagnostics.h"

namespace flow_actions {

// A quarter of a second is exact in ticks and in binary, so sums of frames compare exactly.
inline constexpr double Frame = 0.25;

inline framework::GameTime Elapsed(double seconds) {
    return framework::GameTime(framework::TimeSpan::Zero(), framework::TimeSpan::FromSeconds(seconds));
}

// Initialize once and Reset, as activation and a trigger start do.
inline void Bind(iPelmar::Triggers::TriggerAction& action, iPelmar::IScene& scene) {
    action.Initialize(scene);
    action.Reset();
}

// The 1-based update in which the action finishes, or 0 when it has not within maxUpdates.
inline int UpdatesToFinish(iPelmar::Triggers::TriggerAction& action, int maxUpdates, double dt = Frame) {
    for (int i = 1; i <= maxUpdates; ++i) {
        action.Update(Elapsed(dt));
        if (action.Finished()) return i;
    }
    return 0;
}

// Collects diagnostic lines for its lifetime.
class CapturedLines {
public:
    CapturedLines() {
        previous_ = iPelmar::Diagnostics::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~CapturedLines() { iPelmar::Diagnostics::SetSink(std::move(previous_)); }
    CapturedLines(const CapturedLines&) = delete;
    CapturedLines& operator=(const CapturedLines&) = delete;
    std::vector<std::string> lines;

private:
    std::function<void(std::string_view)> previous_;
};

// Parses "<Action ...>...</Action>" and loads it into the action; a load error fails the test.
inline void LoadFromText(iPelmar::Triggers::TriggerAction& action, const std::string& xml) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str())) << xml;
    action.Load(doc.document_element());
}

// The same, letting a load error escape to the caller.
inline void ThrowingLoad(iPelmar::Triggers::TriggerAction& action, const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) throw std::logic_error("test XML does not parse: " + xml);
    action.Load(doc.document_element());
}

// A scene with the flag "ready" (false), the variables "score" (0) and "bonus" (7).
class FlowScene : public ::testing::Test {
protected:
    void SetUp() override {
        scene_.AddFlag(ready_, false);
        scene_.AddVariable(score_, false);
        scene_.AddVariable(bonus_, true);
    }

    iPelmar::Testing::FakeScene scene_;
    std::shared_ptr<iPelmar::Triggers::TriggerFlag> ready_ = std::make_shared<iPelmar::Triggers::TriggerFlag>("ready", false);
    std::shared_ptr<iPelmar::Triggers::TriggerVariable> score_ =
        std::make_shared<iPelmar::Triggers::TriggerVariable>("score", 0);
    std::shared_ptr<iPelmar::Triggers::TriggerVariable> bonus_ =
        std::make_shared<iPelmar::Triggers::TriggerVariable>("bonus", 7);
};

}  // namespace flow_actions
