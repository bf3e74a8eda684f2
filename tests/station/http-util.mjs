// Small answers shared by every route. The player's document lives on its own origin and reads
// the station cross-origin, so every answer carries an open CORS header.

export const CORS_HEADERS = {
  'Access-Control-Allow-Origin': '*',
  'Access-Control-Allow-Methods': 'GET, POST, OPTIONS',
  'Access-Control-Allow-Headers': '*',
  'Access-Control-Allow-Private-Network': 'true',
};

export function send(res, status, contentType, body) {
  res.writeHead(status, {
    ...CORS_HEADERS,
    'Content-Type': contentType,
    'Cache-Control': 'no-store',
  });
  res.end(body);
}

export function sendJson(res, value, status = 200) {
  send(res, status, 'application/json; charset=utf-8', JSON.stringify(value, null, 2));
}

export function sendText(res, status, text) {
  send(res, status, 'text/plain; charset=utf-8', text);
}

export function sendHtml(res, html) {
  send(res, 200, 'text/html; charset=utf-8', html);
}

export function sendPreflight(res) {
  res.writeHead(204, CORS_HEADERS);
  res.end();
}

/** A body that the player's JSON readers must reject. */
export function sendNotJson(res) {
  send(res, 200, 'application/json; charset=utf-8', '<html>this is not JSON</html>');
}

export function sendServerError(res) {
  sendText(res, 500, 'station test server: failure mode');
}

export async function readJsonBody(req) {
  const chunks = [];
  for await (const chunk of req) chunks.push(chunk);
  const text = Buffer.concat(chunks).toString('utf8');
  return text ? JSON.parse(text) : {};
}
