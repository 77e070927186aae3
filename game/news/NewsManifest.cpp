/*
 * Describes the news feature to the framework: the functions that register its templates and fill
 * its seams, and the paths of the three templates it opens.
 */
#include "game/news/NewsManifest.h"

#include "game/news/LikesContainer.h"
#include "game/news/MailboxPopup.h"
#include "game/news/NewsPopup.h"
#include "game/news/NewsViews.h"

namespace Quorvanel::Zolto {

Common::FeatureManifest NewsManifest::Build() {
    return {
        .name = "NewsManifest",
        .registerTemplates = &NewsViews::Register,
        .fillSeams = &NewsViews::FillSeams,
        .opensTemplates = {NewsPopup::TEMPLATE_PATH, MailboxPopup::TEMPLATE_PATH,
                           LikesContainer::TEMPLATE_PATH},
    };
}

} // namespace Quorvanel::Zolto
