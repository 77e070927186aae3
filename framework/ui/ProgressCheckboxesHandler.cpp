/*
 * Builds a row of checkboxes and spreads a completed count over it. The public setter stores the
 * order, rebuilds the row if its size differs, then sets each state through operator[]. The list
 * stays in creation order; reversal happens only when an index is looked up.
 */
#include "framework/ui/ProgressCheckboxesHandler.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Common {

ProgressCheckbox& ProgressCheckboxesHandler::operator[](int index) const {
    const int count = ProgressCheckboxesCount();
    if (index < 0 || index >= count)
        throw Engine::ArgumentOutOfRangeException(OUT_OF_RANGE_MESSAGE);
    // With 5 checkboxes in reverse order, index 0 reads slot 4 and index 4 reads slot 0.
    const int at = reverseOrder_ ? count - 1 - index : index;
    ProgressCheckbox* checkbox = progressCheckboxes_[static_cast<std::size_t>(at)].Get();
    if (checkbox == nullptr)
        throw Engine::InvalidOperationException("The checkbox at " + std::to_string(index) +
                                                " has been destroyed. Action: rebuild the row");
    return *checkbox;
}

bool ProgressCheckboxesHandler::TryGetCheckboxAt(int index, ProgressCheckbox*& checkbox) const {
    try {
        // Only an index out of range turns into false; a destroyed checkbox still throws.
        checkbox = &(*this)[index];
        return true;
    } catch (const Engine::ArgumentOutOfRangeException&) {
        checkbox = nullptr;
        return false;
    }
}

void ProgressCheckboxesHandler::Rebuild(int amount) {
    const auto children = Owner().Children();
    // Old children are detached before Destroy, so they no longer belong to the row when the new
    // copies are added.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        (*child)->SetParent(nullptr, false);
        Engine::SceneObject::Destroy(*child);
    }
    progressCheckboxes_.clear();
    // A negative amount is reserved as 0, since the cast would otherwise turn it into a huge size.
    progressCheckboxes_.reserve(static_cast<std::size_t>(std::max(amount, 0)));
    for (int i = 0; i < amount; ++i) {
        Engine::SceneObject* copy =
            progressCheckboxTemplate ? progressCheckboxTemplate->Instantiate(&Owner()) : nullptr;
        ProgressCheckbox* checkbox = copy ? copy->GetComponent<ProgressCheckbox>() : nullptr;
        if (checkbox == nullptr) {
            Log::Error(
                "The progress checkbox template gives no ProgressCheckbox. Action: set a template whose "
                "root holds a ProgressCheckbox",
                &Owner());
            if (copy != nullptr)
                Engine::SceneObject::Destroy(copy);
            // A failed build leaves a count of 0, so the caller sets no states and a later call
            // with a positive amount tries again.
            progressCheckboxes_.clear();
            return;
        }
        progressCheckboxes_.emplace_back(checkbox);
    }
}

void ProgressCheckboxesHandler::SetProgressCheckboxesAmountAndSuccessfullyCompletedProgressCheckboxesAmount(
    int amount, int completed, bool reverseOrder) {
    // Must be stored before the states are set, because operator[] uses it.
    reverseOrder_ = reverseOrder;
    if (amount != ProgressCheckboxesCount())
        Rebuild(amount);
    for (int i = 0; i < ProgressCheckboxesCount(); ++i) {
        // With amount 5 and completed 2, indices 0 and 1 are done, 2 is current, and 3 and 4 are
        // unavailable.
        const ProgressCheckbox::State state = i < completed ? ProgressCheckbox::State::SuccessfullyCompleted
                                              : i == completed ? ProgressCheckbox::State::Current
                                                               : ProgressCheckbox::State::Unavailable;
        (*this)[i].SetState(state);
    }
}

} // namespace Quorvanel::Common
