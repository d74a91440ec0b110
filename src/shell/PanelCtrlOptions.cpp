// The options of the panel controller: the rotation lock, the orientation
// switch, the outgoing links and quitting.

#include "shell/PanelCtrl.h"

#include "msg/Messages.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "services/SoundController.h"

namespace {

// An address the content left empty opens nothing rather than a blank page.
void open(PanelCtrl& p, const std::string& url)
{
    if (!url.empty())
        p.scene().services().browser->open_url(url);
}

} // namespace

void PanelCtrl::ToogleAutoRotation()
{
    plat::Screen& screen = *scene().services().screen;
    bool was_on = isAutoRotationOn;
    if (was_on && !screen.set_orientation(plat::Orientation::Portrait)) {
        // Refused at once: the screen still follows the device, and says so.
        ShowMessageBotP(msg::shell::rotation_lock_refused());
    } else if (was_on) {
        isAutoRotationOn = false;
        if (unlockAutoRotateLabel)
            unlockAutoRotateLabel->set_text(msg::shell::rotation_unlock());
    } else {
        isAutoRotationOn = true;
        screen.set_orientation(plat::Orientation::AutoRotation);
        if (unlockAutoRotateLabel)
            unlockAutoRotateLabel->set_text(msg::shell::rotation_lock());
    }
    // What the screen reports, not what was asked: the platform may refuse.
    actualso = screen.orientation();
    SoundController::PlaySound(soundsGame::click);
}

void PanelCtrl::TooglePotraitLandscape()
{
    plat::Screen& screen = *scene().services().screen;
    if (!screen.set_orientation(actualso == plat::Orientation::Portrait ? plat::Orientation::LandscapeLeft
                                                                        : plat::Orientation::Portrait))
        ShowMessageBotP(msg::shell::rotation_lock_refused());
    actualso = screen.orientation();
    SoundController::PlaySound(soundsGame::click);
}

void PanelCtrl::ContactMeForm()
{
    open(*this, links.contact_form);
}
void PanelCtrl::FBPage()
{
    open(*this, links.social_page);
}
void PanelCtrl::StorePage()
{
    open(*this, links.store_page);
}
void PanelCtrl::TavinCreditsPage()
{
    open(*this, links.credits_page);
}
// Both credits open the one credits page.
void PanelCtrl::BreloCreditsPage()
{
    open(*this, links.credits_page);
}
void PanelCtrl::VellumoPage()
{
    open(*this, links.companion_app_page);
}
void PanelCtrl::WebSitePage()
{
    open(*this, links.web_site);
}

void PanelCtrl::Quit()
{
    if (!scene().services().browser->quit())
        ShowMessageBotP(msg::shell::quit_refused());
}

void PanelCtrl::OrientationLockRefused()
{
    // The lock was taken, then undone: the screen follows the device again.
    if (!isAutoRotationOn) {
        isAutoRotationOn = true;
        if (unlockAutoRotateLabel)
            unlockAutoRotateLabel->set_text(msg::shell::rotation_lock());
    }
    actualso = scene().services().screen->orientation();
    ShowMessageBotP(msg::shell::rotation_lock_refused());
}
