import { Copy, Minus, X } from 'lucide-preact';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { usePlatform } from './use-platform';
import { appName } from '../../core/station/station';

const barBackground = { dark: 'rgba(10,6,16,0.8)', light: 'rgba(245,240,235,0.9)' };

const minimize = () => window.electronAPI?.minimizeWindow();
const maximize = () => window.electronAPI?.maximizeWindow();
const close = () => window.electronAPI?.closeWindow();

function AppTitle({ platform }: { platform: string }) {
  return (
    <div className="flex items-center gap-2">
      <img src="./assets/icon.png" alt="" className="no-drag h-5 w-5 rounded-full" />
      <span className="text-[11px] font-medium uppercase tracking-wider text-[var(--text-tertiary)]">
        {appName} - {platform}
      </span>
    </div>
  );
}

function MacWindowButtons() {
  const circle = 'h-3 w-3 cursor-pointer rounded-full hover:brightness-110';
  return (
    <div className="no-drag flex items-center gap-1">
      <button
        type="button"
        aria-label="Close"
        onClick={close}
        className={`${circle} bg-[#EF4444]`}
      />
      <button
        type="button"
        aria-label="Minimize"
        onClick={minimize}
        className={`${circle} bg-[#EAB308]`}
      />
      <button
        type="button"
        aria-label="Maximize"
        onClick={maximize}
        className={`${circle} bg-[#22C55E]`}
      />
    </div>
  );
}

function WindowButtons() {
  const button = 'flex h-9 w-11 items-center justify-center';
  return (
    <div className="no-drag flex">
      <button
        type="button"
        title="Minimize"
        aria-label="Minimize"
        onClick={minimize}
        className={`${button} hover:opacity-80`}
      >
        <Minus size={14} className="text-[var(--icon-muted)]" />
      </button>
      <button
        type="button"
        title="Maximize"
        aria-label="Maximize"
        onClick={maximize}
        className={`${button} hover:opacity-80`}
      >
        <Copy size={11} className="text-[var(--icon-muted)]" />
      </button>
      <button
        type="button"
        title="Close"
        aria-label="Close"
        onClick={close}
        className={`${button} bg-[#EF4444]/50 text-[var(--close-glyph)] transition-colors duration-150 hover:bg-[#EF4444]/80 hover:text-white`}
      >
        <X size={14} />
      </button>
    </div>
  );
}

export function TitleBar() {
  const theme = useUiPreferencesStore((state) => state.theme);
  const platform = usePlatform();
  // Any theme other than "light" shows the dark colours, as the rest of the window does.
  const background = theme === 'light' ? barBackground.light : barBackground.dark;

  // No backdrop blur: only the window's plain background ever lies behind the bar, and the
  // engine's software compositor would blur it again for every frame that anything animates.
  return (
    <header
      className="drag-region relative z-50 flex h-9 shrink-0 items-center justify-between border-b border-[var(--border)] px-3"
      style={{ background }}
    >
      {platform === 'darwin' ? (
        <>
          <MacWindowButtons />
          <div className="absolute left-1/2 -translate-x-1/2">
            <AppTitle platform={platform} />
          </div>
        </>
      ) : (
        <>
          <AppTitle platform={platform} />
          <WindowButtons />
        </>
      )}
    </header>
  );
}
