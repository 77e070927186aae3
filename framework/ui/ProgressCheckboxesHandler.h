#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "framework/tools/ObjectTemplate.h"
#include "framework/ui/ProgressCheckbox.h"

#include <vector>

namespace Quorvanel::Common {

// A row of progress checkboxes built from a template under this object. Logical index 0 is the first
// created checkbox, or the last one when the order is reversed (a row read from right to left).
class ProgressCheckboxesHandler : public Engine::Component {
public:
    static constexpr const char* OUT_OF_RANGE_MESSAGE =
        "Action: ensure you're not of bounds, indexer can be used if ProgressCheckboxesCount > 0 and index "
        "should be between 0 (included) and ProgressCheckboxesCount (excluded)";

    ObjectTemplatePtr progressCheckboxTemplate;

    int ProgressCheckboxesCount() const { return static_cast<int>(progressCheckboxes_.size()); }
    bool ReverseOrder() const { return reverseOrder_; }
    // Throws Engine::ArgumentOutOfRangeException outside 0 .. count - 1.
    ProgressCheckbox& operator[](int index) const;
    bool TryGetCheckboxAt(int index, ProgressCheckbox*& checkbox) const;

    // The first `completed` steps done, the next one current (none when completed >= amount), the rest
    // unavailable. The checkboxes are rebuilt only when the amount changes; a rebuild also removes
    // anything else placed under this object.
    void SetProgressCheckboxesAmountAndSuccessfullyCompletedProgressCheckboxesAmount(int amount,
                                                                                     int completed,
                                                                                     bool reverseOrder);

private:
    void Rebuild(int amount);

    std::vector<Engine::WeakRef<ProgressCheckbox>> progressCheckboxes_;
    bool reverseOrder_ = false;
};

} // namespace Quorvanel::Common
