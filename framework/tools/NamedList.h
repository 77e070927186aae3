#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Common {

// Values kept in the order their names were first installed; installing a name again replaces its value
// in place, so a feature installed twice (a test, a second start-up) adds nothing twice and keeps its turn.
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

    void Remove(const std::string& name) {
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
            if (entry->name == name) {
                entries_.erase(entry);
                return;
            }
        }
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Entry& entry : entries_)
            names.push_back(entry.name);
        return names;
    }

    // A copy, for a caller that awaits the values while they may be installed or removed.
    std::vector<Entry> Entries() const { return entries_; }

    void Clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

} // namespace Quorvanel::Common
