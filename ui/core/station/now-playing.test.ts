import { describe, expect, it } from 'vitest';
import { readNowPlayingResponse } from './now-playing';

const song = (title: string) => ({
  title,
  artist: 'Maha Sangha',
  album: 'Pirith',
  art: 'https://radio.example/a.png',
});

describe('readNowPlayingResponse', () => {
  it('maps the service record', () => {
    const playedAt = 1765790580;
    const { nowPlaying, history } = readNowPlayingResponse({
      station: { name: 'Velmirana FM' },
      listeners: { current: 41 },
      live: { is_live: false },
      now_playing: { song: song('On Patience') },
      song_history: [{ played_at: playedAt, song: song('Ratana Sutta') }],
    });
    expect(nowPlaying).toEqual({
      title: 'On Patience',
      artist: 'Maha Sangha',
      album: 'Pirith',
      artUrl: 'https://radio.example/a.png',
      isLive: false,
      listeners: 41,
      stationName: 'Velmirana FM',
    });
    expect(history).toEqual([
      {
        playedAt: new Date(playedAt * 1000).toLocaleTimeString(),
        title: 'Ratana Sutta',
        artist: 'Maha Sangha',
        artUrl: 'https://radio.example/a.png',
      },
    ]);
  });

  it.each([
    ['an empty record', {}],
    [
      'empty values',
      {
        station: { name: '' },
        listeners: { current: 0 },
        live: { is_live: null },
        now_playing: { song: { title: '', artist: '', album: '', art: '' } },
      },
    ],
  ])('falls back for %s', (_case, body) => {
    expect(readNowPlayingResponse(body)).toEqual({
      nowPlaying: {
        title: 'Velmirana FM',
        artist: 'Live Broadcast',
        album: '',
        artUrl: '',
        isLive: false,
        listeners: 0,
        stationName: 'Velmirana FM',
      },
      history: [],
    });
  });

  it('keeps the first 20 plays in the service order, with fallbacks', () => {
    const plays = Array.from({ length: 30 }, (_, n) => ({ played_at: 0, song: song(`Talk ${n}`) }));
    plays[1] = { played_at: 0, song: { title: '', artist: '', album: '', art: '' } };
    const { history } = readNowPlayingResponse({ song_history: plays });
    expect(history).toHaveLength(20);
    expect(history[0]).toEqual({
      playedAt: '',
      title: 'Talk 0',
      artist: 'Maha Sangha',
      artUrl: 'https://radio.example/a.png',
    });
    expect(history[1]).toEqual({ playedAt: '', title: 'Unknown', artist: 'Unknown', artUrl: '' });
    expect(history[19].title).toBe('Talk 19');
  });

  it.each([null, 'on air', 41, [{ now_playing: {} }]])('rejects %j', (body) => {
    expect(() => readNowPlayingResponse(body)).toThrow(TypeError);
  });

  // Each field of the wrong type is dropped on its own; the rest of the answer is kept.
  const wrongValues = [41, 'text', { title: 'x' }, ['x'], null, true];
  it.each(wrongValues)('a field holding %j takes its fallback, the others stay', (wrong) => {
    const answer = (at: string) => {
      const body: Record<string, unknown> = {
        station: { name: 'Velmirana FM' },
        listeners: { current: 41 },
        now_playing: { song: song('On Patience') },
        song_history: [{ played_at: 1765790580, song: song('Ratana Sutta') }],
      };
      const path = at.split('.');
      let holder = body as Record<string, unknown>;
      for (const key of path.slice(0, -1)) holder = holder[key] as Record<string, unknown>;
      holder[path.at(-1)!] = wrong;
      return readNowPlayingResponse(body);
    };
    for (const field of [
      'now_playing.song.title',
      'now_playing.song.art',
      'station',
      'listeners.current',
    ]) {
      const { nowPlaying, history } = answer(field);
      expect(history[0].title).toBe('Ratana Sutta');
      for (const value of Object.values(nowPlaying)) expect(typeof value).not.toBe('object');
    }
    const { nowPlaying, history } = answer('song_history');
    expect(nowPlaying.title).toBe('On Patience');
    expect(history).toEqual(
      Array.isArray(wrong) ? [expect.objectContaining({ title: 'Unknown' })] : [],
    );
  });

  it('cuts megabyte texts, reads at most 20 of 10,000 plays, and drops unsafe picture addresses', () => {
    const huge = 'ॐ'.repeat(1_000_000);
    const plays = Array.from({ length: 10_000 }, () => ({ song: song(huge) }));
    const { nowPlaying, history } = readNowPlayingResponse({
      now_playing: { song: { title: huge, art: 'javascript:alert(1)' } },
      song_history: plays,
    });
    expect(nowPlaying.title.length).toBeLessThanOrEqual(2000);
    expect(nowPlaying.artUrl).toBe('');
    expect(history).toHaveLength(20);
    expect(history[0].title.length).toBeLessThanOrEqual(2000);
  });
});
