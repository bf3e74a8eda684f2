import type { BridgeEventName, HostCommandName } from './bridge-protocol';
import {
  type HeardItem,
  type HeardPage,
  readHeardItem,
  readHeardPage,
} from '../listening-log/heard-item';
import { documentHostChannel, unavailableChannel, type HostChannel } from './host-channel';
import { readStreamTapChunk, type StreamTap } from '../time-shift/stream-tap';

/** The one way the UI layer reaches the host's commands, window operations and events. */
export interface ElectronAPI {
  minimizeWindow(): Promise<void>;
  maximizeWindow(): Promise<void>;
  closeWindow(): Promise<void>;
  isWindowMaximized(): Promise<boolean>;
  openMiniPlayer(): Promise<unknown>;
  closeMiniPlayer(): Promise<unknown>;
  /**
   * The host's key-value file, velmirana-storage.json in the user's data folder: a store the host
   * itself can read, for data that must outlive the web view's storage. The views keep nothing
   * there today; their preferences live in the web view's local storage (ui/core/preferences),
   * where they stay, so that nothing a user stored moves.
   */
  setItem(key: string, value: string): Promise<unknown>;
  getItem(key: string): Promise<string | null>;
  removeItem(key: string): Promise<unknown>;
  setAutoStart(enabled: boolean): Promise<boolean>;
  getAutoStart(): Promise<boolean>;
  openExternal(url: string): Promise<boolean>;
  getPlatform(): string;
  readonly platform: string;
  readonly isElectron: false;
  fetchJson(url: string): Promise<unknown>;
  broadcastRadioState(json: string): Promise<void>;
  onRadioState(callback: (json: string) => void): void;
  /** `sender` is the role of the window that sent the command. */
  onRadioExecute(callback: (cmd: string, sender: string) => void): void;
  onRadioRequestState(callback: () => void): void;
  sendRadioCommand(cmd: string): Promise<unknown>;
  requestRadioState(): Promise<unknown>;
  offRadioListeners(): void;
  broadcastFreqData(json: string): Promise<void>;
  onFreqData(callback: (json: string) => void): void;
  offFreqData(): void;
  /** A desktop notification of the song now on air; the host leaves it out while the main window is active. */
  showSongNotification(song: SongNotice): Promise<boolean>;
  /** A desktop notification of the player's own, shown whatever window is active. */
  showNotice(title: string, body: string): Promise<boolean>;
  /** The tray icon's tooltip; an empty text gives back the station's title. */
  setTrayTooltip(text: string): Promise<boolean>;
  /**
   * Adds to the listening log the host keeps in its data folder (velmirana-listening-log.json):
   * the item as the log keeps it, or null when it kept none or could not be asked.
   */
  addHeardItem(item: HeardItem): Promise<HeardItem | null>;
  /**
   * Up to `limit` items heard before `before` (the newest when null), newest first; an empty last
   * page when the host cannot be asked.
   */
  listHeardPage(before: number | null, limit: number): Promise<HeardPage>;
  clearListeningLog(): Promise<boolean>;
  /** Writes the whole log to a CSV file the listener picks in the system's save dialog. */
  saveListeningLogCsv(): Promise<CsvSaveOutcome>;
  /** The host's connections to the live stream, which fill the kept window. */
  readonly streamTap: StreamTap;
}

export type CsvSaveOutcome =
  { status: 'saved' } | { status: 'cancelled' } | { status: 'failed'; reason: string };

function readCsvSaveOutcome(answer: unknown): CsvSaveOutcome {
  if (answer === 'saved' || answer === 'cancelled') return { status: answer };
  return { status: 'failed', reason: `unexpected answer: ${JSON.stringify(answer)}` };
}

export interface SongNotice {
  title: string;
  artist: string;
  artUrl: string;
}

declare global {
  interface Window {
    electronAPI?: ElectronAPI;
  }
}

/** The platform guessed from the user-agent text when the host cannot be asked. */
export function platformFromUserAgent(userAgent: string): string {
  const agent = userAgent.toLowerCase();
  if (agent.includes('mac')) return 'darwin';
  if (agent.includes('win')) return 'win32';
  return 'linux';
}

const platformListeners = new Set<() => void>();

/**
 * Calls `listener` when the platform query has settled: until then the facade reports the
 * user agent's guess, and views that show the platform take up the final answer.
 */
export function subscribePlatform(listener: () => void): () => void {
  platformListeners.add(listener);
  return () => platformListeners.delete(listener);
}

/** The channel as the facade uses it: by the protocol's names only. */
function protocolChannel(channel: HostChannel) {
  return {
    invoke: (command: HostCommandName, args?: Record<string, unknown>) =>
      channel.invoke(command, args),
    listen: (eventName: BridgeEventName, handler: (payload: unknown, sender: string) => void) =>
      channel.listen(eventName, handler),
  };
}

export function createElectronAPI(hostChannel: HostChannel, userAgent: string): ElectronAPI {
  const channel = protocolChannel(hostChannel);
  // The first render comes before the host's answer: a guess from the user agent keeps a Windows
  // title bar from reading "linux" for its first frames.
  let currentPlatform = platformFromUserAgent(userAgent);
  const settle = (platform: string) => {
    currentPlatform = platform;
    platformListeners.forEach((listener) => listener());
  };
  channel.invoke('get_platform').then(
    (answer) => settle(String(answer)),
    () => settle(platformFromUserAgent(userAgent)),
  );

  const releasesByEvent = new Map<BridgeEventName, Array<() => void>>();

  const listen = (
    eventName: BridgeEventName,
    handler: (payload: unknown, sender: string) => void,
  ) => {
    channel.listen(eventName, handler).then(
      (release) => {
        const releases = releasesByEvent.get(eventName);
        if (releases) releases.push(release);
        else releasesByEvent.set(eventName, [release]);
      },
      () => {
        // a refused listener is simply not registered
      },
    );
  };

  const releaseAll = (eventName: BridgeEventName) => {
    const releases = releasesByEvent.get(eventName);
    if (!releases) return;
    releases.forEach((release) => release());
    releasesByEvent.delete(eventName);
  };

  const run = async (command: HostCommandName, args?: Record<string, unknown>) => {
    await channel.invoke(command, args);
  };

  const succeeds = (command: HostCommandName, args?: Record<string, unknown>) =>
    channel.invoke(command, args).then(
      () => true,
      () => false,
    );

  return {
    minimizeWindow: () => run('window.minimize'),
    maximizeWindow: async () => {
      const maximized = await channel.invoke('window.is_maximized');
      await run(maximized ? 'window.unmaximize' : 'window.maximize');
    },
    closeWindow: () => run('window.close'),
    isWindowMaximized: async () => (await channel.invoke('window.is_maximized')) === true,
    openMiniPlayer: () => channel.invoke('create_mini_player'),
    closeMiniPlayer: () => channel.invoke('close_mini_player'),
    setItem: (key, value) => channel.invoke('store_set', { key, value }),
    getItem: async (key) => (await channel.invoke('store_get', { key })) as string | null,
    removeItem: (key) => channel.invoke('store_remove', { key }),
    setAutoStart: (enabled) => succeeds(enabled ? 'autostart.enable' : 'autostart.disable'),
    getAutoStart: () =>
      channel.invoke('autostart.is_enabled').then(
        (enabled) => enabled === true,
        () => false,
      ),
    openExternal: (url) => succeeds('opener.open', { url }),
    getPlatform: () => currentPlatform,
    get platform() {
      return currentPlatform;
    },
    isElectron: false,
    fetchJson: (url) =>
      channel.invoke('fetch_json', { url }).then(
        (value) => value,
        () => null,
      ),
    broadcastRadioState: (json) => succeeds('relay_radio_state', { json }).then(() => undefined),
    onRadioState: (callback) => listen('radio-state', (payload) => callback(payload as string)),
    onRadioExecute: (callback) =>
      listen('radio-execute', (payload, sender) => callback(payload as string, sender)),
    onRadioRequestState: (callback) => listen('radio-request-state', () => callback()),
    sendRadioCommand: (cmd) => channel.invoke('relay_radio_command', { cmd }),
    requestRadioState: () => channel.invoke('request_radio_state'),
    offRadioListeners: () => {
      releaseAll('radio-state');
      releaseAll('radio-execute');
      releaseAll('radio-request-state');
      releaseAll('radio-freq-data');
    },
    broadcastFreqData: (json) => succeeds('relay_freq_data', { json }).then(() => undefined),
    onFreqData: (callback) => listen('radio-freq-data', (payload) => callback(payload as string)),
    offFreqData: () => releaseAll('radio-freq-data'),
    showSongNotification: ({ title, artist, artUrl }) =>
      succeeds('show_song_notification', { title, artist, art: artUrl }),
    showNotice: (title, body) => succeeds('show_notice', { title, body }),
    setTrayTooltip: (text) => succeeds('set_tray_tooltip', { text }),
    addHeardItem: ({ title, artist, heardAt, artUrl }) =>
      channel
        .invoke('listening_log_add', { title, artist, heardAt: String(heardAt), artUrl })
        .then(readHeardItem, () => null),
    listHeardPage: (before, limit) =>
      channel
        .invoke('listening_log_page', {
          before: before === null ? '' : String(before),
          limit: String(limit),
        })
        .then(readHeardPage, () => ({ items: [], more: false })),
    clearListeningLog: () => succeeds('listening_log_clear'),
    saveListeningLogCsv: () =>
      channel.invoke('listening_log_save_csv').then(readCsvSaveOutcome, (error: Error) => ({
        status: 'failed' as const,
        reason: error.message,
      })),
    streamTap: {
      open: async (url) => {
        const answer = (await channel.invoke('stream_tap_open', { url })) as { tap?: unknown };
        if (typeof answer?.tap !== 'number') throw new Error('the host opened no stream tap');
        return answer.tap;
      },
      read: (tap) =>
        channel.invoke('stream_tap_read', { tap: String(tap) }).then(readStreamTapChunk),
      close: (tap) => channel.invoke('stream_tap_close', { tap: String(tap) }),
    },
  };
}

let installedChannel: HostChannel = unavailableChannel;

/** Puts the facade on the window; runs once, before anything is drawn. */
export function installElectronAPI(channel: HostChannel = documentHostChannel()): void {
  installedChannel = channel;
  window.electronAPI = createElectronAPI(channel, navigator.userAgent);
}

/**
 * Hands a pointer press over to the window manager to move the window; the webview does not
 * honour the app-region style, so drag areas ask for it explicitly.
 */
export function startWindowDragging(): Promise<unknown> {
  return protocolChannel(installedChannel).invoke('window.start_dragging');
}
