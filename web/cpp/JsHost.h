#pragma once

// The JavaScript side of the host services, implemented in web/host_lib.js.
// Strings cross as NUL-terminated UTF-8; a string returned to C++ is allocated
// with malloc by the JavaScript side and freed by the caller.

#include <cstdint>

extern "C" {

// --- Preferences (localStorage) ---
// The stored text of the key, or nullptr when absent or storage is unavailable.
char* kch_pref_get(const char* key);
// 1 when the value was stored, 0 when storage is unavailable or full. A
// refused setting is told by the page; a refused record (quiet) by its owner.
int kch_pref_set(const char* key, const char* value, int quiet);
void kch_pref_remove(const char* key);

// --- Numbers ---
// The number the text's length bytes write, as the page reads it (NaN when
// it writes none).
double kch_decimal(const char* text, int length);

// --- Random ---
std::uint32_t kch_random_seed();

// --- Screen ---
// 0 portrait, 1 portrait upside down, 2 landscape left, 3 landscape right, 4 automatic rotation.
int kch_screen_orientation();
// 1 when the request was taken, 0 when the browser refuses it at once.
int kch_screen_set_orientation(int orientation);
void kch_screen_keep_awake();
int kch_screen_width_px();
int kch_screen_height_px();

// --- Audio ---
// The WAV bytes of a clip, handed once before its first play (copied).
void kch_sound_clip(const char* clip, const std::uint8_t* bytes, int length);
void kch_play_sound(const char* clip);

// --- Share sheet ---
void kch_share(
    const std::uint8_t* bytes, int length, const char* file_name, const char* subject, const char* text);

// --- Files the user keeps ---
// Offers the text as a download named file_name.
void kch_save_text(const char* file_name, const char* text);
// Opens the file picker; the page answers with kc_file_picked or kc_file_refused.
void kch_pick_text();

// --- Links and quit ---
void kch_open_url(const char* url);
// 1 when the window is closing, 0 when the browser keeps it open.
int kch_quit();

// --- Text resources, fetched by the page before the module starts ---
// The bytes of the resource, or nullptr when it is missing; *length gets the size.
char* kch_text_resource(const char* name, int* length);

// --- Player view (web/playerlink.js) ---
void kch_player_publish(const char* state);
// 1 when the window opened, 0 when the browser refused it.
int kch_player_open_window();
// A new room secret from crypto.getRandomValues (malloc'd).
char* kch_player_new_secret();
void kch_player_connect(const char* secret);
void kch_player_disconnect();
// The player page's address for the room (malloc'd).
char* kch_player_room_link(const char* room);
void kch_player_draw_qr(const char* link, const char* picture_id);

// --- Locale: the browser's Intl forms in the page's language (malloc'd) ---
char* kch_locale_number(double value);
// The plural category: "one", "few", "many", "other"...
char* kch_locale_plural(double value);
// The items, each ended by \x1f, as a list ("A, B e C").
char* kch_locale_list(const char* items);
// The app's language that best matches the browser's languages.
char* kch_locale_browser();
// Starts the page again, in the stored language.
void kch_reload();

// --- Debug log ---
void kch_debug(const char* line);
}
