import { describe, expect, it } from 'vitest';
import { formatCountdown } from './countdown';

describe('formatCountdown', () => {
  it.each([
    [3723, '1h 2m 3s'],
    [3600, '1h 0m 0s'],
    [123, '2m 3s'],
    [65, '1m 5s'],
    [59, '59s'],
    [3, '3s'],
  ])('%i seconds read %s', (seconds, text) => {
    expect(formatCountdown(seconds)).toBe(text);
  });
});
