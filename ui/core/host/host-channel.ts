/** How the UI layer reaches the host: named commands with JSON arguments, and application events. */
export interface HostChannel {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  /**
   * Resolves with the function that releases the listener; rejects when listening is refused.
   * `sender` is the role of the window whose command caused the event, empty for the host's own.
   */
  listen(
    eventName: string,
    handler: (payload: unknown, sender: string) => void,
  ): Promise<() => void>;
}

/** The `host` object that the host's bootstrap script publishes through Qt WebChannel. */
export interface QtHostObject {
  /** The window this document is in: "main" or "mini". */
  readonly role?: string;
  invoke(id: number, command: string, argsJson: string): void;
  settled: QtSignal<[id: number, ok: boolean, payload: string]>;
  event: QtSignal<[name: string, payloadJson: string, sender?: string]>;
}

interface QtSignal<Args extends unknown[]> {
  connect(callback: (...args: Args) => void): void;
  disconnect(callback: (...args: Args) => void): void;
}

declare global {
  interface Window {
    __host?: Promise<QtHostObject>;
  }
}

export class HostUnavailableError extends Error {
  constructor() {
    super('the host bridge is not available in this document');
  }
}

/** For documents outside the host (a plain browser, tests): every call fails. */
export const unavailableChannel: HostChannel = {
  invoke: () => Promise.reject(new HostUnavailableError()),
  listen: () => Promise.reject(new HostUnavailableError()),
};

export function createQtHostChannel(hostReady: Promise<QtHostObject>): HostChannel {
  type Pending = { resolve: (value: unknown) => void; reject: (reason: Error) => void };
  const pending = new Map<number, Pending>();
  let lastId = 0;

  const connected = hostReady.then((host) => {
    host.settled.connect((id, ok, payload) => {
      const call = pending.get(id);
      if (!call) return;
      pending.delete(id);
      if (!ok) {
        call.reject(new Error(payload));
        return;
      }
      try {
        call.resolve(JSON.parse(payload));
      } catch (error) {
        call.reject(error as Error);
      }
    });
    return host;
  });

  return {
    async invoke(command, args = {}) {
      const host = await connected;
      const id = ++lastId;
      return new Promise((resolve, reject) => {
        pending.set(id, { resolve, reject });
        host.invoke(id, command, JSON.stringify(args));
      });
    },
    async listen(eventName, handler) {
      const host = await connected;
      const onEvent = (name: string, payloadJson: string, sender = '') => {
        if (name === eventName) handler(JSON.parse(payloadJson), sender);
      };
      host.event.connect(onEvent);
      return () => host.event.disconnect(onEvent);
    },
  };
}

/** The channel of this document: the host's when the document runs inside it. */
export function documentHostChannel(): HostChannel {
  return window.__host ? createQtHostChannel(window.__host) : unavailableChannel;
}
