import * as v from 'valibot';
import { describe, expect, it } from 'vitest';
import { limits } from '../../../bridge-protocol.json';
import { imageLink } from './schema-fields';

const readArt = (art: unknown) => v.parse(v.object({ art: imageLink() }), { art }).art;

const webPicture = (length: number) => `https://art.example/${'a'.repeat(length - 20)}`;
const dataPicture = (length: number) => `data:image/png;base64,${'A'.repeat(length - 22)}`;

describe('a picture address is kept only up to its limit', () => {
  it.each<[string, string, boolean]>([
    ['a web address at the limit', webPicture(limits.webAddressLength), true],
    ['a web address past the limit', webPicture(limits.webAddressLength + 1), false],
    ['a data: picture at the limit', dataPicture(limits.dataPictureBytes), true],
    ['a data: picture past the limit', dataPicture(limits.dataPictureBytes + 1), false],
    ['a 6 MB data: picture', dataPicture(6 * 1024 * 1024), false],
    ['another scheme', 'javascript:alert(1)', false],
  ])('%s', (_, address, kept) => {
    expect(readArt(address)).toBe(kept ? address : '');
  });
});
