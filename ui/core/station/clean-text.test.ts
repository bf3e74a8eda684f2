import { describe, expect, it } from 'vitest';
import { cleanText } from './clean-text';

describe('cleanText', () => {
  it.each([
    ['plain text stays', 'Tom & Jerry <b>', 'Tom & Jerry <b>'],
    ['Sinhala and emoji stay', 'වේල 😀', 'වේල 😀'],
    ['U+FFFF', 'a\uFFFFz', 'a\uFFFDz'],
    ['U+FFFE', '\uFFFE', '\uFFFD'],
    ['U+FDD0 and U+FDEF', '\uFDD0\uFDEF', '\uFFFD\uFFFD'],
    ['U+FDCF stays', '\uFDCF', '\uFDCF'],
    ['U+1FFFF', '\u{1FFFF}', '\uFFFD'],
    ['U+10FFFF', '\u{10FFFF}', '\uFFFD'],
    ['lone high surrogate', 'Metta \uD83D', 'Metta \uFFFD'],
    ['lone low surrogate', '\uDE00x', '\uFFFDx'],
    ['high surrogate before a letter', '\uD83Dx', '\uFFFDx'],
  ])('%s', (_case, given, cleaned) => {
    expect(cleanText(given)).toBe(cleaned);
  });

  it.each([
    ['an emoji that would be split is left out', 'ab😀', 3, 'ab'],
    ['an emoji that fits stays', 'ab😀', 4, 'ab😀'],
    ['plain text is cut at the limit', 'abcdef', 4, 'abcd'],
  ])('%s', (_case, given, maxLength, cut) => {
    expect(cleanText(given, maxLength)).toBe(cut);
  });
});
