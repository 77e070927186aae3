#pragma once

namespace Quorvanel::Zolto {

// The news' views as built by code: the templates "NewsPopup", "MailboxPopup", "NewsCartridge" and
// "LikesContainer", and the news popup as the way pushed and redirected news are shown.
class NewsViews {
public:
    static void Register();
};

} // namespace Quorvanel::Zolto
