#pragma once

namespace Quorvanel::Zolto {

// The news' views as built by code: the templates "NewsPopup", "MailboxPopup", "NewsCartridge" and
// "LikesContainer", and the news popup as the way pushed and redirected news are shown.
class NewsViews {
public:
    static void Register();
    // Makes the news popup what the NewsPopupPresenter seam answers.
    static void FillSeams();
};

} // namespace Quorvanel::Zolto
