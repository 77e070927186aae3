#pragma once

#include "engine/core/Task.h"
#include "framework/ui/BaseScreen.h"
#include "framework/widgets/IRandomSelector.h"
#include "framework/widgets/IRandomSelectorAnimator.h"
#include "framework/widgets/IRandomSelectorResultHandler.h"
#include "framework/widgets/IStyliser.h"

namespace Quorvanel::Common {

// A wheel-of-chance screen: picks an index, styles the wheel, spins to the pick and tells a handler.
class RandomSelectorView : public BaseScreen {
public:
    IStyliser* Styliser() const { return _styliser; }
    void SetStyliser(IStyliser* styliser);
    IRandomSelector* Selector() const { return _selector; }
    void SetSelector(IRandomSelector* selector);
    IRandomSelectorAnimator* RandomSelectorAnimator() const { return _animator; }
    void SetRandomSelectorAnimator(IRandomSelectorAnimator* animator);
    IRandomSelectorResultHandler* ResultHandler() const { return _resultHandler; }
    void SetResultHandler(IRandomSelectorResultHandler* handler);

    Engine::Task<void> OpenIfNotThenMakeRandomSelectionAndAnimAsync();
    Engine::Task<void> MakeRandomSelectionAndAnimAsync();
    // For buttons: starts the selection without waiting for it.
    void MakeRandomSelectionAndAnim();
    virtual void UpdateStyle();

protected:
    void OnCurrentStateUpdated() override;

private:
    IStyliser* _styliser = nullptr;
    IRandomSelector* _selector = nullptr;
    IRandomSelectorAnimator* _animator = nullptr;
    IRandomSelectorResultHandler* _resultHandler = nullptr;
};

} // namespace Quorvanel::Common
