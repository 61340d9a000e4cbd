// A named boolean cell of the scripts, registered in a scene or globally.
#pragma once
#include <string>

namespace iPelmar::Triggers {

class TriggerFlag {
public:
    TriggerFlag(std::string name, bool value) : name_(std::move(name)), value_(value) {}
    const std::string& Name() const { return name_; }
    bool Value() const { return value_; }
    void SetValue(bool value) { value_ = value; }
    void Toggle() { value_ = !value_; }

private:
    std::string name_;
    bool value_;
};

}  // namespace iPelmar::Triggers
