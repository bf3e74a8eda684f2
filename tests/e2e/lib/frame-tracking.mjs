// Puppeteer 14 keeps a map of the documents' frames and asserts that a frame it is told navigated
// is in it. An embedded page in a process of its own can navigate before its attachment reaches
// that map (the hostile frames do it at once and on every click); the failed assertion then
// surfaces as an unhandled rejection in whichever test is running. Such a report concerns only
// Puppeteer's own bookkeeping of that frame: it is dropped, every other error still throws.
import { CDPSession } from 'puppeteer-core/lib/esm/puppeteer/common/Connection.js';

const UNTRACKED_FRAME = 'We either navigate top level or have old version of the navigated frame';

const emit = CDPSession.prototype.emit;
CDPSession.prototype.emit = function emitUnlessUntrackedFrame(type, event) {
  try {
    return emit.call(this, type, event);
  } catch (error) {
    if (type === 'Page.frameNavigated' && error?.message === UNTRACKED_FRAME) return true;
    throw error;
  }
};
