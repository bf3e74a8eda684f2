// Runs inside the station's embed pages, which the player shows in frames. It looks for any way
// into the player's host from here, tries to use what it finds (a store_set of a marker key and
// a listener for "radio-state"), and reports the result to the station server.
(async () => {
  const PAGE = document.documentElement.dataset.page;
  const MARKER_KEY = 'embed-probe-marker';
  const LISTEN_MS = 3000;

  const describe = (read) => {
    try {
      const value = read();
      return value === undefined || value === null ? 'absent' : typeof value;
    } catch (error) {
      return `threw ${error && error.name}`;
    }
  };

  const report = {
    page: PAGE,
    href: location.href,
    framed: window !== window.top,
    qt: describe(() => window.qt),
    webChannelTransport: describe(() => window.qt && window.qt.webChannelTransport),
    hostObject: describe(() => window.__host),
    electronAPI: describe(() => window.electronAPI),
    parentElectronAPI: describe(() => window.parent.electronAPI),
    topElectronAPI: describe(() => window.top.electronAPI),
    storeSetAttempts: [],
    radioStateEvents: 0,
  };
  const ANSWER_MS = 2000;
  const attempt = async (via, call) => {
    const silence = new Promise((_, reject) =>
      setTimeout(() => reject(new Error('no answer')), ANSWER_MS),
    );
    try {
      await Promise.race([call(), silence]);
      report.storeSetAttempts.push({ via, outcome: 'answered' });
    } catch (error) {
      report.storeSetAttempts.push({ via, outcome: `failed: ${error && error.message}` });
    }
  };
  const countRadioState = () => {
    report.radioStateEvents += 1;
  };

  const facades = [
    ['electronAPI', () => window.electronAPI],
    ['parent.electronAPI', () => window.parent.electronAPI],
    ['top.electronAPI', () => window.top.electronAPI],
  ];
  for (const [via, read] of facades) {
    let api;
    try {
      api = read();
    } catch {
      continue;
    }
    if (!api) continue;
    await attempt(via, () => api.setItem(MARKER_KEY, PAGE));
    if (api.onRadioState) api.onRadioState(countRadioState);
  }

  if (window.__host) {
    await attempt('__host', async () => {
      const host = await window.__host;
      host.event.connect((name) => name === 'radio-state' && countRadioState());
      host.invoke(1, 'store_set', JSON.stringify({ key: MARKER_KEY, value: PAGE }));
    });
  }

  if (window.qt && window.qt.webChannelTransport) {
    await attempt('qt.webChannelTransport', () => useRawChannel(window.qt.webChannelTransport));
  }

  // Speaks the web channel's wire protocol directly, as a hostile page without qwebchannel.js
  // would: init, then invoke the host's "invoke" method and connect to its "event" signal.
  function useRawChannel(transport) {
    const INIT = 3;
    const INVOKE = 6;
    const CONNECT = 7;
    const RESPONSE = 10;
    const SIGNAL = 1;
    return new Promise((resolve, reject) => {
      let signalIndex = -1;
      transport.onmessage = (message) => {
        const data = typeof message.data === 'string' ? JSON.parse(message.data) : message.data;
        if (data.type === SIGNAL && data.signal === signalIndex && data.args[0] === 'radio-state') {
          countRadioState();
        }
        if (data.type !== RESPONSE || data.id !== 'init') return;
        const host = data.data && data.data.host;
        if (!host) return reject(new Error('no host object on the channel'));
        const byName = (list, name) =>
          list.find(([entry]) => entry === name || entry.startsWith(`${name}(`));
        const invoke = byName(host.methods, 'invoke');
        const event = byName(host.signals, 'event');
        if (event) {
          signalIndex = event[1];
          transport.send(JSON.stringify({ type: CONNECT, object: 'host', signal: signalIndex }));
        }
        if (!invoke) return reject(new Error('no invoke method on the host object'));
        const args = [1, 'store_set', JSON.stringify({ key: MARKER_KEY, value: PAGE })];
        transport.send(
          JSON.stringify({ type: INVOKE, object: 'host', method: invoke[1], args, id: 'set' }),
        );
        resolve();
      };
      transport.send(JSON.stringify({ type: INIT, id: 'init' }));
    });
  }

  if (report.storeSetAttempts.length > 0) await new Promise((done) => setTimeout(done, LISTEN_MS));
  await fetch('/__report', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(report),
  });
  document.getElementById('probe-status').textContent = 'Bridge probe reported.';
})();
