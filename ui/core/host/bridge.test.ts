import { describe, expect, it, vi } from 'vitest';
import protocol from '../../../bridge-protocol.json';
import {
  createElectronAPI,
  platformFromUserAgent,
  type CsvSaveOutcome,
  type ElectronAPI,
} from './bridge';
import type { HostChannel } from './host-channel';

type Answer = unknown | Error;

/** A host whose commands answer from the table; a command missing from it is unknown. */
function fakeChannel(answers: Record<string, Answer> = {}) {
  const listeners: Array<{ name: string; handler: (payload: unknown) => void; live: boolean }> = [];
  let refuseListening = false;
  const channel = {
    invoke: vi.fn(async (command: string, _args?: Record<string, unknown>) => {
      if (!(command in answers)) throw new Error(`command ${command} not found`);
      const answer = answers[command];
      if (answer instanceof Error) throw answer;
      return answer;
    }),
    listen: vi.fn(async (name: string, handler: (payload: unknown) => void) => {
      if (refuseListening) throw new Error('event.listen not allowed');
      const listener = { name, handler, live: true };
      listeners.push(listener);
      return () => {
        listener.live = false;
      };
    }),
  } satisfies HostChannel;
  return {
    channel,
    emit: (name: string, payload: unknown) =>
      listeners.filter((l) => l.live && l.name === name).forEach((l) => l.handler(payload)),
    liveListeners: () => listeners.filter((l) => l.live).map((l) => l.name),
    refuseListening: () => {
      refuseListening = true;
    },
  };
}

const settle = () => new Promise((resolve) => setTimeout(resolve));
const userAgent = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 QtWebEngine/6.4.2';

describe('platform', () => {
  it.each([
    [userAgent, 'linux'],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'win32'],
  ])('is the guess from %j until the host answers, then the answer', async (agent, guess) => {
    const api = createElectronAPI(fakeChannel({ get_platform: 'darwin' }).channel, agent);
    expect([api.getPlatform(), api.platform]).toEqual([guess, guess]);
    await settle();
    expect([api.getPlatform(), api.platform]).toEqual(['darwin', 'darwin']);
  });

  it.each([
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)', 'darwin'],
    ['MOZILLA/5.0 (MACINTOSH)', 'darwin'],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'win32'],
    ['Mozilla/5.0 (Windows; Mac-compatible)', 'darwin'],
    [userAgent, 'linux'],
  ])('is guessed from %j when the host cannot answer', async (agent, platform) => {
    expect(platformFromUserAgent(agent)).toBe(platform);
    const api = createElectronAPI(fakeChannel().channel, agent);
    await settle();
    expect(api.platform).toBe(platform);
  });
});

describe('commands', () => {
  const host = {
    'window.minimize': null,
    'window.maximize': null,
    'window.unmaximize': null,
    'window.close': null,
    create_mini_player: null,
    close_mini_player: null,
    store_set: null,
    store_get: 'stored',
    store_remove: null,
    'autostart.enable': null,
    'autostart.disable': null,
    'autostart.is_enabled': true,
    'opener.open': null,
    fetch_json: { version: 1 },
    relay_radio_state: null,
    relay_radio_command: null,
    request_radio_state: null,
    relay_freq_data: null,
    show_song_notification: null,
    show_notice: null,
    set_tray_tooltip: null,
    listening_log_add: { title: 'T', artist: 'A', heardAt: 1_795_996_800_000, artUrl: '' },
    listening_log_page: {
      entries: [{ title: 'T', artist: 'A', heardAt: 1, artUrl: '', rating: 5 }],
      more: true,
    },
    listening_log_clear: true,
    listening_log_save_csv: 'saved',
  };

  it.each<[string, (api: ElectronAPI) => Promise<unknown>, string, object | undefined, unknown]>([
    ['minimizeWindow', (api) => api.minimizeWindow(), 'window.minimize', undefined, undefined],
    ['closeWindow', (api) => api.closeWindow(), 'window.close', undefined, undefined],
    ['openMiniPlayer', (api) => api.openMiniPlayer(), 'create_mini_player', undefined, null],
    ['closeMiniPlayer', (api) => api.closeMiniPlayer(), 'close_mini_player', undefined, null],
    ['setItem', (api) => api.setItem('k', 'v'), 'store_set', { key: 'k', value: 'v' }, null],
    ['getItem', (api) => api.getItem('k'), 'store_get', { key: 'k' }, 'stored'],
    ['removeItem', (api) => api.removeItem('k'), 'store_remove', { key: 'k' }, null],
    ['setAutoStart(true)', (api) => api.setAutoStart(true), 'autostart.enable', undefined, true],
    ['setAutoStart(false)', (api) => api.setAutoStart(false), 'autostart.disable', undefined, true],
    ['getAutoStart', (api) => api.getAutoStart(), 'autostart.is_enabled', undefined, true],
    [
      'openExternal',
      (api) => api.openExternal('https://x.lk'),
      'opener.open',
      { url: 'https://x.lk' },
      true,
    ],
    [
      'fetchJson',
      (api) => api.fetchJson('https://x.lk/a.json'),
      'fetch_json',
      { url: 'https://x.lk/a.json' },
      { version: 1 },
    ],
    [
      'broadcastRadioState',
      (api) => api.broadcastRadioState('{}'),
      'relay_radio_state',
      { json: '{}' },
      undefined,
    ],
    [
      'sendRadioCommand',
      (api) => api.sendRadioCommand('togglePlay'),
      'relay_radio_command',
      { cmd: 'togglePlay' },
      null,
    ],
    ['requestRadioState', (api) => api.requestRadioState(), 'request_radio_state', undefined, null],
    [
      'broadcastFreqData',
      (api) => api.broadcastFreqData('[1]'),
      'relay_freq_data',
      { json: '[1]' },
      undefined,
    ],
    [
      'showSongNotification',
      (api) => api.showSongNotification({ title: 'T', artist: 'A', artUrl: 'http://x.lk/a.jpg' }),
      'show_song_notification',
      { title: 'T', artist: 'A', art: 'http://x.lk/a.jpg' },
      true,
    ],
    [
      'showNotice',
      (api) => api.showNotice('T', 'B'),
      'show_notice',
      { title: 'T', body: 'B' },
      true,
    ],
    ['setTrayTooltip', (api) => api.setTrayTooltip(''), 'set_tray_tooltip', { text: '' }, true],
    [
      'addHeardItem: the time as the text of its milliseconds',
      (api) =>
        api.addHeardItem({ title: 'T', artist: 'A', heardAt: 1_795_996_800_000, artUrl: '' }),
      'listening_log_add',
      { title: 'T', artist: 'A', heardAt: '1795996800000', artUrl: '' },
      { title: 'T', artist: 'A', heardAt: 1_795_996_800_000, artUrl: '' },
    ],
    [
      'listHeardPage: the newest',
      (api) => api.listHeardPage(null, 100),
      'listening_log_page',
      { before: '', limit: '100' },
      { items: [{ title: 'T', artist: 'A', heardAt: 1, artUrl: '' }], more: true },
    ],
    [
      'listHeardPage: before a time',
      (api) => api.listHeardPage(1_795_996_800_000, 100),
      'listening_log_page',
      { before: '1795996800000', limit: '100' },
      { items: [{ title: 'T', artist: 'A', heardAt: 1, artUrl: '' }], more: true },
    ],
    ['clearListeningLog', (api) => api.clearListeningLog(), 'listening_log_clear', undefined, true],
    [
      'saveListeningLogCsv',
      (api) => api.saveListeningLogCsv(),
      'listening_log_save_csv',
      undefined,
      { status: 'saved' },
    ],
  ])('%s invokes its command', async (_member, call, command, args, result) => {
    const { channel } = fakeChannel(host);
    const api = createElectronAPI(channel, userAgent);
    await expect(call(api)).resolves.toEqual(result);
    const [sentCommand, sentArgs] = channel.invoke.mock.lastCall!;
    expect([sentCommand, sentArgs]).toEqual([command, args]);
  });

  it('calls and listens by the names of the protocol table only, with its argument keys', async () => {
    const { channel } = fakeChannel({ ...host, 'window.is_maximized': false });
    const api = createElectronAPI(channel, userAgent);
    const song = { title: 'T', artist: 'A', artUrl: '' };
    await Promise.allSettled([
      ...[api.minimizeWindow(), api.maximizeWindow(), api.closeWindow(), api.isWindowMaximized()],
      ...[api.openMiniPlayer(), api.closeMiniPlayer(), api.setItem('k', 'v'), api.getItem('k')],
      ...[api.removeItem('k'), api.setAutoStart(true), api.setAutoStart(false), api.getAutoStart()],
      ...[api.openExternal('https://x.lk'), api.fetchJson('https://x.lk'), api.requestRadioState()],
      ...[api.broadcastRadioState('{}'), api.sendRadioCommand('c'), api.broadcastFreqData('[]')],
      api.showSongNotification(song),
      api.addHeardItem({ ...song, heardAt: 1 }),
      api.listHeardPage(null, 1),
    ]);
    [api.onRadioState, api.onRadioExecute, api.onRadioRequestState, api.onFreqData].forEach(
      (listen) => listen(() => {}),
    );
    const table: Record<string, string[]> = { ...protocol.commands, ...protocol.operations };
    const sent = channel.invoke.mock.calls.map(([name, args]) => [name, Object.keys(args ?? {})]);
    expect(sent).toEqual(sent.map(([name]) => [name, table[name as string] ?? 'not in the table']));
    const events = channel.listen.mock.calls.map(([name]) => name);
    expect(events.filter((name) => !Object.hasOwn(protocol.events, name))).toEqual([]);
  });

  it.each([
    [true, 'window.unmaximize'],
    [false, 'window.maximize'],
  ])(
    'maximizeWindow, when maximised is %s, asks first and then issues only %s',
    async (maximized, command) => {
      const { channel } = fakeChannel({ ...host, 'window.is_maximized': maximized });
      const api = createElectronAPI(channel, userAgent);
      await api.maximizeWindow();
      const commands = channel.invoke.mock.calls.map(([name]) => name).slice(1);
      expect(commands).toEqual(['window.is_maximized', command]);
    },
  );

  it.each<[string, (api: ElectronAPI) => Promise<unknown>, unknown]>([
    ['setAutoStart', (api) => api.setAutoStart(true), false],
    ['getAutoStart', (api) => api.getAutoStart(), false],
    ['openExternal', (api) => api.openExternal('file:///etc/passwd'), false],
    ['fetchJson', (api) => api.fetchJson('https://unreachable.example'), null],
    ['broadcastRadioState', (api) => api.broadcastRadioState('{}'), undefined],
    ['broadcastFreqData', (api) => api.broadcastFreqData('[]'), undefined],
    [
      'showSongNotification',
      (api) => api.showSongNotification({ title: 'T', artist: 'A', artUrl: '' }),
      false,
    ],
    ['showNotice', (api) => api.showNotice('T', 'B'), false],
    ['setTrayTooltip', (api) => api.setTrayTooltip('T'), false],
  ])('%s turns a failure into a neutral result', async (_member, call, neutral) => {
    const api = createElectronAPI(fakeChannel().channel, userAgent);
    await expect(call(api)).resolves.toBe(neutral);
  });

  it.each<[string, (api: ElectronAPI) => Promise<unknown>]>([
    ['minimizeWindow', (api) => api.minimizeWindow()],
    ['maximizeWindow', (api) => api.maximizeWindow()],
    ['closeWindow', (api) => api.closeWindow()],
    ['openMiniPlayer', (api) => api.openMiniPlayer()],
    ['closeMiniPlayer', (api) => api.closeMiniPlayer()],
    ['setItem', (api) => api.setItem('k', 'v')],
    ['getItem', (api) => api.getItem('k')],
    ['removeItem', (api) => api.removeItem('k')],
    ['sendRadioCommand', (api) => api.sendRadioCommand('togglePlay')],
    ['requestRadioState', (api) => api.requestRadioState()],
  ])('%s passes a failure on', async (_member, call) => {
    const api = createElectronAPI(fakeChannel().channel, userAgent);
    await expect(call(api)).rejects.toThrow(/not found/);
  });

  it('lists the members in their fixed order', () => {
    const api = createElectronAPI(fakeChannel().channel, userAgent);
    expect(Object.keys(api)).toEqual([
      'minimizeWindow',
      'maximizeWindow',
      'closeWindow',
      'isWindowMaximized',
      'openMiniPlayer',
      'closeMiniPlayer',
      'setItem',
      'getItem',
      'removeItem',
      'setAutoStart',
      'getAutoStart',
      'openExternal',
      'getPlatform',
      'platform',
      'isElectron',
      'fetchJson',
      'broadcastRadioState',
      'onRadioState',
      'onRadioExecute',
      'onRadioRequestState',
      'sendRadioCommand',
      'requestRadioState',
      'offRadioListeners',
      'broadcastFreqData',
      'onFreqData',
      'offFreqData',
      'showSongNotification',
      'showNotice',
      'setTrayTooltip',
      'addHeardItem',
      'listHeardPage',
      'clearListeningLog',
      'saveListeningLogCsv',
      'streamTap',
    ]);
    expect(api.isElectron).toBe(false);
  });
});

describe('saving the listening log as CSV', () => {
  it.each<[string, Answer, CsvSaveOutcome]>([
    ['saved', 'saved', { status: 'saved' }],
    ['cancelled', 'cancelled', { status: 'cancelled' }],
    ['failed', new Error('Permission denied'), { status: 'failed', reason: 'Permission denied' }],
    ['an answer it does not know', true, { status: 'failed', reason: 'unexpected answer: true' }],
  ])('tells the outcome: %s', async (_case, answer, outcome) => {
    const { channel } = fakeChannel({ listening_log_save_csv: answer });
    await expect(createElectronAPI(channel, userAgent).saveListeningLogCsv()).resolves.toEqual(
      outcome,
    );
  });
});

describe('relay listeners', () => {
  it('calls every registered listener with the payload until released', async () => {
    const { channel, emit } = fakeChannel();
    const api = createElectronAPI(channel, userAgent);
    const first = vi.fn();
    const second = vi.fn();
    const requested = vi.fn();
    api.onRadioState(first);
    api.onRadioState(second);
    api.onRadioRequestState(requested);
    await settle();

    emit('radio-state', '{"isPlaying":true}');
    emit('radio-request-state', null);
    expect(first).toHaveBeenCalledWith('{"isPlaying":true}');
    expect(second).toHaveBeenCalledWith('{"isPlaying":true}');
    expect(requested).toHaveBeenCalledWith();

    api.offRadioListeners();
    emit('radio-state', '{}');
    expect(first).toHaveBeenCalledTimes(1);
    expect(second).toHaveBeenCalledTimes(1);
  });

  it('releases spectrum listeners with the radio listeners; a second release does nothing', async () => {
    const { channel, liveListeners } = fakeChannel();
    const api = createElectronAPI(channel, userAgent);
    api.onRadioExecute(vi.fn());
    api.onFreqData(vi.fn());
    await settle();
    expect(liveListeners()).toEqual(['radio-execute', 'radio-freq-data']);

    api.offRadioListeners();
    expect(liveListeners()).toEqual([]);
    expect(() => api.offFreqData()).not.toThrow();
  });

  it('offFreqData releases only the spectrum listeners', async () => {
    const { channel, liveListeners } = fakeChannel();
    const api = createElectronAPI(channel, userAgent);
    api.onRadioState(vi.fn());
    api.onFreqData(vi.fn());
    await settle();
    api.offFreqData();
    expect(liveListeners()).toEqual(['radio-state']);
  });

  it('registers nothing when listening is refused', async () => {
    const host = fakeChannel();
    host.refuseListening();
    const api = createElectronAPI(host.channel, userAgent);
    api.onRadioState(vi.fn());
    await settle();
    expect(host.liveListeners()).toEqual([]);
    expect(() => api.offRadioListeners()).not.toThrow();
  });
});
