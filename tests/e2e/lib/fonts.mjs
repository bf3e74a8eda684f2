// Which fonts the webview draws text with, and which the system has.
import { execFileSync } from 'node:child_process';

/** The families the webview drew a text node with, and how many glyphs each drew. */
export async function fontsDrawing(page, selector) {
  const client = await page.target().createCDPSession();
  try {
    await client.send('DOM.enable');
    await client.send('CSS.enable');
    const { root } = await client.send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await client.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    const { fonts } = await client.send('CSS.getPlatformFontsForNode', { nodeId });
    return fonts.map(({ familyName, glyphCount }) => ({ familyName, glyphCount }));
  } finally {
    await client.detach();
  }
}

/** The font families that fontconfig knows to have Sinhala letters. */
export function sinhalaFontFamilies() {
  const out = execFileSync('fc-list', [':lang=si', 'family'], { encoding: 'utf8', timeout: 5000 });
  return new Set(
    out
      .split(/[\n,]/)
      .map((name) => name.trim())
      .filter(Boolean),
  );
}
