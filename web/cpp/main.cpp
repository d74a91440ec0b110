// The browser host's C++ side: the services of the page, the scene, and the
// flat C API of host_api.h through which the page drives them.

#include "host_api.h"

#include "BrowserAudio.h"
#include "BrowserFileTransfer.h"
#include "BrowserFiles.h"
#include "BrowserLinks.h"
#include "BrowserLocale.h"
#include "BrowserLog.h"
#include "BrowserOtherTabs.h"
#include "BrowserPlayerChannel.h"
#include "BrowserPreferences.h"
#include "BrowserResources.h"
#include "BrowserScreen.h"
#include "BrowserShareSheet.h"
#include "JsHost.h"

#include "catalogue/ContentData.h"
#include "catalogue/DataFormater.h"
#include "platform/Decimal.h"
#include "platform/Messages.h"
#include "platform/Png.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"
#include "shell/PanelCtrl.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Everything the page hosts, created once by kc_start and kept for the life of the page.
struct Host {
    web::BrowserPreferences prefs;
    plat::MersenneRandom random { kch_random_seed() };
    web::BrowserScreen screen;
    web::BrowserFiles files;
    web::BrowserAudio audio;
    web::BrowserShareSheet share { files };
    web::BrowserLinks links;
    web::BrowserResources resources;
    web::BrowserLog log;
    web::BrowserFileTransfer transfer;
    web::BrowserOtherTabs tabs;
    web::BrowserPlayerChannel players;
    std::unique_ptr<plat::Scene> scene;
    // The scene while it is built, a part per kc_start call.
    std::unique_ptr<plat::Scene> building;
    std::unique_ptr<scene::GameSceneBuilder> builder;
    std::string changes;

    // The browser's services, as the scene reaches them.
    plat::Services services()
    {
        plat::Services s;
        s.prefs = &prefs;
        s.random = &random;
        s.screen = &screen;
        s.files = &files;
        s.audio = &audio;
        s.share = &share;
        s.browser = &links;
        s.resources = &resources;
        s.log = &log;
        s.transfer = &transfer;
        s.tabs = &tabs;
        s.players = &players;
        return s;
    }
};

Host* g_host = nullptr;

plat::Scene* active_scene()
{
    return g_host && g_host->scene ? g_host->scene.get() : nullptr;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int kc_start(void)
{
    if (active_scene())
        return 1;
    if (!g_host) {
        g_host = new Host();
        // Every text the scene builds is in the page's language.
        web::BrowserLocale::Start(g_host->resources);
        g_host->building = std::make_unique<plat::Scene>(g_host->services());
        g_host->builder
            = std::make_unique<scene::GameSceneBuilder>(*g_host->building, content::BuiltinContent());
        return 2;
    }
    if (g_host->builder) {
        // The last part built, the scene starts at the next call.
        if (!g_host->builder->build_next())
            g_host->builder.reset();
        return 2;
    }
    g_host->building->start();
    g_host->scene = std::move(g_host->building);
    return 1;
}

// The language the texts are in: the page's choice, or English when its
// resource could not be used.
EMSCRIPTEN_KEEPALIVE const char* kc_language(void)
{
    return msg::Language().c_str();
}

EMSCRIPTEN_KEEPALIVE void kc_frame(void)
{
    if (auto* s = active_scene())
        s->run_frame();
}

EMSCRIPTEN_KEEPALIVE void kc_end_of_frame(void)
{
    if (auto* s = active_scene())
        s->end_of_frame();
    if (g_host)
        g_host->screen.release_frame();
}

EMSCRIPTEN_KEEPALIVE int kc_needs_frame(void)
{
    auto* s = active_scene();
    return s && s->needs_frame() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* kc_take_changes(void)
{
    if (!g_host)
        return "[]";
    g_host->changes = "[]";
    if (auto* s = active_scene())
        g_host->changes = s->take_render_batch();
    return g_host->changes.c_str();
}

EMSCRIPTEN_KEEPALIVE void kc_click(int element_id)
{
    if (auto* s = active_scene())
        s->click(element_id);
}

EMSCRIPTEN_KEEPALIVE void kc_slide(int element_id, float value)
{
    if (auto* s = active_scene())
        s->slide(element_id, value);
}

EMSCRIPTEN_KEEPALIVE void kc_choose(int element_id, int index)
{
    if (auto* s = active_scene())
        s->choose(element_id, index);
}

EMSCRIPTEN_KEEPALIVE void kc_type(int element_id, const char* text, int length)
{
    if (auto* s = active_scene(); s && text && length >= 0)
        s->type(element_id, std::string(text, static_cast<size_t>(length)));
}

EMSCRIPTEN_KEEPALIVE void kc_submit(int element_id)
{
    if (auto* s = active_scene())
        s->submit(element_id);
}

EMSCRIPTEN_KEEPALIVE void kc_back_key(void)
{
    if (auto* s = active_scene())
        s->press_back_key();
}

EMSCRIPTEN_KEEPALIVE void kc_motion_ended(int element_id, int play)
{
    if (auto* s = active_scene())
        s->motion_ended(element_id, play);
}

EMSCRIPTEN_KEEPALIVE int kc_flush_log(void)
{
    if (!g_host || !g_host->log.has_pending())
        return 0;
    g_host->log.flush();
    return 1;
}

EMSCRIPTEN_KEEPALIVE int kc_wants_capture(void)
{
    return g_host && g_host->screen.capture_wanted() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void kc_set_frame_pixels(const unsigned char* rgba, int width, int height)
{
    if (g_host)
        g_host->screen.keep_frame(rgba, width, height);
}

EMSCRIPTEN_KEEPALIVE void kc_notify(const char* text, int length)
{
    if (active_scene() && text && length >= 0)
        PanelCtrl::ShowMessageBot(std::string(text, static_cast<size_t>(length)));
}

EMSCRIPTEN_KEEPALIVE void kc_storage_changed(const char* key)
{
    if (!g_host || !key)
        return;
    g_host->prefs.forget(key);
    if (active_scene())
        g_host->tabs.changed(key);
}

EMSCRIPTEN_KEEPALIVE void kc_orientation_refused(void)
{
    if (active_scene() && PanelCtrl::instance)
        PanelCtrl::instance->OrientationLockRefused();
}

EMSCRIPTEN_KEEPALIVE void kc_file_picked(const char* text, int length)
{
    if (active_scene() && text && length >= 0)
        g_host->transfer.deliver({ std::string(text, static_cast<size_t>(length)), {} });
}

EMSCRIPTEN_KEEPALIVE void kc_file_refused(int too_large)
{
    using Failure = plat::FileTransfer::Picked::Failure;
    if (active_scene())
        g_host->transfer.deliver({ std::nullopt, too_large ? Failure::TooLarge : Failure::Unreadable });
}

EMSCRIPTEN_KEEPALIVE void kc_player_asked(void)
{
    if (active_scene())
        g_host->players.asked();
}

EMSCRIPTEN_KEEPALIVE void kc_player_link(int link, const char* room, const char* code)
{
    using Link = plat::PlayerChannel::Link;
    if (!active_scene() || link < 0 || link > 3)
        return;
    g_host->players.link_changed(static_cast<Link>(link), room ? room : "", code ? code : "");
}

EMSCRIPTEN_KEEPALIVE const char* kc_self_check(void)
{
    static std::string fault;
    fault.clear();
    if (auto* s = active_scene())
        fault = s->broken_invariant();
    return fault.c_str();
}

EMSCRIPTEN_KEEPALIVE void kc_selftest_fault(void)
{
    // A position past the end, as a slip in the system's own code would ask
    // for: the standard library stops the module, and the page its crash screen.
    static volatile std::size_t past_the_end = 1;
    std::string().substr(past_the_end);
}

EMSCRIPTEN_KEEPALIVE double kc_selftest_decimal(const char* text, int length)
{
    if (!text || length < 0)
        return NAN;
    auto value = plat::ParseDecimal(std::string_view(text, static_cast<size_t>(length)));
    return value ? *value : NAN;
}

// The benchmark's probes (bench/browser/startup.mjs): the library's parse and the
// screenshot's encoding, timed in the page itself so that the page's own
// JSON.parse and canvas.toBlob can be measured beside them.

EMSCRIPTEN_KEEPALIVE double kc_bench_statblock_parse(int reps)
{
    if (!g_host || reps <= 0)
        return -1;
    auto text = g_host->resources.load_text(DataFormater::resource_name);
    if (!text)
        return -1;
    double took = 0;
    for (int i = 0; i < reps; ++i) {
        double start = emscripten_get_now();
        auto group = DataFormater::Parse(*text);
        took += emscripten_get_now() - start;
        if (group.df.empty())
            return -1;
    }
    return took / reps;
}

EMSCRIPTEN_KEEPALIVE double kc_bench_png_encode(const unsigned char* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0)
        return -1;
    double start = emscripten_get_now();
    web::BrowserScreen screen;
    screen.keep_frame(rgba, width, height);
    auto image = screen.read_pixels(0, 0, width, height);
    auto png = image ? plat::encode_png(*image) : std::vector<std::uint8_t> {};
    double took = emscripten_get_now() - start;
    return png.empty() ? -1 : took;
}

EMSCRIPTEN_KEEPALIVE void kc_bench_make_sound(const char* clip)
{
    if (g_host && clip)
        g_host->audio.make(clip);
}

} // extern "C"
