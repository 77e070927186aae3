/*
 * Turns a manifest's step into a LoadStep, reducing the prerequisite keys to their ids.
 */
#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Common {

LoadStep ManifestLoadStep::ToLoadStep() const {
    LoadStep step{key.id, work, {}};
    for (const LoadStepKey& required : prerequisites)
        step.requiredSteps.emplace_back(required.id);
    return step;
}

} // namespace Quorvanel::Common
