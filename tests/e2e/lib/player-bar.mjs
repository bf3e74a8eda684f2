// Reading what the player bar at the bottom of the main window shows.

/**
 * How the left spectrum of the player bar is drawn now: "idle" (nothing painted beyond the
 * thin line), "curve" (most painted pixels in the curve's one gold colour) or "bars" (painted
 * in the bars' red-to-yellow range).
 */
export function playerBarSpectrumLook(page) {
  return page.$eval('.player-bar-bg canvas', (canvas) => {
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let painted = 0;
    let gold = 0;
    const rows = new Set();
    for (let i = 0; i < data.length; i += 4) {
      if (data[i + 3] < 128) continue;
      painted += 1;
      rows.add(Math.floor(i / 4 / canvas.width));
      const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
      if (Math.abs(r - 212) <= 12 && Math.abs(g - 168) <= 12 && Math.abs(b - 83) <= 12) gold += 1;
    }
    if (rows.size <= 2) return 'idle';
    return gold / painted > 0.8 ? 'curve' : 'bars';
  });
}

export function playerBarText(player) {
  return player.main.$eval('.player-bar-bg', (bar) => bar.textContent);
}
