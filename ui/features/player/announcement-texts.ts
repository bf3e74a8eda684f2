/** What a screen reader is told when a new song comes on air. */
export function songAnnouncement(song: { title: string; artist: string } | null): string {
  if (!song?.title) return '';
  return song.artist
    ? `Now playing: ${song.title} by ${song.artist}`
    : `Now playing: ${song.title}`;
}

export const bufferingText = 'Buffering…';
export const sleepEndedText = 'Sleep timer ended';
