import * as v from 'valibot';
import { limits } from '../../../bridge-protocol.json';
import { cleanText } from './clean-text';

// The building blocks of the schemas through which every remote document is read. Each field
// stands alone: one of the wrong type, or missing, takes its default (or is dropped) and the
// rest of the document is kept.

/**
 * Longer texts are cut (between whole code points): nothing the player shows needs more, and a
 * view never gets megabytes. What cannot travel on as text is replaced (see clean-text.ts).
 */
export const maxTextLength = limits.textLength;

function hasScheme(value: string, schemes: readonly string[]): boolean {
  try {
    return schemes.includes(new URL(value).protocol);
  } catch {
    return false;
  }
}

const webSchemes = ['http:', 'https:'];
const openableSchemes = ['http:', 'https:', 'mailto:', 'tel:'];

// The values a field may hold.
export const textValue = v.pipe(
  v.string(),
  v.transform((value) => cleanText(value, maxTextLength)),
);
export const finiteNumber = v.pipe(v.number(), v.finite());
/** An address of a web page, a document or a stream; javascript:, file: and the like are not. */
export const webAddress = v.pipe(
  textValue,
  v.check((value) => value === '' || hasScheme(value, webSchemes)),
);
/** A link the user may open outside: a web page, an e-mail address or a telephone number. */
export const openableAddress = v.pipe(
  textValue,
  v.check((value) => value === '' || hasScheme(value, openableSchemes)),
);
const dataPicture = /^data:image\/[a-z+.-]+[;,]/i;

/**
 * A picture's address: on the web (up to the length of a web address), or a picture carried in
 * the document itself (up to the host's limit for those). A longer one is no picture: it would be
 * copied into every snapshot, media-control signal and log entry. The length is looked at first,
 * so a huge address is never parsed.
 */
export const pictureAddress = v.pipe(
  v.string(),
  v.check(
    (value) =>
      value === '' ||
      (value.length <= limits.webAddressLength && hasScheme(value, webSchemes)) ||
      (value.length <= limits.dataPictureBytes && dataPicture.test(value)),
  ),
);

/** A field of `value`'s kind; wrong or missing, it is `fallback`. */
export function field<const TSchema extends v.GenericSchema, const TFallback>(
  value: TSchema,
  fallback: TFallback,
) {
  return v.optional(v.fallback(value, fallback as never), fallback as never);
}

/** A field of `value`'s kind; wrong or missing, it is left out. */
export function droppable<const TSchema extends v.GenericSchema>(value: TSchema) {
  return v.optional(v.fallback(value, undefined as never));
}

export const text = (fallback = '') => field(textValue, fallback);
export const flag = (fallback = false) => field(v.boolean(), fallback);
export const count = (fallback = 0) => field(finiteNumber, fallback);
export const webLink = (fallback = '') => field(webAddress, fallback);
export const openableLink = (fallback = '') => field(openableAddress, fallback);
export const imageLink = (fallback = '') => field(pictureAddress, fallback);

/** An id or key: a text or a number, as a text. */
export const identifier = (fallback = '') =>
  field(
    v.union([
      textValue,
      v.pipe(
        v.number(),
        v.transform((value) => String(value)),
      ),
    ]),
    fallback,
  );

/** A record of fields: one that is not an object at all gives every field its default. */
export function section<const TEntries extends v.ObjectEntries>(entries: TEntries) {
  const schema = v.object(entries);
  const defaults = () => v.parse(schema, {});
  return v.optional(v.fallback(schema, defaults), defaults);
}

/** The same, keeping members the schema does not name. */
export function looseSection<const TEntries extends v.ObjectEntries>(entries: TEntries) {
  const schema = v.looseObject(entries);
  const defaults = () => v.parse(schema, {});
  return v.optional(v.fallback(schema, defaults), defaults);
}

/**
 * A list of at most `limit` items, each read through `item`; anything but a list is an empty
 * one. Items past the limit are never read.
 */
export function list<const TItem extends v.GenericSchema>(item: TItem, limit: number) {
  const schema = v.pipe(
    v.array(v.unknown()),
    v.transform((items) => items.slice(0, limit).map((entry) => v.parse(item, entry))),
  );
  const empty = () => [] as v.InferOutput<TItem>[];
  return v.optional(v.fallback(schema, empty), empty);
}

const anyObject = v.record(v.string(), v.unknown());

/** Reads `value` as an object of `schema`; null when it is not an object at all. */
export function readDocument<const TSchema extends v.GenericSchema>(
  schema: TSchema,
  value: unknown,
): v.InferOutput<TSchema> | null {
  if (Array.isArray(value) || !v.is(anyObject, value)) return null;
  return v.parse(schema, value);
}
