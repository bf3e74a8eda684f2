import { ChevronRight, Code, FlaskConical, Lock } from 'lucide-preact';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { DeveloperChoiceCard } from './DeveloperChoiceCard';
import {
  carouselModeChoices,
  carouselModeLabel,
  visualizerStyleChoices,
  visualizerStyleLabel,
} from './developer-choices';

export function DeveloperOptions() {
  const visualizerStyle = useUiPreferencesStore((state) => state.visualizerStyle);
  const setVisualizerStyle = useUiPreferencesStore((state) => state.setVisualizerStyle);
  const carouselMode = useUiPreferencesStore((state) => state.carouselMode);
  const setCarouselMode = useUiPreferencesStore((state) => state.setCarouselMode);
  const lockDevMode = useUiPreferencesStore((state) => state.lockDevMode);

  return (
    <section className="flex flex-col gap-3">
      <div className="flex items-center">
        <span className="h-px flex-1 bg-[var(--border)]" />
        <h2 className="mx-2 flex items-center gap-1.5 text-[10px] font-semibold uppercase tracking-[0.1em] text-[var(--saffron-text)]">
          <Code size={11} />
          Developer Options
          <FlaskConical size={11} />
        </h2>
        <span className="h-px flex-1 bg-[var(--border)]" />
      </div>
      <DeveloperChoiceCard
        title="Visualizer Style"
        explanation="Choose how the audio visualizer displays frequency data."
        choices={visualizerStyleChoices}
        selected={visualizerStyle}
        activeLabel={visualizerStyleLabel(visualizerStyle)}
        onSelect={setVisualizerStyle}
      />
      <DeveloperChoiceCard
        title="Home Carousel Mode"
        explanation="Controls what appears in the home-screen carousel and feed."
        choices={carouselModeChoices}
        selected={carouselMode}
        activeLabel={carouselModeLabel(carouselMode)}
        onSelect={setCarouselMode}
      />
      <button
        type="button"
        onClick={lockDevMode}
        className="flex w-full items-center gap-2 rounded-lg border border-[var(--border)] bg-transparent px-3 py-2 text-xs text-[var(--text-tertiary)]"
      >
        <Lock size={12} />
        Hide developer options
        <ChevronRight size={12} className="ml-auto" />
      </button>
    </section>
  );
}
