import { saffronButtonChannels, saffronChannels } from './ui/styles/accent.ts';

const hex = (channels) => `#${channels.map((c) => c.toString(16).padStart(2, '0')).join('')}`;

/** @type {import('tailwindcss').Config} */
export default {
  // Relative to this file, wherever the build is started from.
  content: { relative: true, files: ['./ui/**/*.{ts,tsx,html}'] },
  theme: {
    extend: {
      colors: {
        saffron: { 400: '#FB923C', 500: hex(saffronChannels), 600: hex(saffronButtonChannels) },
        gold: { 300: '#F0D9A0', 400: '#D4A853' },
        surface: { 50: '#1E1A24', 400: '#0E0A14' },
      },
      fontFamily: {
        sans: ['"DM Sans"', 'sans-serif'],
        display: ['"Cormorant Garamond"', 'serif'],
      },
    },
  },
  plugins: [],
};
