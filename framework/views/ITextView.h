#pragma once

#include <string>

namespace Quorvanel::Common {

// What views set their texts through, whatever text component shows them.
class ITextView {
public:
    virtual ~ITextView() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(std::string text) = 0;
};

} // namespace Quorvanel::Common
