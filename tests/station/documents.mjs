// The website host's JSON documents: remote configuration, promotions and the update service.
// Each comes in the shape the station publishes and in the broken forms a test can ask for.
import { readFileSync } from 'node:fs';
import { bannerDataUri, artDataUri } from './art.mjs';

const testProfile = JSON.parse(readFileSync(new URL('./profile.json', import.meta.url), 'utf8'));

export const CONFIG_MODES = ['valid', 'invalid', 'notjson', 'fail', 'large', 'endless'];
export const ADS_MODES = ['all', 'none', 'noads', 'notjson', 'fail', 'hang'];
export const UPDATE_MODES = ['available', 'nochangelog', 'none', 'notjson', 'fail'];

/** The remote configuration, its addresses taken from the test profile. */
export function configDocument() {
  const builtIn = testProfile.builtIn;
  const section = (name) =>
    Object.fromEntries(
      Object.entries(builtIn)
        .filter(([key]) => key.startsWith(`${name}.`))
        .map(([key, value]) => [key.slice(name.length + 1), value]),
    );
  return {
    version: '1.0.0',
    updatedAt: '2026-03-12T00:00:00Z',
    stream: {
      primary: testProfile.sampleConfigStreamPrimary,
      fallback: `${testProfile.sampleConfigStreamPrimary}?type=http`,
    },
    api: section('api'),
    embeds: section('embeds'),
    social: section('social'),
    contact: section('contact'),
    app: section('app'),
  };
}

/** Well-formed JSON that fails the player's check: the contact section is missing. */
export function invalidConfigDocument() {
  const { contact: _contact, ...rest } = configDocument();
  return rest;
}

export function promotionsDocument({ active }) {
  const website = testProfile.hosts.website;
  return {
    version: 1,
    notices: [
      {
        id: 'n1',
        text: '🪷 Full-moon Poya programme: all-night pirith from 6 pm',
        type: 'event',
        active,
      },
      { id: 'n2', text: '🔔 Vesak retreat registrations are open', type: 'event', active },
      { id: 'n3', text: 'Listen anywhere: the stream now runs at 128 kb/s', type: 'info', active },
    ],
    banners: [
      {
        id: 'b1',
        imageUrl: bannerDataUri('Poya Night Pirith', 28),
        title: 'Poya Night Pirith',
        subtitle: 'All night, live from the temple',
        linkUrl: `${website}/#schedule`,
        active,
      },
      {
        id: 'b2',
        imageUrl: bannerDataUri('Morning Meditation', 200),
        title: 'Morning Meditation',
        subtitle: 'Every day at 5 am',
        active,
      },
      {
        id: 'b3',
        imageUrl: bannerDataUri('Dhamma for Children', 110),
        title: 'Dhamma for Children',
        linkUrl: website,
        active,
      },
    ],
    ads: [
      {
        id: 'a1',
        imageUrl: artDataUri('Dana', 30),
        title: 'Support the station',
        description: 'Your dana keeps the Dhamma on air.',
        linkUrl: website,
        buttonLabel: 'Donate',
        active,
      },
      {
        id: 'a2',
        imageUrl: artDataUri('App', 260),
        title: 'Velmirana FM for Android',
        description: 'Take the station with you.',
        linkUrl: testProfile.builtIn['social.googlePlay'],
        active,
      },
    ],
  };
}

export function promotionsWithoutAds() {
  const { ads: _ads, ...rest } = promotionsDocument({ active: true });
  return rest;
}

export function updateAnswer(mode, query) {
  const currentVersion = query.get('current_version') ?? '';
  if (mode === 'none') {
    return {
      success: true,
      data: {
        update_available: false,
        current_version: currentVersion,
        latest_version: currentVersion,
      },
    };
  }
  const data = {
    update_available: true,
    current_version: currentVersion,
    latest_version: '1.1.0',
    download_url: `${testProfile.hosts.website}/download/velmirana-fm-desktop-1.1.0`,
  };
  if (mode === 'available') {
    data.changelog = {
      features: [
        'Sleep timer remembers its last setting',
        'Clearer spectrum colours',
        'Faster start-up',
      ],
    };
  }
  return { success: true, data };
}
