// Whether a variable lies inside (or outside) an inclusive range.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "triggers/conditions/comparison_operator.h"
#include "triggers/trigger_condition.h"

namespace iPelmar::Triggers {
class TriggerVariable;
}

namespace iPelmar::Triggers::Conditions {

class VariableRangeCheckCondition : public TriggerCondition {
public:
    VariableRangeCheckCondition() = default;
    // A range ending before it starts is std::invalid_argument. Documents are not checked: a
    // loaded reversed range is never inside and always outside.
    VariableRangeCheckCondition(std::string variableName, RangeCheckMode mode, std::int32_t rangeStart,
                                std::int32_t rangeEnd);

    std::string_view KindName() const override { return "VariableRangeCheckCondition"; }

    const std::string& VariableName() const { return variableName_; }
    std::int32_t RangeStart() const { return rangeStart_; }
    std::int32_t RangeEnd() const { return rangeEnd_; }
    RangeCheckMode Mode() const { return mode_; }

    void Initialize(IScene& scene) override;
    bool Check(const framework::GameTime& gameTime) override;

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::shared_ptr<TriggerVariable> variable_;
    std::string variableName_;
    std::int32_t rangeStart_ = 0;
    std::int32_t rangeEnd_ = 1;
    RangeCheckMode mode_ = RangeCheckMode::Inside;
};

}  // namespace iPelmar::Triggers::Conditions
