// The streaming server's public pages that the player embeds: the programme schedule and the
// play history. Both carry the bridge probe, which reports back to /__report.
import { readFileSync } from 'node:fs';

export const PROBE_SCRIPT = readFileSync(new URL('./bridge-probe.js', import.meta.url), 'utf8');

const SCHEDULE = [
  ['04:30', 'Morning Pirith', 'Maha Sangha'],
  ['05:00', 'Guided Breathing Meditation', 'Ven. Sumedha Thero'],
  ['07:00', 'Dhamma for Children', 'Ven. Nandaka Thero'],
  ['12:00', 'Midday Chanting', 'Maha Sangha'],
  ['18:00', 'Evening Dhamma Talk', 'Ven. Ariyadhamma Thero'],
  ['21:00', 'Night Pirith', 'Maha Sangha'],
];

export function schedulePage() {
  const rows = SCHEDULE.map(
    ([time, show, host]) => `<tr><td>${time}</td><td>${show}</td><td>${host}</td></tr>`,
  );
  return page('schedule', 'Programme Schedule', `<table>${rows.join('')}</table>`);
}

export function historyPage(nowPlaying) {
  const items = nowPlaying.song_history.map(
    ({ song, played_at }) =>
      `<li><time>${new Date(played_at * 1000).toISOString().slice(11, 16)}</time> ` +
      `${escapeHtml(song.title)}${song.artist ? ` — ${escapeHtml(song.artist)}` : ''}</li>`,
  );
  return page('history', 'Recently Played', `<ol>${items.join('')}</ol>`);
}

function page(name, heading, body) {
  return `<!doctype html>
<html lang="en" data-page="${name}">
<head>
<meta charset="utf-8">
<meta name="color-scheme" content="light dark">
<title>Velmirana FM — ${heading}</title>
<style>
  body { font-family: sans-serif; margin: 16px; }
  table { border-collapse: collapse; width: 100%; }
  td, li { padding: 6px 8px; border-bottom: 1px solid #8884; }
  time { font-family: monospace; opacity: 0.7; }
  #probe-status { font-size: 11px; opacity: 0.5; }
</style>
</head>
<body>
<h1>${heading}</h1>
${body}
<p id="probe-status">Bridge probe running…</p>
<script>${PROBE_SCRIPT}</script>
</body>
</html>`;
}

function escapeHtml(text) {
  return text.replace(
    /[&<>"]/g,
    (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c],
  );
}
