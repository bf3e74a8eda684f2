// The @font-face rules of the bundled faces, as style-sheet text (see vite/bundled-fonts.ts).
declare module 'virtual:bundled-fonts' {
  const fontFaceRules: string;
  export default fontFaceRules;
}
