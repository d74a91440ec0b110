#pragma once

// The flat C API that the page (web/host.js) drives. Plain types only; element
// ids are the scene's. Every call runs to completion on the page's one thread.
//
// Texts the page hands over come with their length in bytes: a text the user
// typed or picked is taken whole, and its reader says what it cannot take.
//
// The page's loop, in order:
//   kc_start() after the text resources have been fetched, again while it answers 2;
//   after each input event and each animation frame: kc_take_changes() and apply;
//   an animation frame while kc_needs_frame(): kc_frame(), apply, and once the
//   frame has been painted (and captured, if kc_wants_capture()) kc_end_of_frame().

#ifdef __cplusplus
extern "C" {
#endif

// --- Lifecycle ---
// Builds the scene a part per call and then starts it: 2 while parts are left
// to build (call again; the page may run its own tasks in between, no input
// reaches the scene yet), 1 once it has started. A fault while it builds stops
// the module, as any fault does.
int kc_start(void);
// The language of the texts ("pt-BR"): the page's choice, or "en" when its resource was unusable.
const char* kc_language(void);
// One frame of the scene: first-frame steps of newly shown components, then per-frame steps.
void kc_frame(void);
// The frame has been drawn: resumes the tasks that wait for the end of the frame.
void kc_end_of_frame(void);
// 1 while the scene wants another frame (a first frame, a waiting task, a key press).
int kc_needs_frame(void);
// The JSON array of elements changed since the last call; valid until the next call.
const char* kc_take_changes(void);

// --- Input ---
void kc_click(int element_id);
void kc_slide(int element_id, float value);
void kc_choose(int element_id, int index);
// The whole text of a text field after the user typed (length bytes of UTF-8,
// copied; a NUL inside is part of it), and Enter in it.
void kc_type(int element_id, const char* text, int length);
void kc_submit(int element_id);
// Escape went down (no repeats) or the browser's back button was used.
void kc_back_key(void);
// The motion of an element ran to the end of its play number play.
void kc_motion_ended(int element_id, int play);

// --- Debug log ---
// Writes the trace lines that wait to the console; 1 when there were any.
int kc_flush_log(void);

// --- Screenshot ---
// 1 when the frame being drawn must be kept for a capture.
int kc_wants_capture(void);
// Hands over the drawn page as RGBA rows, top to bottom (the alpha is dropped);
// the bytes are copied. A null pointer or an empty size means the capture failed.
void kc_set_frame_pixels(const unsigned char* rgba, int width, int height);

// --- Notifications from the page ---
// Shows a short text in the bottom notification (a share that failed, settings
// that cannot be saved, a new version ready); length bytes of UTF-8, copied.
void kc_notify(const char* text, int length);

// Another tab of the app wrote or removed the stored key (as the app names it,
// "" when the storage was cleared); the key is copied.
void kc_storage_changed(const char* key);

// A screen lock that the page asked for was refused after the request was taken.
void kc_orientation_refused(void);

// --- A file the user picked after kch_pick_text, as the page read it ---
// Its whole text: length bytes of UTF-8, copied, a NUL inside being part of it.
void kc_file_picked(const char* text, int length);
// The file was not read: 1 when it is larger than the app takes, 0 otherwise.
void kc_file_refused(int too_large);

// --- The player view's channel (web/playerlink.js) ---
// A player window of this device asked for the fight.
void kc_player_asked(void);
// The relay's link: 0 off, 1 connecting, 2 online, 3 lost; with the room's id
// and short code once online (texts copied).
void kc_player_link(int link, const char* room, const char* code);

// --- Self-test ---
// The first invariant of the scene that does not hold, or an empty text; valid
// until the next call. For the tests and the console.
const char* kc_self_check(void);
// Stops the module as a fault in the system's own code does.
void kc_selftest_fault(void);
// The number the text's length bytes write, as the module reads decimal
// numbers; NaN when it refuses the text.
double kc_selftest_decimal(const char* text, int length);

// --- Benchmark probes ---
// Milliseconds of one parse of the stat-block text the page holds, as the
// library parses it at load, the mean of reps; -1 when the text is absent or
// holds no records.
double kc_bench_statblock_parse(int reps);
// Milliseconds to turn RGBA rows into the screenshot's PNG, as a capture does
// (alpha dropped, then encoded); -1 when nothing was encoded.
double kc_bench_png_encode(const unsigned char* rgba, int width, int height);
// Synthesises the clip and hands it to the page as its first play would, without
// playing it; for the test that compares it with the build's tool.
void kc_bench_make_sound(const char* clip);

#ifdef __cplusplus
}
#endif
