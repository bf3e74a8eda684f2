import profile from 'virtual:station-profile';

export interface RemoteConfig {
  stream: { primary: string; fallback: string };
  api: { nowPlaying: string; history: string };
  embeds: { schedule: string; history: string };
  social: {
    website: string;
    facebook: string;
    instagram: string;
    googlePlay: string;
    hosting: string;
  };
  contact: { phone: string; phone2: string; email: string; address: string };
  app: { name: string; tagline: string; nowPlayingInterval: number; promotionsUrl: string };
  version?: string;
  updatedAt?: string;
}

const builtIn = profile.builtIn;

/** The station configuration compiled into this build. */
export const builtInConfig: RemoteConfig = {
  stream: { primary: builtIn['stream.primary'], fallback: builtIn['stream.fallback'] },
  api: { nowPlaying: builtIn['api.nowPlaying'], history: builtIn['api.history'] },
  embeds: { schedule: builtIn['embeds.schedule'], history: builtIn['embeds.history'] },
  social: {
    website: builtIn['social.website'],
    facebook: builtIn['social.facebook'],
    instagram: builtIn['social.instagram'],
    googlePlay: builtIn['social.googlePlay'],
    hosting: builtIn['social.hosting'],
  },
  contact: {
    phone: builtIn['contact.phone'],
    phone2: builtIn['contact.phone2'],
    email: builtIn['contact.email'],
    address: builtIn['contact.address'],
  },
  app: {
    name: builtIn['app.name'],
    tagline: builtIn['app.tagline'],
    nowPlayingInterval: builtIn['app.nowPlayingInterval'],
    promotionsUrl: builtIn['app.promotionsUrl'],
  },
};

export const appName = builtIn['app.name'];
/** The station's name in Sinhala script, a fixed text of the views rather than station data. */
export const stationNameSinhala = 'වෙල්මිරාන FM';
export const appTagline = builtIn['app.tagline'];
export const appVersion = profile.version;

export const remoteConfigUrl = profile.remoteConfigUrl;
export const promotionsUrl = profile.promotionsUrl;
export const updateServiceUrl = profile.updateServiceUrl;

/** How much of the live stream the player keeps to pause, rewind and catch up. */
export const keptWindowSeconds = profile.keptWindowSeconds ?? 600;

export const hostingReferralPage = profile.hostingReferral.page;
export const hostingReferralBadge = profile.hostingReferral.badgeImage;

export const devUnlockTapCount = profile.developerOptions.unlockTapCount;
export const devUnlockedMarker = profile.developerOptions.unlockedMarker;
