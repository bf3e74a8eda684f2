// Short looks into a program's documents over a bare DevTools connection to each page. Connecting
// through puppeteer.connect() would attach to every target and give each page a fresh isolated
// world for puppeteer's own scripts on every connection; those worlds stay with the document, so
// a sampler that connected every 30 s would itself make the page's heap grow by a few MiB an hour.
import { Connection } from 'puppeteer-core/lib/esm/puppeteer/common/Connection.js';
import { NodeWebSocketTransport } from 'puppeteer-core/lib/esm/puppeteer/node/NodeWebSocketTransport.js';
import { APP_ORIGIN } from './programs.mjs';

/** The program's own documents ({ url, webSocketDebuggerUrl }) on the DevTools port. */
export async function appDocuments(port) {
  const response = await fetch(`http://127.0.0.1:${port}/json/list`, {
    signal: AbortSignal.timeout(5000),
  });
  const targets = await response.json();
  return targets.filter((target) => target.type === 'page' && target.url.startsWith(APP_ORIGIN));
}

/** Runs `look(send)` on one page over a connection of its own, closed again afterwards. */
export async function withPage(page, look) {
  const connection = new Connection(
    page.webSocketDebuggerUrl,
    await NodeWebSocketTransport.create(page.webSocketDebuggerUrl),
  );
  try {
    return await look((method, params) => connection.send(method, params));
  } finally {
    connection.dispose();
  }
}

/** The page's own figures (`Performance.getMetrics`) by name: counts of live objects, JS heap … */
export async function pageMetrics(send) {
  await send('Performance.enable');
  try {
    const { metrics } = await send('Performance.getMetrics');
    return Object.fromEntries(metrics.map(({ name, value }) => [name, value]));
  } finally {
    await send('Performance.disable');
  }
}

/** The page's JS heap in use, in bytes (the engine's own figure, without a collection first). */
export async function jsHeapUsed(send) {
  return (await pageMetrics(send)).JSHeapUsedSize;
}

/** Whether an element matching `selector` is in the page's document. */
export async function hasElement(send, selector) {
  const { result } = await send('Runtime.evaluate', {
    expression: `Boolean(document.querySelector(${JSON.stringify(selector)}))`,
    returnByValue: true,
  });
  return result.value === true;
}

/** The value of `expression` in the page, returned by value. */
export async function pageValue(send, expression) {
  const { result } = await send('Runtime.evaluate', { expression, returnByValue: true });
  return result.value;
}
