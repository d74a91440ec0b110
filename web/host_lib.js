// The functions C++ calls on the page (declared in web/cpp/JsHost.h). Each one
// is a thin bridge to the page's services object, Module.kcServices, which
// web/services.js builds; strings are converted here and nowhere else.

mergeInto(LibraryManager.library, {
  $kchString__deps: ['malloc'],
  // A malloc'd NUL-terminated UTF-8 copy of a JS string; C++ frees it.
  $kchString: function (text) {
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    if (ptr) stringToUTF8(text, ptr, size);
    return ptr;
  },

  kch_pref_get__deps: ['$kchString'],
  kch_pref_get: function (key) {
    var value = Module['kcServices'].prefGet(UTF8ToString(key));
    return value === null || value === undefined ? 0 : kchString(String(value));
  },
  kch_pref_set: function (key, value, quiet) {
    return Module['kcServices'].prefSet(UTF8ToString(key), UTF8ToString(value), quiet !== 0) ? 1 : 0;
  },

  kch_pref_remove: function (key) {
    Module['kcServices'].prefRemove(UTF8ToString(key));
  },

  kch_decimal: function (text, length) {
    return Number(UTF8ToString(text, length));
  },

  kch_random_seed: function () {
    return Module['kcServices'].randomSeed() >>> 0;
  },

  kch_screen_orientation: function () {
    return Module['kcServices'].orientation();
  },
  kch_screen_set_orientation: function (orientation) {
    return Module['kcServices'].setOrientation(orientation) ? 1 : 0;
  },
  kch_screen_keep_awake: function () {
    Module['kcServices'].keepAwake();
  },
  kch_screen_width_px: function () {
    return Module['kcServices'].screenSize().width;
  },
  kch_screen_height_px: function () {
    return Module['kcServices'].screenSize().height;
  },

  kch_sound_clip: function (clip, bytes, length) {
    Module['kcServices'].soundClip(UTF8ToString(clip), HEAPU8.slice(bytes, bytes + length));
  },
  kch_play_sound: function (clip) {
    Module['kcServices'].playSound(UTF8ToString(clip));
  },

  kch_share: function (bytes, length, fileName, subject, text) {
    // Copied out of the heap: the share runs after this call returns.
    var data = HEAPU8.slice(bytes, bytes + length);
    Module['kcServices'].share(data, UTF8ToString(fileName), UTF8ToString(subject), UTF8ToString(text));
  },

  kch_save_text: function (fileName, text) {
    Module['kcServices'].saveText(UTF8ToString(fileName), UTF8ToString(text));
  },
  kch_pick_text: function () {
    Module['kcServices'].pickText();
  },

  kch_open_url: function (url) {
    Module['kcServices'].openUrl(UTF8ToString(url));
  },
  kch_quit: function () {
    return Module['kcServices'].quit() ? 1 : 0;
  },

  kch_text_resource__deps: ['malloc'],
  kch_text_resource: function (name, lengthOut) {
    var bytes = Module['kcServices'].textResource(UTF8ToString(name));
    if (!bytes) return 0;
    var ptr = _malloc(bytes.length + 1);
    if (!ptr) return 0;
    HEAPU8.set(bytes, ptr);
    HEAPU8[ptr + bytes.length] = 0;
    HEAP32[lengthOut >> 2] = bytes.length;
    return ptr;
  },

  kch_player_publish: function (state) {
    Module['kcServices'].players.publish(UTF8ToString(state));
  },
  kch_player_open_window: function () {
    return Module['kcServices'].players.openWindow() ? 1 : 0;
  },
  kch_player_new_secret__deps: ['$kchString'],
  kch_player_new_secret: function () {
    return kchString(Module['kcServices'].players.newSecret());
  },
  kch_player_connect: function (secret) {
    Module['kcServices'].players.connect(UTF8ToString(secret));
  },
  kch_player_disconnect: function () {
    Module['kcServices'].players.disconnect();
  },
  kch_player_room_link__deps: ['$kchString'],
  kch_player_room_link: function (room) {
    return kchString(Module['kcServices'].players.roomLink(UTF8ToString(room)));
  },
  kch_player_draw_qr: function (link, picture) {
    Module['kcServices'].players.drawQr(UTF8ToString(link), UTF8ToString(picture));
  },

  kch_locale_number__deps: ['$kchString'],
  kch_locale_number: function (value) {
    return kchString(Module['kcServices'].localeNumber(value));
  },
  kch_locale_plural__deps: ['$kchString'],
  kch_locale_plural: function (value) {
    return kchString(Module['kcServices'].localePlural(value));
  },
  kch_locale_list__deps: ['$kchString'],
  kch_locale_list: function (items) {
    var parts = UTF8ToString(items).split('\x1f');
    parts.pop();
    return kchString(Module['kcServices'].localeList(parts));
  },
  kch_locale_browser__deps: ['$kchString'],
  kch_locale_browser: function () {
    return kchString(Module['kcServices'].browserLanguage());
  },
  kch_reload: function () {
    Module['kcServices'].reload();
  },

  kch_debug: function (line) {
    Module['kcServices'].debug(UTF8ToString(line));
  },
});
