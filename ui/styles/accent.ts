/** The station's saffron as red, green and blue: the one source of every accent colour. */
export const saffronChannels = [196, 94, 26] as const;

/** Saffron at an opacity, for inline styles and canvas drawing. */
export function saffron(alpha: number): string {
  return `rgba(${saffronChannels.join(', ')}, ${alpha})`;
}
