// The website answering hostile promotions: read again each time the home page is shown.
import { hostileDocumentRows } from './lib/hostile-rows.mjs';
import { showPage } from './lib/navigation.mjs';

hostileDocumentRows({
  name: 'promotions',
  path: '/promotion/ads.json',
  readAgain: async (page) => {
    await showPage(page, 'history');
    await showPage(page, 'home');
  },
});
