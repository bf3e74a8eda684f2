import { vi } from 'vitest';

/**
 * Web Audio as the player uses it (an analyser fed from the media element), recording each
 * context made; it starts suspended, as a context made without a user's press does.
 */
export class FakeAudioContext {
  static created: FakeAudioContext[] = [];
  state = 'suspended';
  currentTime = 0;
  destination = {};
  resume = vi.fn(() => Promise.resolve());
  close = vi.fn(() => Promise.resolve());
  analyser = {
    context: this,
    fftSize: 2048,
    smoothingTimeConstant: 0,
    frequencyBinCount: 128,
    connect: vi.fn(),
    getByteFrequencyData: vi.fn((buffer: Uint8Array) => buffer.fill(77)),
  };
  source = { connect: vi.fn() };
  createAnalyser = () => this.analyser;
  createMediaElementSource = vi.fn(() => this.source);
  constructor() {
    FakeAudioContext.created.push(this);
  }
}
