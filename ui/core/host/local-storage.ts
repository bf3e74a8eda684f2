// The webview's local storage can be unavailable or full; preferences then live in memory only.

export function readStoredText(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function writeStoredText(key: string, value: string): void {
  try {
    window.localStorage.setItem(key, value);
  } catch {
    // kept in memory only
  }
}

export function removeStoredText(key: string): void {
  try {
    window.localStorage.removeItem(key);
  } catch {
    // nothing stored to forget
  }
}

/** The stored text when there is a non-empty one, else the fallback. */
export function readPreference(key: string, fallback: string): string {
  return readStoredText(key) || fallback;
}
