/*
 * Keeps a stack of context names per thread, pushed and popped by the lifetime of scope objects
 * and joined on demand into one text.
 */
#include "triggers/activation_context.h"

#include <vector>

namespace iPelmar::Triggers {

namespace {
std::vector<std::string>& Levels() {
    thread_local std::vector<std::string> levels;
    return levels;
}
}  // namespace

ActivationScope::ActivationScope(std::string what) { Levels().push_back(std::move(what)); }

// Pops the last entry without checking whose it is, hence the need for strict nesting.
ActivationScope::~ActivationScope() { Levels().pop_back(); }

std::string ActivationScope::Describe() {
    std::string text;
    for (const auto& level : Levels()) {
        if (!text.empty()) text += ", ";
        text += level;
    }
    return text;
}

}  // namespace iPelmar::Triggers
