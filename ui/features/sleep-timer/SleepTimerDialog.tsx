import { Clock, Moon } from 'lucide-preact';
import { useState } from 'react';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { formatCountdown } from './countdown';
import { DarkDialog, DIALOG_GROUP_LABEL } from '../../shared/DarkDialog';
import { Switch } from '../../shared/Switch';
import { saffron } from '../../styles/accent';

export const sleepPresets = [
  { label: '5 min', value: 5 },
  { label: '15 min', value: 15 },
  { label: '30 min', value: 30 },
  { label: '45 min', value: 45 },
  { label: '1 hour', value: 60 },
  { label: '2 hours', value: 120 },
];

const MIN_MINUTES = 1;
const MAX_MINUTES = 180;
const INITIAL_MINUTES = 30;

const SLIDER_CLASS = [
  'h-1.5 w-full cursor-pointer appearance-none rounded-full',
  '[&::-webkit-slider-thumb]:h-4 [&::-webkit-slider-thumb]:w-4 [&::-webkit-slider-thumb]:appearance-none',
  '[&::-webkit-slider-thumb]:rounded-full [&::-webkit-slider-thumb]:bg-[#FB923C] [&::-webkit-slider-thumb]:shadow-md',
].join(' ');

// The dialog keeps its dark colours in both themes.
export function SleepTimerDialog() {
  const sleepTimer = usePlaybackStore((state) => state.sleepTimer);
  const setSleepTimer = usePlaybackStore((state) => state.setSleepTimer);
  const cancelSleepTimer = usePlaybackStore((state) => state.cancelSleepTimer);
  const setShowSleepModal = useUiPreferencesStore((state) => state.setShowSleepModal);
  const sleepFadeOut = useUiPreferencesStore((state) => state.sleepFadeOut);
  const setSleepFadeOut = useUiPreferencesStore((state) => state.setSleepFadeOut);
  // The dialog is created on each opening, so the slider starts again at 30 minutes.
  const [customMinutes, setCustomMinutes] = useState(INITIAL_MINUTES);

  const close = () => setShowSleepModal(false);
  const startTimer = (minutes: number) => {
    setSleepTimer(minutes);
    close();
  };
  const cancelTimer = () => {
    cancelSleepTimer();
    close();
  };
  const filled = (customMinutes / MAX_MINUTES) * 100;

  return (
    <DarkDialog
      title="Sleep Timer"
      icon={<Moon size={16} className="text-[#D4A853]" />}
      backdropTestId="sleep-backdrop"
      onClose={close}
    >
      {sleepTimer.active && (
        <div className="space-y-2 rounded-xl border border-[#D4A853]/20 bg-[#D4A853]/10 p-4 text-center">
          <p className="flex items-center justify-center gap-2 text-sm font-medium text-[#D4A853]">
            <Clock size={14} />
            Timer Active
          </p>
          <p className="font-mono text-2xl font-bold text-[#F0D9A0]">
            {formatCountdown(sleepTimer.remainingSeconds)}
          </p>
          <button
            type="button"
            onClick={cancelTimer}
            className="text-xs text-[#F87171] underline underline-offset-2 hover:text-[#FCA5A5]"
          >
            Cancel Timer
          </button>
        </div>
      )}

      <div>
        <p className={DIALOG_GROUP_LABEL}>Quick Set</p>
        <div className="grid grid-cols-3 gap-2">
          {sleepPresets.map((preset) => (
            <button
              type="button"
              key={preset.value}
              onClick={() => startTimer(preset.value)}
              className="rounded-lg border border-white/[0.06] bg-white/[0.04] px-3 py-2.5 text-sm font-medium text-white/60 transition-all duration-150 hover:border-saffron-500/20 hover:bg-saffron-500/15 hover:text-[#FB923C]"
            >
              {preset.label}
            </button>
          ))}
        </div>
      </div>

      <div>
        <p className={DIALOG_GROUP_LABEL}>Custom</p>
        <div className="space-y-3">
          <input
            type="range"
            aria-label="Custom duration in minutes"
            min={MIN_MINUTES}
            max={MAX_MINUTES}
            step={1}
            value={customMinutes}
            onChange={(event) => setCustomMinutes(Number(event.currentTarget.value))}
            className={SLIDER_CLASS}
            style={{
              background: `linear-gradient(to right, ${saffron(0.6)} 0%, ${saffron(0.6)} ${filled}%, rgba(255,255,255,0.1) ${filled}%, rgba(255,255,255,0.1) 100%)`,
            }}
          />
          <div className="flex items-center justify-between">
            <p>
              <span className="font-mono text-lg font-bold text-white">{customMinutes}</span>{' '}
              <span className="text-sm font-normal text-white/50">minutes</span>
            </p>
            <button
              type="button"
              onClick={() => startTimer(customMinutes)}
              className="rounded-lg bg-saffron-600 px-5 py-2 text-sm font-semibold text-white shadow-md shadow-saffron-500/20 transition-colors duration-150 hover:bg-[var(--saffron-deep)]"
            >
              Set
            </button>
          </div>
        </div>
      </div>

      <div className="border-t border-white/[0.06] pt-4">
        <Switch
          look="dialog"
          label="Fade out at the end"
          on={sleepFadeOut}
          onToggle={() => setSleepFadeOut(!sleepFadeOut)}
        />
      </div>
    </DarkDialog>
  );
}
