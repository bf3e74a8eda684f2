import { describe, expect, it } from 'vitest';
import { readNowPlayingResponse } from './now-playing';

const song = (title: string) => ({ title, artist: 'Maha Sangha', album: 'Pirith', art: 'a.png' });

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
      artUrl: 'a.png',
      isLive: false,
      listeners: 41,
      stationName: 'Velmirana FM',
    });
    expect(history).toEqual([
      {
        playedAt: new Date(playedAt * 1000).toLocaleTimeString(),
        title: 'Ratana Sutta',
        artist: 'Maha Sangha',
        artUrl: 'a.png',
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
      artUrl: 'a.png',
    });
    expect(history[1]).toEqual({ playedAt: '', title: 'Unknown', artist: 'Unknown', artUrl: '' });
    expect(history[19].title).toBe('Talk 19');
  });

  it.each([null, { song_history: 'none' }])('rejects %j', (body) => {
    expect(() => readNowPlayingResponse(body)).toThrow(TypeError);
  });
});
