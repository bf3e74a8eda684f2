// The update service answering hostile documents: asked each time Settings is shown.
import { hostileDocumentRows } from './lib/hostile-rows.mjs';
import { clickButton, showPage } from './lib/navigation.mjs';

hostileDocumentRows({
  name: 'update service',
  path: '/api/update.php',
  modes: { update: 'available' },
  readAgain: async (page) => {
    // A dialog left open by the row before covers the window.
    if (await page.$('[role="dialog"]')) await clickButton(page, 'Later');
    await showPage(page, 'home');
    await showPage(page, 'settings');
  },
});
