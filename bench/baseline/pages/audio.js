// The least a page can do to play the stream through an analyser, and, when the page has a
// canvas, to draw its 128 bins as plain bars every animation frame.
(function () {
  const stream = new URLSearchParams(location.search).get('stream');
  const state = { playing: false, frames: 0, error: null };
  window.benchState = state;

  const audio = new Audio();
  audio.preload = 'none';
  audio.crossOrigin = 'anonymous'; // the analyser reads only what the stream's server allows
  audio.addEventListener('playing', () => (state.playing = true));
  audio.addEventListener('pause', () => (state.playing = false));
  audio.addEventListener('error', () => (state.error = 'stream failed'));

  const context = new AudioContext();
  const analyser = context.createAnalyser();
  analyser.fftSize = 256;
  analyser.smoothingTimeConstant = 0.8;
  context.createMediaElementSource(audio).connect(analyser);
  analyser.connect(context.destination);
  const bins = new Uint8Array(analyser.frequencyBinCount);

  audio.src = `${stream}?ts=${Date.now()}`;
  audio.play().catch((error) => (state.error = String(error)));

  const canvas = document.getElementById('spectrum');
  if (!canvas) return;
  const ctx = canvas.getContext('2d');
  const slot = canvas.width / bins.length;
  ctx.fillStyle = '#c45e1a';
  requestAnimationFrame(function draw() {
    analyser.getByteFrequencyData(bins);
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    for (let i = 0; i < bins.length; i++) {
      const height = (bins[i] / 255) * canvas.height;
      ctx.fillRect(i * slot, canvas.height - height, slot - 1, height);
    }
    state.frames += 1;
    requestAnimationFrame(draw);
  });
})();
