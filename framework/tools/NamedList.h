#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Common {

// Values kept in the order their names were first installed; installing a name again replaces its value
// in place, so a feature installed twice (a test, a second start-up) adds nothing twice.
template <class T>
class NamedList {
public:
    struct Entry {
        std::string name;
        T value;
    };

    void Install(const std::string& name, T value) {
        for (Entry& entry : entries_) {
            if (entry.name == name) {
                entry.value = std::move(value);
                return;
            }
        }
        entries_.push_back({name, std::move(value)});
    }

    void Clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

} // namespace Quorvanel::Common
