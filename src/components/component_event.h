// A parameterless notification that a component raises and any number of handlers receive.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace iPelmar::Entities::Components {

class ComponentEvent {
public:
    using Handler = std::function<void()>;

    void Subscribe(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }

    // Runs the handlers present when it starts; one that subscribes another is safe.
    void Raise() const {
        const std::vector<Handler> handlers = handlers_;
        for (const Handler& h : handlers) h();
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace iPelmar::Entities::Components
