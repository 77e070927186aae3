#include "app/core/AppTemplates.h"

#include "app/core/AppManifest.h"

namespace Quorvanel::Zolto {

void AppTemplates::RegisterAll() { AppManifest::ApplyTemplatesAndSeams(); }

} // namespace Quorvanel::Zolto
