#pragma once

// Deterministic doubles of every host service, for native tests and benchmarks.
// Each records what the system asked of it, so tests read calls instead of flags.

#include "platform/Services.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat::testing {

class MemoryPreferences final : public Preferences {
public:
    int get_int(std::string_view key, int fallback) override;
    void set_int(std::string_view key, int value) override;
    float get_float(std::string_view key, float fallback) override;
    void set_float(std::string_view key, float value) override;
    std::optional<std::string> get_text(std::string_view key) override;
    bool set_text(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override { m_values.erase(std::string(key)); }
    bool has(std::string_view key) const { return m_values.count(std::string(key)) > 0; }
    // The bytes of every stored text, as a quota counts them.
    std::size_t used() const;
    // Texts are refused as a full storage would; they stay for the session.
    bool refuse_texts { false };
    // With a quota, a text that would bring the stored texts over it is
    // refused and not kept, as a full browser storage refuses it.
    std::size_t quota { 0 };
    // Stores a raw text, as a broken or foreign value would stand in storage.
    void set_raw(std::string key, std::string text) { m_values[std::move(key)] = std::move(text); }

private:
    std::map<std::string, std::string> m_values;
};

// Hands out scripted values in order; once they run out it answers the low end.
class ScriptedRandom final : public Random {
public:
    void push_int(int v) { m_ints.push_back(v); }
    void push_float(float v) { m_floats.push_back(v); }
    void push_ints(std::initializer_list<int> vs) { m_ints.insert(m_ints.end(), vs); }
    int range(int min, int max_exclusive) override;
    float range(float min, float max) override;

    struct IntCall {
        int min, max_exclusive;
    };
    std::vector<IntCall> int_calls;
    std::vector<std::pair<float, float>> float_calls;

private:
    std::deque<int> m_ints;
    std::deque<float> m_floats;
};

class FakeScreen final : public Screen {
public:
    Orientation orientation() override { return current; }
    bool set_orientation(Orientation o) override
    {
        requested.push_back(o);
        if (!refuse_orientation)
            current = o;
        return !refuse_orientation;
    }
    void keep_awake() override { ++keep_awake_calls; }
    int width_px() override { return width; }
    int height_px() override { return height; }
    void request_capture() override { ++capture_requests; }
    std::optional<RgbImage> read_pixels(int x, int y, int w, int h) override;

    Orientation current { Orientation::Portrait };
    bool refuse_orientation { false };
    std::vector<Orientation> requested;
    int keep_awake_calls { 0 };
    int capture_requests { 0 };
    int width { 1080 };
    int height { 1920 };
};

class RecordingAudio final : public Audio {
public:
    void play_one_shot(std::string_view clip) override { played.emplace_back(clip); }
    std::vector<std::string> played;
};

class RecordingShareSheet final : public ShareSheet {
public:
    struct Call {
        std::string path, subject, text;
    };
    void share(std::string_view path, std::string_view subject, std::string_view text) override
    {
        calls.push_back({ std::string(path), std::string(subject), std::string(text) });
    }
    std::vector<Call> calls;
};

class RecordingBrowser final : public Browser {
public:
    void open_url(std::string_view url) override { opened.emplace_back(url); }
    bool quit() override
    {
        ++quits;
        return !refuse_quit;
    }
    std::string language() override { return browser_language; }
    void reload() override { ++reloads; }
    std::vector<std::string> opened;
    int quits { 0 };
    bool refuse_quit { false };
    std::string browser_language { "en" };
    int reloads { 0 };
};

class MapResources final : public Resources {
public:
    std::optional<std::string> load_text(std::string_view name) override;
    std::map<std::string, std::string, std::less<>> texts;
    std::vector<std::string> requested;
};

// Keeps what was saved; a pick waits until the test hands it a file.
class RecordingFileTransfer final : public FileTransfer {
public:
    struct Saved {
        std::string file_name, text;
    };
    void save_text(std::string_view file_name, std::string_view text) override
    {
        saved.push_back({ std::string(file_name), std::string(text) });
    }
    void pick_text(PickDone done) override
    {
        ++picks;
        m_waiting = std::move(done);
    }
    // The user picked a file with this text; false when no pick was waiting.
    bool deliver(std::string text) { return answer({ std::move(text), Picked::Failure::None }); }
    bool deliver_failure(Picked::Failure failure) { return answer({ std::nullopt, failure }); }
    bool waiting() const { return static_cast<bool>(m_waiting); }

    std::vector<Saved> saved;
    int picks { 0 };

private:
    bool answer(const Picked& picked)
    {
        PickDone done = std::move(m_waiting);
        m_waiting = nullptr;
        if (!done)
            return false;
        done(picked);
        return true;
    }
    PickDone m_waiting;
};

// Keeps what was published and asked; the test plays the relay's answers.
class RecordingPlayerChannel final : public PlayerChannel {
public:
    void set_listener(Listener l) override { listener = std::move(l); }
    void publish(std::string_view state) override { published.emplace_back(state); }
    bool open_window() override
    {
        ++windows;
        return window_allowed;
    }
    std::string new_secret() override { return "s" + std::to_string(++secrets); }
    void connect(std::string_view secret) override { connected = secret; }
    void disconnect() override { connected.clear(); }
    std::string room_link(std::string_view room) override { return "play.html#room=" + std::string(room); }
    void draw_qr(std::string_view link, std::string_view picture) override
    {
        qr = std::string(link) + " as " + std::string(picture);
    }

    Listener listener;
    std::vector<std::string> published;
    int windows { 0 };
    bool window_allowed { true };
    int secrets { 0 };
    std::string connected;
    std::string qr;
};

class CapturedLog final : public DebugLog {
public:
    void log(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// Another tab is played by the test: changed() is what its write tells this one.
class FakeOtherTabs final : public OtherTabs {
public:
    std::string tab_id() override { return id; }
    void listen(Changed changed) override { m_changed = std::move(changed); }
    // Another tab wrote the key; false when nothing listens.
    bool changed(std::string_view key)
    {
        if (!m_changed)
            return false;
        m_changed(key);
        return true;
    }
    std::string id { "tab-1" };

private:
    Changed m_changed;
};

// One complete set, owning its doubles; services() hands them to a Scene.
struct TestServices {
    TestServices();
    ~TestServices();
    Services services();

    MemoryPreferences prefs;
    ScriptedRandom random;
    FakeScreen screen;
    std::unique_ptr<Files> files;
    RecordingAudio audio;
    RecordingShareSheet share;
    RecordingBrowser browser;
    MapResources resources;
    CapturedLog log;
    RecordingFileTransfer transfer;
    FakeOtherTabs tabs;
    RecordingPlayerChannel players;
    std::string temp_dir;
};

} // namespace plat::testing
