import type {
  CarouselMode,
  Stored,
  VisualizerStyle,
} from '../../core/preferences/preference-values';
import { Airplay, FlaskConical, LayoutGrid, type LucideIcon } from 'lucide-preact';

export interface DeveloperChoice<Value extends string> {
  value: Value;
  label: string;
  description: string;
  icon: LucideIcon;
}

export const visualizerStyleChoices: DeveloperChoice<VisualizerStyle>[] = [
  {
    value: 'bars',
    label: 'Classic Bars',
    description: 'Traditional vertical bars responding to frequency.',
    icon: LayoutGrid,
  },
  {
    value: 'smooth',
    label: 'Smooth Curve',
    description: 'Flowing waveform visualization.',
    icon: LayoutGrid,
  },
  {
    value: 'circles',
    label: 'Circles',
    description: 'Circular ripple effect visualization.',
    icon: LayoutGrid,
  },
  {
    value: 'waveform',
    label: 'Waveform',
    description: 'Detailed waveform with peak indicators.',
    icon: LayoutGrid,
  },
];

export const carouselModeChoices: DeveloperChoice<CarouselMode>[] = [
  {
    value: 'recent-with-ads',
    label: 'Recent + Ads',
    description: 'Shows now-playing art, promotion banners, and song history thumbnails together.',
    icon: Airplay,
  },
  {
    value: 'ads-only',
    label: 'Ads Only',
    description:
      'Carousel shows only promotion banners from ads.json. History strip is hidden. Useful for testing promotional content.',
    icon: FlaskConical,
  },
];

/** A stored style outside the known ones is named after the last choice, "Waveform". */
export function visualizerStyleLabel(style: Stored<VisualizerStyle>): string {
  return visualizerStyleChoices.find((choice) => choice.value === style)?.label ?? 'Waveform';
}

/** The home page treats every mode other than "ads-only" as the mixed one. */
export function carouselModeLabel(mode: Stored<CarouselMode>): string {
  return mode === 'ads-only' ? 'Ads Only' : 'Recent + Ads';
}
