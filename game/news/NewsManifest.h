#pragma once

#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Zolto {

// The news: their popup, mailbox and cartridge, and the news popup as the presenter of pushed news. The
// news' load step reads features above this library, so the app's own manifest runs it.
class NewsManifest {
public:
    static Common::FeatureManifest Build();
};

} // namespace Quorvanel::Zolto
