#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Common {

// Named text fields sent in the usual form encoding (application/x-www-form-urlencoded).
class Form {
public:
    Form() = default;
    Form(std::initializer_list<std::pair<std::string, std::string>> fields) : fields_(fields) {}

    void AddField(std::string name, std::string value) {
        fields_.emplace_back(std::move(name), std::move(value));
    }
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }
    bool Empty() const { return fields_.empty(); }

    // "name=value&..." with both sides percent-encoded.
    std::string Encode() const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

} // namespace Quorvanel::Common
