#pragma once

#include "engine/core/Exceptions.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// A named first-in first-out queue of parked objects that never holds one object twice.
template <typename T>
class Pool {
public:
    explicit Pool(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    int GetNPooledObjects() const { return static_cast<int>(pooledObjects_.size()); }
    bool HasInstance() const { return !pooledObjects_.empty(); }

    void AddObject(const T& object) {
        if (std::find(pooledObjects_.begin(), pooledObjects_.end(), object) == pooledObjects_.end()) {
            pooledObjects_.push_back(object);
        }
    }

    // The oldest parked object.
    T GetInstance() {
        if (pooledObjects_.empty()) {
            throw Engine::InvalidOperationException("Pool \"" + name_ + "\" is empty");
        }
        T oldest = std::move(pooledObjects_.front());
        pooledObjects_.pop_front();
        return oldest;
    }

    // Every parked object, oldest first; the pool is empty afterwards.
    std::vector<T> GetAllInstances() {
        std::vector<T> all(std::make_move_iterator(pooledObjects_.begin()),
                           std::make_move_iterator(pooledObjects_.end()));
        pooledObjects_.clear();
        return all;
    }

private:
    std::string name_;
    std::deque<T> pooledObjects_;
};

} // namespace Quorvanel::Common
