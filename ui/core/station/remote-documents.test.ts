import { describe, expect, it } from 'vitest';
import { readNowPlayingResponse } from './now-playing';
import { readPromotionsDocument } from './promotions-feed';
import { readRemoteConfig } from './remote-config-store';
import { maxTextLength } from './schema-fields';
import { builtInConfig } from './station';
import { readUpdateAnswer } from './update-check';

// Every remote document, read through its schema with one field at a time given a value of the
// wrong type: the reading never throws, every value that comes out has the type it has for the
// sound document (or is left out), and where the output keeps the document's shape, every other
// field is kept as it was.

type Json = null | boolean | number | string | Json[] | { [key: string]: Json };

const song = {
  title: 'On Patience',
  artist: 'Maha Sangha',
  album: 'Pirith',
  art: 'https://a/1.png',
};

const documents: Array<{
  name: string;
  sample: Json;
  read(value: unknown): unknown;
  sameShape: boolean;
}> = [
  {
    name: 'now playing',
    sample: {
      station: { name: 'Velmirana FM' },
      listeners: { current: 41 },
      live: { is_live: true },
      now_playing: { song },
      song_history: [{ played_at: 1765790580, song }],
    },
    read: readNowPlayingResponse,
    sameShape: false,
  },
  {
    name: 'remote configuration',
    sample: { ...builtInConfig, version: '1.0.3', updatedAt: '2026-04-01' } as unknown as Json,
    read: readRemoteConfig,
    sameShape: true,
  },
  {
    name: 'promotions',
    sample: {
      version: 2,
      notices: [{ id: 'n1', text: 'Poya day', type: 'info', active: true }],
      banners: [
        {
          id: 'b1',
          imageUrl: 'https://a/b.png',
          title: 'Vesak',
          subtitle: 'Live',
          linkUrl: 'https://a/vesak',
          active: true,
        },
      ],
      ads: [
        {
          id: 'a1',
          imageUrl: 'https://a/c.png',
          title: 'Retreat',
          description: 'Ten days',
          linkUrl: 'mailto:retreat@a.lk',
          buttonLabel: 'Write',
          active: true,
        },
      ],
    },
    read: readPromotionsDocument,
    sameShape: true,
  },
  {
    name: 'update service',
    sample: {
      data: {
        update_available: true,
        current_version: '1.0.0',
        latest_version: '1.1.0',
        changelog: { features: ['Sleep timer', 'Mini player'] },
        download_url: 'https://a/setup.exe',
      },
    },
    read: readUpdateAnswer,
    sameShape: false,
  },
];

/** Every path to a value in `value`, objects and lists included. */
function paths(value: Json, prefix: (string | number)[] = []): (string | number)[][] {
  if (value === null || typeof value !== 'object') return [prefix];
  const keys = Array.isArray(value) ? value.map((_, index) => index) : Object.keys(value);
  return [prefix, ...keys.flatMap((key) => paths((value as never)[key], [...prefix, key]))];
}

function withValueAt(value: Json, path: (string | number)[], replacement: Json): Json {
  if (path.length === 0) return replacement;
  const copy = structuredClone(value) as Record<string | number, Json>;
  let holder = copy;
  for (const key of path.slice(0, -1)) holder = holder[key] as Record<string | number, Json>;
  holder[path.at(-1)!] = replacement;
  return copy;
}

function leaves(value: unknown, prefix = ''): Map<string, unknown> {
  const found = new Map<string, unknown>();
  if (value !== null && typeof value === 'object') {
    for (const [key, member] of Object.entries(value)) {
      for (const [path, leaf] of leaves(member, `${prefix}/${key}`)) found.set(path, leaf);
    }
  } else {
    found.set(prefix, value);
  }
  return found;
}

const wrongValues: Json[] = [7, { title: 'x' }, ['x'], null, '<img src=x onerror=alert(1)>'];

describe.each(documents)('the $name document', ({ sample, read, sameShape }) => {
  const sound = leaves(read(sample));
  const fieldPaths = paths(sample).filter((path) => path.length > 0);

  it.each(wrongValues.map((wrong) => [JSON.stringify(wrong), wrong]))(
    'every field holding %s is dropped or replaced on its own',
    (_name, wrong) => {
      for (const path of fieldPaths) {
        const at = path.join('/');
        const output = read(withValueAt(sample, path, wrong));
        // A document without one of its sections is not a configuration at all.
        if (output === null) continue;
        for (const [leafPath, leaf] of leaves(output)) {
          const before = sound.get(leafPath);
          if (before !== undefined && leaf !== undefined) {
            expect(typeof leaf, `${at} → ${leafPath}`).toBe(typeof before);
          }
          if (sameShape && before !== undefined && !leafPath.startsWith(`/${at}`)) {
            expect(leaf, `${at} changed ${leafPath}`).toEqual(before);
          }
        }
      }
    },
  );

  it('cuts texts of a megabyte and reads at most a screenful of a list of 10,000', () => {
    const huge = 'ॐ'.repeat(1_000_000);
    let document = sample;
    for (const path of fieldPaths) {
      const value = path.reduce<Json>((node, key) => (node as never)[key], sample);
      if (typeof value === 'string' && !/^(https?|mailto):/.test(value)) {
        document = withValueAt(document, path, huge);
      }
      if (Array.isArray(value) && value.length > 0) {
        document = withValueAt(
          document,
          path,
          Array.from({ length: 10_000 }, () => value[0]),
        );
      }
    }
    const output = leaves(read(document));
    for (const leaf of output.values()) {
      if (typeof leaf === 'string') expect(leaf.length).toBeLessThanOrEqual(maxTextLength);
    }
    expect(output.size).toBeLessThan(2000);
  });

  it('drops every link and picture that is no web address', () => {
    let document = sample;
    for (const path of fieldPaths) {
      const value = path.reduce<Json>((node, key) => (node as never)[key], sample);
      if (typeof value === 'string' && /^(https?|mailto):/.test(value)) {
        document = withValueAt(document, path, 'javascript:alert(1)');
      }
    }
    for (const leaf of leaves(read(document)).values()) {
      expect(String(leaf)).not.toMatch(/^javascript:/i);
    }
  });
});

describe('documents that are not records', () => {
  it.each([null, 'on air', 41, [], [{}]])('%j gives no document', (value) => {
    expect(readPromotionsDocument(value)).toBeNull();
    expect(readRemoteConfig(value)).toBeNull();
    expect(readUpdateAnswer(value)).toBeNull();
    expect(() => readNowPlayingResponse(value)).toThrow(TypeError);
  });
});
