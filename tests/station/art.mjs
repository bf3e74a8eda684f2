// Pictures as data: URIs. The player's policy allows images only from https:, data: and blob:,
// and this server is plain http, so a picture served from here would never show.

export function artDataUri(label, hue) {
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">` +
    `<rect width="120" height="120" fill="hsl(${hue},55%,35%)"/>` +
    `<circle cx="60" cy="60" r="34" fill="none" stroke="hsl(${hue},70%,80%)" stroke-width="6"/>` +
    `<text x="60" y="68" font-family="sans-serif" font-size="22" text-anchor="middle" ` +
    `fill="#fff">${label}</text></svg>`;
  return `data:image/svg+xml;base64,${Buffer.from(svg).toString('base64')}`;
}

export function bannerDataUri(title, hue) {
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="400" viewBox="0 0 1200 400">` +
    `<defs><linearGradient id="g" x1="0" x2="1"><stop offset="0" stop-color="hsl(${hue},60%,30%)"/>` +
    `<stop offset="1" stop-color="hsl(${(hue + 40) % 360},60%,20%)"/></linearGradient></defs>` +
    `<rect width="1200" height="400" fill="url(#g)"/>` +
    `<text x="80" y="220" font-family="serif" font-size="64" fill="#fff">${title}</text></svg>`;
  return `data:image/svg+xml;base64,${Buffer.from(svg).toString('base64')}`;
}

export const REFERRAL_BADGE_SVG =
  `<svg xmlns="http://www.w3.org/2000/svg" width="200" height="65" viewBox="0 0 200 65">` +
  `<rect width="200" height="65" rx="8" fill="#0069ff"/>` +
  `<text x="100" y="40" font-family="sans-serif" font-size="18" text-anchor="middle" fill="#fff">` +
  `Hosted locally</text></svg>`;
