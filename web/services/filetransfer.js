// Files the user keeps, the game master's creatures and encounters
// (web/cpp/BrowserFileTransfer): a text saved as a download, a text file picked.
import { download } from './download.js';
import shared from './shared.json' with { type: 'json' };
import { stats } from './stats.js';

const SAFE_FILE_NAME = /^[A-Za-z0-9_.-]{1,80}$/;
// A larger file is refused unread.
export const MAX_PICKED_BYTES = shared.maxPickedBytes;

// A picked file's text goes to hooks.filePicked, a file too large or
// unreadable to hooks.fileRefused. Closing the picker answers nothing.
export function createFileTransfer(hooks) {
  let picker = null; // the file input of a pick still open
  return {
    // The text as a download; a browser that refuses says so in the console only,
    // as the user sees no file arrive and can try again.
    saveText(fileName, text) {
      try {
        const name = SAFE_FILE_NAME.test(fileName) ? fileName : 'combat-companion.json';
        download(new File([text], name, { type: 'application/json' }));
        stats.savedFiles = (stats.savedFiles ?? 0) + 1;
      } catch (err) {
        console.debug(`save file: ${err.name || err}`);
      }
    },
    pickText() {
      picker?.remove();
      const chooser = document.createElement('input');
      picker = chooser;
      chooser.type = 'file';
      chooser.accept = '.json,application/json';
      chooser.hidden = true;
      const done = () => {
        chooser.remove();
        if (picker === chooser) picker = null;
      };
      chooser.addEventListener('cancel', done);
      chooser.addEventListener('change', () => {
        const file = chooser.files?.[0];
        done();
        if (!file) return;
        if (file.size > MAX_PICKED_BYTES) {
          hooks.fileRefused?.(true);
          return;
        }
        file.text().then(
          (text) => hooks.filePicked?.(text),
          (err) => {
            console.debug(`pick file: ${err.name || err}`);
            hooks.fileRefused?.(false);
          },
        );
      });
      try {
        document.body.appendChild(chooser);
        chooser.click();
      } catch (err) {
        console.debug(`pick file: ${err.name || err}`);
        done();
      }
    },
  };
}
