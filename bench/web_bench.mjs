// The browser build in Chromium (SwiftShader, no GPU): time to the first
// frame of the menu and frames per second during an autopilot's race, in a
// phone-sized page. Not run by the tests; see bench/README.md.
//   node bench/web_bench.mjs [seconds of race, default 20]   (after scripts/web.sh --no-serve)
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = path.join(root, 'build/web');
const require = createRequire(path.join(path.resolve(process.env.TREAD_WEB_NPM || path.join(root, 'build/web-test/npm')), 'x.js'));
const { chromium } = require('playwright-core');
const seconds = Number(process.argv[2] || 20);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };

const server = createServer(async (req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(site, name.endsWith('/') ? name + 'index.html' : name);
  try {
    res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' })
      .end(await readFile(file));
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const profile = await mkdtemp(path.join(tmpdir(), 'tread-bench-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: execFileSync('sh', ['-c', 'command -v chromium']).toString().trim(), headless: true,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
         '--no-first-run', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
});
const page = context.pages()[0] || await context.newPage();
const status = async () => JSON.parse((await page.evaluate(() => window.tread && window.tread.status())) || 'null');
await page.goto(`http://127.0.0.1:${server.address().port}/?autoplay=1&mute=1&seed=1`);
let s = null;
while (!(s && s.scene === 'Main')) { await page.waitForTimeout(20); s = await status(); }
const firstFrame = await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(performance.now()))));
while ((await status()).state !== 'Playing') await page.waitForTimeout(100);
const frames = await page.evaluate((ms) => new Promise((resolve) => {
  let n = 0;
  const start = performance.now();
  const tick = (t) => { ++n; if (t - start < ms) requestAnimationFrame(tick); else resolve({ n, ms: t - start }); };
  requestAnimationFrame(tick);
}), seconds * 1000);
const renderer = await page.evaluate(() => {
  const gl = document.createElement('canvas').getContext('webgl2');
  const ext = gl && gl.getExtension('WEBGL_debug_renderer_info');
  return ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : 'unknown';
});
console.log(`renderer: ${renderer}`);
console.log(`first frame of the menu: ${(firstFrame / 1000).toFixed(2)} s after the page was asked for`);
console.log(`race: ${(frames.n / (frames.ms / 1000)).toFixed(1)} frames/s over ${(frames.ms / 1000).toFixed(1)} s ` +
            `(state ${(await status()).state})`);
await context.close();
server.close();
await rm(profile, { recursive: true, force: true });
