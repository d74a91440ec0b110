/*
 * Hands a notice or a question to the scene's Notices, looked up at each call. Without one, the
 * text goes to the log and a question is answered at once.
 */
#include "platform/Notices.h"

#include "platform/Scene.h"

namespace plat {

void Notify(const Scene& scene, const std::string& text)
{
    if (Notices* notices = scene.find_instance<Notices>())
        notices->Notify(text);
    else
        scene.services().log->log("notice: " + text);
}

void Ask(const Scene& scene, const std::string& title, const std::string& text, Callback<void(bool)> answer)
{
    if (Notices* notices = scene.find_instance<Notices>()) {
        notices->Ask(title, text, std::move(answer));
        return;
    }
    // Nobody to ask: the careful answer.
    scene.services().log->log("question: " + title + ": " + text);
    // The handler may be empty; a set one runs before Ask returns.
    if (answer)
        answer(false);
}

} // namespace plat
