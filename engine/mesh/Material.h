#pragma once

#include <string>
#include <utility>

namespace Engine {

// What a renderer draws a mesh with; the headless engine keeps only its name.
class Material {
public:
    Material() = default;
    explicit Material(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

} // namespace Engine
