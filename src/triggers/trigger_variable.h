// A named signed 32-bit integer cell of the scripts, registered in a scene or globally.
#pragma once
#include <cstdint>
#include <string>

namespace iPelmar::Triggers {

class TriggerVariable {
public:
    TriggerVariable(std::string name, std::int32_t value) : name_(std::move(name)), value_(value) {}
    const std::string& Name() const { return name_; }
    std::int32_t Value() const { return value_; }
    void SetValue(std::int32_t value) { value_ = value; }

private:
    std::string name_;
    std::int32_t value_;
};

}  // namespace iPelmar::Triggers
