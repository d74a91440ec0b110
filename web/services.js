// The browser services behind web/host_lib.js: what C++ asks of the page, one
// module of web/services/ per web/cpp/Browser* class. Each one fails quietly:
// a refused permission, missing storage or an unsupported API leaves the app
// running as if the request had done nothing.
import { createAudio } from './services/audio.js';
import { createFileTransfer } from './services/filetransfer.js';
import { createLocale } from './services/locale.js';
import { openUrl, quit, reload } from './services/links.js';
import { listenOtherTabs } from './services/othertabs.js';
import { createPreferences } from './services/preferences.js';
import { webText } from './i18n.js';
import { randomSeed } from './services/random.js';
import { createResources, RESOURCE_NAMES } from './services/resources.js';
import { createScreen } from './services/screen.js';
import { createShareSheet } from './services/sharesheet.js';
import { stats } from './services/stats.js';

export { stats, RESOURCE_NAMES };
export { shareFailed, shareDownloaded } from './services/sharesheet.js';
export { MAX_PICKED_BYTES } from './services/filetransfer.js';

// resources: Map of text resource name (file name without extension) to bytes.
// hooks.notify(text) shows a short text in the app's bottom notification;
// hooks.orientationRefused, filePicked, fileRefused and storageChanged carry
// the answers that come after the call that asked; hooks.language is the tag
// of the language the page chose.
export function createServices(resources, hooks = {}) {
  // Services run inside calls from C++: the notification, itself a call into
  // C++, waits until that call has returned.
  const notify = (text) => queueMicrotask(() => hooks.notify?.(text));
  listenOtherTabs((key) => hooks.storageChanged?.(key));
  return {
    stats,
    resourceNames: RESOURCE_NAMES,
    ...createPreferences(() => notify(webText('settings_not_saved'))),
    randomSeed,
    ...createScreen(() => hooks.orientationRefused?.()),
    ...createAudio(),
    ...createShareSheet(notify),
    openUrl,
    quit,
    reload,
    ...createLocale(hooks.language ?? 'en'),
    ...createFileTransfer(hooks),
    ...createResources(resources),
    debug: (line) => console.debug(line),
  };
}
