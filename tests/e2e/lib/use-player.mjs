// The set-up most end-to-end suites share: a fresh station and a player for a user of its own
// before the first test; a picture of the screen and the player's end after the last.
import { after, afterEach, before } from 'node:test';
import { startDesktopSession } from './desktop-session.mjs';
import { recordRelay, startPlaying } from './in-page.mjs';
import { findMainWindow } from './main-window.mjs';
import { saveScreenshot } from './pictures.mjs';
import { createUserHome, launchPlayer, stopPlayer } from './player.mjs';
import { station } from './station.mjs';
import { switchPauseAndRewind } from './time-shift.mjs';

/**
 * Registers the set-up in the suite it is called in (a file or a describe) and answers the
 * session, filled in before the first test: `player`, `page` (its main window's document),
 * `user`, and `mainWindow` (the X id) when asked for.
 *
 * - `ownDesktop`: a desktop of the suite's own (the options of startDesktopSession) instead of
 *   the shared one, from before the start until after the end.
 * - `stationModes`: modes the station is put in before the player starts.
 * - `adaptUser(user)`: the user to start with, made from the fresh one.
 * - `beforeLaunch()` / `afterStop()`: what else the suite needs around the player (a
 *   notification server, the station's documents as they were); run before the start and
 *   after the end.
 * - `mainWindow`: find the main window on the X server first.
 * - `relay`: record the main window's relay traffic (true, or the options of recordRelay).
 * - `pauseAndRewind`: true or false turns "Pause and rewind" on or off in Settings before any
 *   play (a suite of the plain player's own ways turns it off); unset, the player's default.
 * - `play`: press play and wait until the stream plays (true, or { withTitle: true } to wait
 *   for a now-playing title too); records the relay unless `relay` says how.
 * - `afterLaunch(session)`: the suite's own last steps of the set-up. In this hook rather than
 *   in a `before` of the file: the test runner starts a file's `before` hooks together.
 */
export function usePlayer(
  label,
  {
    ownDesktop,
    stationModes,
    adaptUser = (user) => user,
    beforeLaunch,
    afterStop,
    mainWindow = false,
    relay = false,
    pauseAndRewind,
    play = false,
    afterLaunch,
  } = {},
) {
  const session = {
    player: null,
    user: null,
    mainWindow: null,
    get page() {
      return this.player.main;
    },
    /** Ends the player and starts it again for the same user, as a user restarting it would. */
    async restart(restartLabel) {
      await stopPlayer(this.player);
      this.player = null;
      this.player = await launchPlayer(this.user, { label: restartLabel });
    },
  };

  const sharedDisplay = process.env.DISPLAY;
  let desktop = null;

  before(async () => {
    if (ownDesktop) {
      desktop = await startDesktopSession(process.env.E2E_ARTIFACTS_DIR, ownDesktop);
      // The player and the X tools of the helpers read the display from the environment.
      process.env.DISPLAY = desktop.display;
    }
    await station.reset();
    if (stationModes) await station.control(stationModes);
    await beforeLaunch?.();
    session.user = adaptUser(createUserHome(label));
    session.player = await launchPlayer(session.user);
    if (mainWindow) session.mainWindow = await findMainWindow(session.player);
    const optionsOf = (choice) => (typeof choice === 'object' ? choice : {});
    if (relay || play) await recordRelay(session.page, optionsOf(relay));
    if (pauseAndRewind !== undefined) await switchPauseAndRewind(session.page, pauseAndRewind);
    if (play) await startPlaying(session.page, optionsOf(play));
    await afterLaunch?.(session);
  });

  after(async () => {
    await station.reset().catch(() => {});
    if (session.player) await saveScreenshot(session.player, 'end');
    await stopPlayer(session.player);
    await afterStop?.();
    await desktop?.stop();
    process.env.DISPLAY = sharedDisplay;
  });

  return session;
}

/**
 * For suites whose tests each start a player for a user of their own making: `launch(user,
 * options)` starts it (options as launchPlayer's), and after each test the player gets its
 * picture and its end. The player is `player`, its main window's document `page`.
 */
export function usePlayerPerTest() {
  const session = {
    player: null,
    get page() {
      return this.player.main;
    },
    async launch(user, options) {
      this.player = await launchPlayer(user, options);
      return this.player;
    },
  };

  afterEach(async () => {
    if (session.player) await saveScreenshot(session.player, 'end');
    await stopPlayer(session.player);
    session.player = null;
  });

  return session;
}
