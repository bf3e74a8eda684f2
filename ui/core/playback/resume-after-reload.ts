// When the page's process dies, the host loads the document again in the same window. Session
// storage outlives that reload (it belongs to the window, not to the page's process) but not the
// program, so a stream that was wanted then plays again, and a fresh start stays silent.
const resumeKey = 'velmirana_stream_wanted';

export function rememberStreamWanted(wanted: boolean): void {
  try {
    if (wanted) window.sessionStorage.setItem(resumeKey, '1');
    else window.sessionStorage.removeItem(resumeKey);
  } catch {
    // without session storage a reload only starts silent
  }
}

export function streamWantedBeforeReload(): boolean {
  try {
    return window.sessionStorage.getItem(resumeKey) === '1';
  } catch {
    return false;
  }
}
