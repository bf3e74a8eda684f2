import * as v from 'valibot';
import {
  field,
  flag,
  list,
  readDocument,
  section,
  text,
  textValue,
  webLink,
} from './schema-fields';
import { appVersion, updateServiceUrl } from './station';

const maxFeatures = 50;

/**
 * The service's answer, field by field: a field of the wrong type takes its default, a changelog
 * entry that is not a text is left out, a download address that is no web address is dropped.
 */
const updateAnswer = v.object({
  // Not an object: no release record at all.
  data: field(
    v.object({
      update_available: flag(),
      current_version: text(),
      latest_version: text(),
      changelog: section({
        features: v.pipe(
          list(v.fallback(textValue, ''), maxFeatures),
          v.transform((features) => features.filter(Boolean)),
        ),
      }),
      download_url: webLink(),
    }),
    null,
  ),
});

/** What the station's update service says about the newest release. */
export type UpdateInfo = NonNullable<v.InferOutput<typeof updateAnswer>['data']>;

/** The release record in the service's answer; null when there is none. */
export function readUpdateAnswer(body: unknown): UpdateInfo | null {
  return readDocument(updateAnswer, body)?.data ?? null;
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
    return readUpdateAnswer(await response.json());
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
