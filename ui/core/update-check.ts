import { appVersion, updateServiceUrl } from './station';

/** What the station's update service says about the newest release. */
export interface UpdateInfo {
  update_available: boolean;
  current_version: string;
  latest_version: string;
  changelog?: { features?: string[] };
  download_url: string;
}

/** Asks the update service about a newer release; null when the check fails. */
export async function fetchUpdateInfo(
  currentVersion: string = appVersion,
  device: string = 'win',
): Promise<UpdateInfo | null> {
  try {
    // The service expects both values as they are, without escaping.
    const response = await fetch(
      `${updateServiceUrl}?current_version=${currentVersion}&device=${device}`,
    );
    // An error status still carries the service's JSON answer.
    const body = await response.json();
    return body.data ?? null;
  } catch (error) {
    console.error('Update check failed', error);
    return null;
  }
}

export function platformLabel(device: string): string {
  if (device === 'win' || device === 'win32') return 'Windows';
  if (device === 'darwin') return 'macOS';
  return 'Linux';
}
