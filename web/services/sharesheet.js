// The screenshot's share (web/cpp/BrowserShareSheet): the browser's share
// sheet, or a download where there is none.
import { webText } from '../i18n.js';
import { download } from './download.js';
import { stats } from './stats.js';

// What the user reads when the page lets them down.
export const shareFailed = () => webText('share_failed');
// Where a browser without a share sheet put the picture.
export const shareDownloaded = (name) => webText('share_downloaded', { name });

// The share text beside a downloaded picture; a clipboard that refuses is
// not worth a word, the picture is what was asked for.
function copyText(text) {
  try {
    Promise.resolve(navigator.clipboard?.writeText?.(text)).catch((err) =>
      console.debug(`clipboard: ${err.name || err}`),
    );
  } catch (err) {
    console.debug(`clipboard: ${err.name || err}`);
  }
}

// notify(text) shows a short text in the app's bottom notification.
export function createShareSheet(notify) {
  return {
    // Called from C++ in the middle of its capture: a browser call that threw
    // through it would stop the app, so each one is caught, and a share that
    // fails is told in the notification. Nothing is kept: the next share is new.
    share(bytes, fileName, subject, text) {
      stats.shares += 1;
      const name = fileName || 'screenshot.png';
      const record = { name, bytes: bytes.length, subject, text, via: 'download' };
      stats.lastShare = record;
      const failed = (err) => {
        console.debug(`share: ${err?.name || err}`);
        record.via = 'failed';
        notify(shareFailed());
      };
      try {
        const file = bytes.length ? new File([bytes], name, { type: 'image/png' }) : null;
        if (file && navigator.canShare?.({ files: [file] })) {
          record.via = 'share';
          Promise.resolve(navigator.share({ files: [file], title: subject, text })).catch((err) => {
            // Closing the share sheet is the user's choice, not a failure.
            if (err?.name !== 'AbortError') failed(err);
          });
        } else {
          if (file) {
            download(file);
            notify(shareDownloaded(name));
          }
          copyText(text);
        }
      } catch (err) {
        failed(err);
      }
    },
  };
}
