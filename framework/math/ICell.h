#pragma once

#include <concepts>
#include <sstream>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// A cell of a graph that can list its adjacent cells in a fixed order. Cells are objects held by the
// caller; the path finder refers to them by address, so identity is what compares them.
template <typename T>
class ICell {
public:
    virtual ~ICell() = default;
    virtual std::vector<T*> Neighbours() const = 0;
};

// The text of a cell in messages: its ToString() when it has one, else its stream form, else its address.
template <typename T>
std::string CellText(const T* cell) {
    if (cell == nullptr) {
        return "null";
    }
    if constexpr (requires {
                      { cell->ToString() } -> std::convertible_to<std::string>;
                  }) {
        return cell->ToString();
    } else if constexpr (requires(std::ostream & out) { out << *cell; }) {
        std::ostringstream out;
        out << *cell;
        return out.str();
    } else {
        std::ostringstream out;
        out << static_cast<const void*>(cell);
        return out.str();
    }
}

} // namespace Quorvanel::Common
