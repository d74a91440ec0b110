#include "services/ShareScreenShot.h"

#include "msg/Messages.h"
#include "platform/Element.h"
#include "platform/Files.h"
#include "platform/Png.h"

#include <optional>

namespace {
// A share text ends with the store link, after one blank; a deployment without
// a store page sends the text alone.
std::string with_link(std::string text, const std::string& url)
{
    return url.empty() ? text : text + " " + url;
}
} // namespace

void ShareScreenShot::on_create()
{
    subject = msg::shell::share_subject();
    url = m_store_link;
    ShareMessage = with_link(msg::shell::share_text(), url);
}

void ShareScreenShot::ToogleDefaultTextAdd()
{
    ShareMessage = with_link(msg::shell::share_adventure(), url);
}

void ShareScreenShot::Share()
{
    if (isProcessing)
        return;
    isProcessing = true;
    // Asked for before the frame is drawn, so that the host keeps its pixels
    // for the task that reads them at the frame's end.
    scene().services().screen->request_capture();
    scene().start_task(TakeSSAndShare());
}

plat::TaskBody ShareScreenShot::TakeSSAndShare()
{
    return [this, waited = false]() mutable {
        if (!waited) {
            waited = true;
            return plat::Await::EndOfFrame;
        }
        CaptureAndShare();
        return plat::Await::Done;
    };
}

// A screen that cannot be read or a file that cannot be written ends the
// capture quietly: the flag clears so the next press tries again, and no
// share sheet is offered a missing or stale picture.
void ShareScreenShot::CaptureAndShare()
{
    const plat::Services& services = scene().services();
    plat::Screen& screen = *services.screen;
    int w = screen.width_px();
    int h = screen.height_px();
    std::string path = plat::Files::join(services.files->cache_dir(), ScreenshotName);

    std::optional<plat::RgbImage> image = screen.read_pixels(0, 0, w, h);
    if (!image) {
        services.log->log("Share: the screen could not be read");
        isProcessing = false;
        return;
    }
    std::vector<std::uint8_t> png = plat::encode_png(*image);
    image.reset(); // released right after encoding
    if (png.empty() || !services.files->write_bytes(path, png)) {
        services.log->log("Share: the screenshot could not be written to " + path);
        isProcessing = false;
        return;
    }
    services.share->share(path, subject, ShareMessage);
    isProcessing = false;
}
