/**
 * The station's texts go on to the host, the desktop's media controls and notifications, where a
 * lone surrogate or a noncharacter breaks the message that carries them (or the program that
 * reads it). They are replaced with U+FFFD as the text enters, and a text is cut only between
 * whole code points.
 */
// With the u flag a surrogate matches only where it stands alone.
const cannotTravel = /[\p{Cs}\p{Noncharacter_Code_Point}]/gu;

function isHighSurrogate(unit: number): boolean {
  return unit >= 0xd800 && unit <= 0xdbff;
}

/** `text` cleaned, and at most `maxLength` UTF-16 units long. */
export function cleanText(text: string, maxLength = Number.POSITIVE_INFINITY): string {
  // One unit past the limit tells whether the cut falls inside a pair.
  const cleaned = text.slice(0, maxLength + 1).replace(cannotTravel, '\uFFFD');
  if (cleaned.length <= maxLength) return cleaned;
  const cut = cleaned.slice(0, maxLength);
  return isHighSurrogate(cut.charCodeAt(cut.length - 1)) ? cut.slice(0, -1) : cut;
}
