import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import postcss, { type Rule } from 'postcss';
import tailwindcss from 'tailwindcss';
import loadConfig from 'tailwindcss/loadConfig';

// The sheet as the build makes it: Tailwind fills in the values it takes from its theme.
const cssText = readFileSync(new URL('../styles/index.css', import.meta.url), 'utf8');
const config = loadConfig(fileURLToPath(new URL('../../tailwind.config.js', import.meta.url)));
const built = await postcss([tailwindcss(config)]).process(cssText, { from: undefined });
export const builtSheet = postcss.parse(built.css);
/** The sheet as written, before Tailwind. */
export { cssText as sourceSheet };

/** The declarations of the rules that name `selector` among theirs, the last one winning. */
export function declarationsOf(selector: string): Map<string, string> {
  const found = new Map<string, string>();
  builtSheet.walkRules((rule: Rule) => {
    if (rule.selectors.includes(selector)) {
      rule.walkDecls((decl) => {
        found.set(decl.prop, decl.value);
      });
    }
  });
  return found;
}
