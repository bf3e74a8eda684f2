import { act, render, screen } from '@testing-library/preact';
import { afterEach, describe, expect, it } from 'vitest';
import { usePlaybackStore } from '../core/playback/playback-store';
import { EmbeddedFrame } from './EmbeddedFrame';

const initialPlayback = usePlaybackStore.getState();
afterEach(() => usePlaybackStore.setState(initialPlayback, true));

const frame = () => screen.getByTitle('Station page');
const stopped = { isPlaying: false, isLoading: false, isReconnecting: false };

describe('EmbeddedFrame', () => {
  // A new element loads the page afresh, which ends whatever the old one played.
  it.each([
    ['the listener pauses the stream: loaded afresh', { isPlaying: true }, stopped, true],
    ['a stream still loading is cancelled: loaded afresh', { isLoading: true }, stopped, true],
    ['the stream drops and reconnects: kept', { isPlaying: true }, { isReconnecting: true }, false],
    ['the stream starts: kept', stopped, { isLoading: true }, false],
    ['loading turns to playing: kept', { isLoading: true }, { isPlaying: true }, false],
  ])('the station page when %s', (_, before, after, afresh) => {
    act(() => usePlaybackStore.setState({ ...stopped, ...before }));
    render(<EmbeddedFrame src="https://radio.example/embed" title="Station page" />);
    const first = frame();
    act(() => usePlaybackStore.setState({ ...stopped, ...after }));
    expect(frame() !== first).toBe(afresh);
    expect(frame().getAttribute('src')).toBe('https://radio.example/embed');
  });
});
