import '../styles/index.css';
import { createRoot } from 'react-dom/client';
import { addBundledFontsAfterNextPaint } from './add-bundled-fonts';
import { applyFontServiceSheetWhenLoaded } from './font-service-sheet';
import { AppRoot } from './app-root';
import { installElectronAPI } from '../core/host/bridge';
import { loadWindowRole } from '../core/host/is-mini-window';
import { enableWindowDragging } from '../core/host/window-drag';

// Marks of the start's phases, for the bench and the engine's performance panel.
performance.mark('script runs');
installElectronAPI();
applyFontServiceSheetWhenLoaded();
enableWindowDragging();

const root = createRoot(document.getElementById('root')!);
// The layout and the player's part depend on the window's role, which the host tells.
void loadWindowRole().finally(() => {
  performance.mark('window role known');
  root.render(<AppRoot />);
  performance.mark('first render done');
  addBundledFontsAfterNextPaint();
});
// Ending the document tears the player down: audio stops and the relay listeners are released.
window.addEventListener('pagehide', () => root.unmount());
