// What a document writes to its console.

/** Collects the document's console messages (log calls and the webview's own entries). */
export function recordConsole(page) {
  const messages = [];
  const listener = (message) => messages.push({ type: message.type(), text: message.text() });
  page.on('console', listener);
  return { messages, stop: () => page.off('console', listener) };
}
