// The station's deployment data, served by the build from the station profile JSON file.
declare module 'virtual:station-profile' {
  interface StationProfile {
    productName: string;
    version: string;
    hosts: {
      website: string;
      streamingApi: string;
      streamProxy: string;
      fontStyleSheets: string;
      fontFiles: string;
    };
    builtIn: {
      'stream.primary': string;
      'stream.fallback': string;
      'api.nowPlaying': string;
      'api.history': string;
      'embeds.schedule': string;
      'embeds.history': string;
      'social.website': string;
      'social.facebook': string;
      'social.instagram': string;
      'social.googlePlay': string;
      'social.hosting': string;
      'contact.phone': string;
      'contact.phone2': string;
      'contact.email': string;
      'contact.address': string;
      'app.name': string;
      'app.tagline': string;
      'app.nowPlayingInterval': number;
      'app.promotionsUrl': string;
    };
    remoteConfigUrl: string;
    promotionsUrl: string;
    updateServiceUrl: string;
    hostingReferral: { page: string; badgeImage: string };
    developerOptions: { unlockTapCount: number; unlockedMarker: string };
    /** How many seconds of the live stream the player keeps for pause and rewind (600 if left out). */
    keptWindowSeconds?: number;
  }
  const profile: StationProfile;
  export default profile;
}
