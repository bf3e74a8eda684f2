/** The station's saffron as red, green and blue: the one source of every accent colour. */
export const saffronChannels = [196, 94, 26] as const;

/** The saffron of a filled button, a tenth darker: white text on it stands at 5:1, not 4.2:1. */
export const saffronButtonChannels = saffronChannels.map((channel) => Math.round(channel * 0.9));

/** Saffron at an opacity, for inline styles and canvas drawing. */
export function saffron(alpha: number): string {
  return `rgba(${saffronChannels.join(', ')}, ${alpha})`;
}
