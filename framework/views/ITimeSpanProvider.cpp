/*
 * Checks the function once at construction, so TimeSpan can call the stored one without testing it
 * on every read.
 */
#include "framework/views/ITimeSpanProvider.h"

#include "engine/core/Exceptions.h"

namespace Quorvanel::Common {

TimeSpanLambdaProvider::TimeSpanLambdaProvider(std::function<Common::TimeSpan()> timeSpanGetterFunc)
    : timeSpanGetterFunc_(std::move(timeSpanGetterFunc)) {
    if (!timeSpanGetterFunc_)
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'timeSpanGetterFunc')");
}

} // namespace Quorvanel::Common
