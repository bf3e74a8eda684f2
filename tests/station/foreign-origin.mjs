// A second origin that the player's security policy does not list. Anything the player's
// document manages to load from here means the policy failed, so every request is counted.
import { send, sendHtml, sendJson, sendText } from './http-util.mjs';

// A 1 × 1 opaque orange PNG.
const PIXEL_PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP4z8DwHwAFAAH/q842iQAAAABJRU5ErkJggg==',
  'base64',
);

export function handleForeignRequest(req, res) {
  const { pathname } = new URL(req.url, 'http://foreign.invalid');
  if (pathname === '/pixel.png') return send(res, 200, 'image/png', PIXEL_PNG);
  if (pathname === '/data.json') return sendJson(res, { origin: 'foreign', reached: true });
  if (pathname === '/') {
    return sendHtml(
      res,
      '<!doctype html><title>Foreign origin</title><p>Not a station address.</p>',
    );
  }
  return sendText(res, 404, 'not found');
}
