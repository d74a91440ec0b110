#pragma once

#include "platform/Callback.h"
#include "platform/Component.h"

#include <string>

namespace plat {
class Label;
class Motion;
} // namespace plat

// The motion of a notification, which the scene gives it: the notice comes in,
// stays a few seconds (longer for a long text, at a reading pace) and leaves;
// at the end of its motion it is hidden. A text that replaces another while the
// notice is up starts the motion again, so every text gets its time.
class NoticeMotion : public plat::Component {
public:
    // Set by the scene: the notice's text, the motion on the notice's own
    // element, and what hides the notice.
    plat::Label* text { nullptr };
    plat::Motion* motion { nullptr };
    plat::Callback<void()> hide;

    // How long a text stays on the screen, in seconds.
    static float SecondsFor(const std::string& text);

private:
    // Hides the notice at the end of a motion that played its text.
    void on_create() override;
    // A notice that comes up plays from its beginning.
    void on_visible() override;
    // A text replaced while the notice is up plays again.
    void on_frame() override;

    void Play();

    std::string m_playing;
};
