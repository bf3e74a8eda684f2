// The now-playing service answering hostile documents: read again each time History is shown.
import { hostileDocumentRows } from './lib/hostile-rows.mjs';
import { showPage } from './lib/navigation.mjs';

hostileDocumentRows({
  name: 'now-playing',
  path: '/api/nowplaying/velmirana-fm',
  readAgain: async (page) => {
    await showPage(page, 'home');
    await showPage(page, 'history');
  },
});
