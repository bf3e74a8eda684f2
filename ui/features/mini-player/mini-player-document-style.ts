// The mini player's window is transparent and frameless: only the card may show.
export const miniPlayerDocumentStyle = `
html, body, #root {
  background: transparent !important;
  width: 100%;
  height: 100%;
  overflow: hidden;
}
* {
  margin: 0;
  padding: 0;
  box-sizing: border-box;
}
@keyframes miniPulse {
  0%, 100% { opacity: 1; }
  50% { opacity: 0.35; }
}
@keyframes miniSpin {
  from { transform: rotate(0deg); }
  to { transform: rotate(360deg); }
}
`;
