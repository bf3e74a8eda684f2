// The main window's clock and the volume its audio element is given, moved and read over
// DevTools. The player reads every time from Date.now, so moving Date.now moves the page's time
// as a computer waking from sleep finds it moved; the element's own volume is the heard one.

/** Sets the page's clock to `localTime` ([year, month 1–12, day, hour, minute, second]), running on. */
export function setPageClock(page, localTime) {
  return page.evaluate(([year, month, ...rest]) => {
    window.__e2eRealNow ??= Date.now.bind(Date);
    const offset = new Date(year, month - 1, ...rest).getTime() - window.__e2eRealNow();
    Date.now = () => window.__e2eRealNow() + offset;
  }, localTime);
}

/** Moves the page's clock on by `ms`, from wherever it stands. */
export function movePageClock(page, ms) {
  return page.evaluate((step) => {
    window.__e2eRealNow ??= Date.now.bind(Date);
    const offset = Date.now() - window.__e2eRealNow() + step;
    Date.now = () => window.__e2eRealNow() + offset;
  }, ms);
}

/** From now on records every volume an audio element of the page is given, in order. */
export function recordHeardVolumes(page) {
  return page.evaluate(() => {
    if (window.__e2eHeardVolumes) {
      window.__e2eHeardVolumes.length = 0;
      return;
    }
    const samples = [];
    window.__e2eHeardVolumes = samples;
    const volume = Object.getOwnPropertyDescriptor(HTMLMediaElement.prototype, 'volume');
    Object.defineProperty(HTMLMediaElement.prototype, 'volume', {
      ...volume,
      set(value) {
        samples.push(value);
        volume.set.call(this, value);
      },
    });
  });
}

export function heardVolumes(page) {
  return page.evaluate(() => [...window.__e2eHeardVolumes]);
}
