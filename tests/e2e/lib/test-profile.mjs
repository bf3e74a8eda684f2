// The station profile that the test build of the player is made from.
import { readFileSync } from 'node:fs';

export const testProfile = JSON.parse(
  readFileSync(new URL('../../station/profile.json', import.meta.url), 'utf8'),
);
