import 'virtual:bundled-fonts.css';
import './styles/index.css';
import { createRoot } from 'react-dom/client';
import { AppRoot } from './core/app-root';
import { installElectronAPI } from './core/bridge';
import { enableWindowDragging } from './core/window-drag';

installElectronAPI();
enableWindowDragging();

const root = createRoot(document.getElementById('root')!);
root.render(<AppRoot />);
// Ending the document tears the player down: audio stops and the relay listeners are released.
window.addEventListener('pagehide', () => root.unmount());
