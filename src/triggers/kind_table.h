// A fixed table of kind names (the names documents may give in `type`) whose rows are filled by
// factories that the kind classes register from their own source files.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace iPelmar::Triggers {

template <class Base>
class KindTable {
public:
    using Factory = std::function<std::shared_ptr<Base>()>;

    explicit KindTable(std::vector<std::string_view> names) : names_(std::move(names)), factories_(names_.size()) {}

    // The kind names in table order.
    const std::vector<std::string_view>& Names() const { return names_; }
    // The row of a kind name (exact, case-sensitive), or -1.
    int IndexOf(std::string_view name) const {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name) return static_cast<int>(i);
        return -1;
    }
    bool IsRegistered(std::string_view name) const {
        int i = IndexOf(name);
        return i >= 0 && static_cast<bool>(factories_[static_cast<std::size_t>(i)]);
    }
    // Fills the row of the name. A name outside the table or registered twice is a programming
    // error: std::logic_error.
    void Register(std::string_view name, Factory factory) {
        int i = IndexOf(name);
        if (i < 0) throw std::logic_error("'" + std::string(name) + "' is not a kind name of the table");
        auto& row = factories_[static_cast<std::size_t>(i)];
        if (row) throw std::logic_error("kind '" + std::string(name) + "' is registered twice");
        row = std::move(factory);
    }
    // Puts another factory (or none) in the row of a name in the table and returns the one it
    // held; lets tests stand in for a kind and restore it afterwards.
    Factory Swap(std::string_view name, Factory factory) {
        int i = IndexOf(name);
        if (i < 0) throw std::logic_error("'" + std::string(name) + "' is not a kind name of the table");
        return std::exchange(factories_[static_cast<std::size_t>(i)], std::move(factory));
    }
    // A new object of the kind, built with its parameterless constructor; nullptr when the name
    // is not in the table or its class has not registered.
    std::shared_ptr<Base> Create(std::string_view name) const {
        int i = IndexOf(name);
        if (i < 0) return nullptr;
        const auto& row = factories_[static_cast<std::size_t>(i)];
        return row ? row() : nullptr;
    }

private:
    std::vector<std::string_view> names_;
    std::vector<Factory> factories_;
};

// Registers Kind under name in a table when constructed; a static object of this type in the
// kind's .cpp joins the table at start-up. Checks that Kind::KindName() agrees with the name;
// that builds one object at start-up, so the parameterless constructor must not rely on other
// start-up state.
template <class Base, class Kind>
class KindRegistration {
public:
    KindRegistration(KindTable<Base>& table, std::string_view name) {
        if (std::make_shared<Kind>()->KindName() != name)
            throw std::logic_error("kind registered as '" + std::string(name) + "' names itself otherwise");
        table.Register(name, [] { return std::shared_ptr<Base>(std::make_shared<Kind>()); });
    }
};

}  // namespace iPelmar::Triggers
