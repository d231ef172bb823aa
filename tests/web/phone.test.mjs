// A person on a phone: the page in Chromium (SwiftShader's WebGL 2) with a
// touch screen, portrait 360x640 and landscape 800x360. They look at the
// menu, type a name on the keyboard, set coins in SETTINGS and SAVE, tap
// PLAY and the wheel buttons until
// the race ends, reload the page and find their level and coins kept, and
// with the network gone the page still plays from its offline copy; a
// second tab says the game is open already. A save the browser refuses is
// said on the screen.
// Screenshots of each step go to TREAD_WEB_TEST_OUT (default
// build/web-test/<shape>/).
//   node --test tests/web/phone.test.mjs   (after scripts/web.sh --no-serve)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile, mkdir, rm, mkdtemp } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.TREAD_WEB_DIR || path.join(root, 'build/web');
const outRoot = process.env.TREAD_WEB_TEST_OUT || path.join(root, 'build/web-test');
// playwright-core is installed by scripts/web-test.sh into build/web-test/npm.
const require = createRequire(path.join(path.resolve(process.env.TREAD_WEB_NPM || path.join(root, 'build/web-test/npm')), 'x.js'));
const { chromium } = require('playwright-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.data': 'application/octet-stream' };

function serve() {
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(site, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(site)) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' }).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
  if (process.env.TREAD_CHROMIUM) return process.env.TREAD_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch {}
  }
  throw new Error('no chromium on PATH (set TREAD_CHROMIUM)');
}

async function status(page) {
  const text = await page.evaluate(() => window.tread && window.tread.status());
  return text ? JSON.parse(text) : null;
}

async function waitFor(page, what, predicate, seconds) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    last = await status(page);
    if (last && predicate(last)) return last;
    await page.waitForTimeout(200);
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}; last status ${JSON.stringify(last)}`);
}

async function tap(page, fx, fy) {
  const v = page.viewportSize();
  await page.touchscreen.tap(Math.round(fx * v.width), Math.round(fy * v.height));
}

// A tap on the game's 9:16 column (menus and panels keep to it, centred, on
// any shape of screen), at fractions of its width and height.
async function tapColumn(page, fx, fy) {
  const v = page.viewportSize();
  const width = Math.min(v.width, (v.height * 9) / 16);
  await page.touchscreen.tap(Math.round(v.width / 2 + (fx - 0.5) * width), Math.round(fy * v.height));
  await page.waitForTimeout(600);
}

// Types into the game's focused text field through the page's input.
async function typeIntoField(page, text) {
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'text', null,
                             { timeout: 10000 });
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
  await page.waitForTimeout(500);
}

// Where the wheel buttons may be: a row along the bottom in portrait, a
// column on the right in landscape (two or three buttons).
function wheelSpots(width, height) {
  const along = [0.17, 0.29, 0.5, 0.7, 0.83];
  return width < height ? along.map((x) => [x, 0.86]) : along.map((y) => [0.92, y]);
}

async function phoneSession(shape, width, height) {
  const out = path.join(outRoot, shape);
  await rm(out, { recursive: true, force: true });
  await mkdir(out, { recursive: true });
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = await mkdtemp(path.join(tmpdir(), 'tread-chromium-'));
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
                '--no-first-run', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'];
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args,
    viewport: { width, height }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  // The phone's vibration, as the page asks for it (on by default in the
  // game's settings).
  await context.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
  });
  const shot = (page, name) => page.screenshot({ path: path.join(out, name + '.png') });
  const logs = [];
  try {
    let page = context.pages()[0] || await context.newPage();
    page.on('console', (m) => logs.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => logs.push(`pageerror: ${e.message}`));
    // A level the player has not reached by racing: the reloaded page finds
    // it only if the progress was kept.
    await page.goto(url + '?level=3&seed=5&mute=1');
    await waitFor(page, 'the menu', (s) => s.scene === 'Main' && s.state === 'Starting', 120);
    await page.waitForTimeout(5000);
    await shot(page, '01-menu');
    assert.equal((await status(page)).state, 'Starting', 'the menu waits for the player');

    await tapColumn(page, 0.5, 0.414);  // the name field
    await typeIntoField(page, 'Ana');
    await shot(page, '02-name');
    assert.ok(await page.evaluate(() => !!document.fullscreenElement), 'the first tap went full screen');

    // Coins through SETTINGS (the stored numbers under Developer), saved.
    await tapColumn(page, 0.731, 0.904);  // SETTINGS
    await waitFor(page, 'the settings', (s) => s.state === 'Settings', 30);
    await tapColumn(page, 0.685, 0.559);  // Developer
    await tapColumn(page, 0.686, 0.664);  // Coins
    await typeIntoField(page, '250');
    await tapColumn(page, 0.214, 0.9125);  // SAVE
    await shot(page, '02-settings');
    await tapColumn(page, 0.786, 0.9125);  // DONE
    await waitFor(page, 'the coins saved', (s) => s.coins === 250 && s.state === 'Starting', 10);

    await tapColumn(page, 0.5, 0.786);  // PLAY
    const racing = await waitFor(page, 'the race', (s) => s.state === 'Playing', 30);
    assert.equal(racing.level, 3);
    await page.waitForTimeout(4500);  // past the countdown
    await shot(page, '03-race');
    const spots = wheelSpots(width, height);
    let ended = null;
    for (let i = 0; i < 2000 && !ended; ++i) {
      const [fx, fy] = spots[i % spots.length];
      await tap(page, fx, fy);
      await page.waitForTimeout(150);
      const s = await status(page);
      if (s && (s.state === 'LevelCompleted' || s.state === 'GameOver')) ended = s;
    }
    assert.ok(ended, 'the race ended');
    const felt = await page.evaluate(() => window.vibrations);
    assert.ok(felt.length > 0 && felt.every((p) => Array.isArray(p) && p.every((ms) => ms >= 0)),
              `the swaps and the finish are felt: ${JSON.stringify(felt.slice(0, 5))}`);
    await page.waitForTimeout(2500);  // the result screen comes up
    await shot(page, '04-result');
    const kept = await status(page);
    // The store's commit and the browser's save are done before the reload.
    await page.waitForFunction(() => !window.tread.saving(), null, { timeout: 20000 });

    await page.goto(url);
    const back = await waitFor(page, 'the menu again', (s) => s.scene === 'Main' && s.state === 'Starting', 120);
    await page.waitForTimeout(1500);
    await shot(page, '05-reloaded');
    assert.equal(back.level, kept.level, 'the level is kept');
    assert.equal(back.coins, kept.coins, 'the coins are kept');
    assert.ok(back.coins >= 250, 'the coins came from the saved progress');
    assert.ok(back.level >= 3, 'the level came from the saved progress');
    const errors = logs.filter((l) => l.startsWith('pageerror') || l.includes('failed'));
    assert.deepEqual(errors, [], 'the page said nothing went wrong');

    // A second tab on the same progress does not start, as a second
    // window on one data folder does not on the desktop.
    const second = await context.newPage();
    await second.goto(url);
    await second.waitForFunction(() => /another tab/.test(document.getElementById('message').textContent), null,
                                 { timeout: 30000 });
    assert.equal(await second.evaluate(() => window.tread.status()), null, 'the second tab runs no game');
    await second.close();

    // Installed for offline play: with the network gone (and no server),
    // the game still comes up, from the service worker's copy.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await new Promise((resolve) => server.close(resolve));
    await context.setOffline(true);
    await page.reload();
    const offline = await waitFor(page, 'the menu offline', (s) => s.scene === 'Main' && s.state === 'Starting', 120);
    assert.equal(offline.level, kept.level, 'offline, the progress is there too');
    const manifest = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
    assert.match(manifest, /manifest\.webmanifest$/);

    // The phone turned: the canvas follows, in device pixels.
    await page.setViewportSize({ width: height, height: width });
    await page.waitForFunction(([w, h]) => {
      const c = document.getElementById('canvas');
      return c.width === Math.round(w * devicePixelRatio) && c.height === Math.round(h * devicePixelRatio);
    }, [height, width], { timeout: 10000 });
    await page.waitForTimeout(1000);
    await shot(page, '06-turned');
    return { ended, back };
  } catch (e) {
    console.log(logs.slice(-40).join('\n'));
    throw e;
  } finally {
    await context.close();
    if (server.listening) server.close();
    await rm(profile, { recursive: true, force: true });
  }
}

test('a phone in portrait plays a race, keeps its progress and plays offline', { timeout: 600000 }, async () => {
  const r = await phoneSession('portrait-360x640', 360, 640);
  console.log(`portrait: race ended ${r.ended.state}; reloaded at level ${r.back.level} with ${r.back.coins} coins`);
});

test('a phone in landscape plays a race, keeps its progress and plays offline', { timeout: 600000 }, async () => {
  const r = await phoneSession('landscape-800x360', 800, 360);
  console.log(`landscape: race ended ${r.ended.state}; reloaded at level ${r.back.level} with ${r.back.coins} coins`);
});

test('a save the browser refuses is said, in the console and on the screen', { timeout: 300000 }, async () => {
  const out = path.join(outRoot, 'refused-save');
  await rm(out, { recursive: true, force: true });
  await mkdir(out, { recursive: true });
  const server = await serve();
  const profile = await mkdtemp(path.join(tmpdir(), 'tread-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
           '--no-first-run', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    const logs = [];
    page.on('console', (m) => logs.push(`${m.type()}: ${m.text()}`));
    await page.goto(`http://127.0.0.1:${server.address().port}/?mute=1`);
    await waitFor(page, 'the menu', (s) => s.scene === 'Main' && s.state === 'Starting', 120);
    // The browser's storage now refuses every write (as when it is full).
    await page.evaluate(() => {
      IDBDatabase.prototype.transaction = function () { throw new DOMException('no room left', 'QuotaExceededError'); };
    });
    // A slow machine draws a frame a second here: each step waits for what
    // the game says, not for a set time.
    await page.waitForTimeout(2000);
    // A person taps again when the first tap did nothing.
    for (let tries = 1; ; ++tries) {
      await tapColumn(page, 0.731, 0.904);  // SETTINGS
      try {
        await waitFor(page, 'the settings', (s) => s.state === 'Settings', 10);
        break;
      } catch (e) {
        if (tries === 3) throw e;
        console.log(`SETTINGS did not open at tap ${tries}; tapping again`);
      }
    }
    await tapColumn(page, 0.214, 0.9125);  // SAVE: a commit, then the browser's save
    const said = async (what) => {
      const until = Date.now() + 60000;
      while (Date.now() < until && !logs.some(what)) await page.waitForTimeout(250);
      return logs.some(what);
    };
    assert.ok(await said((l) => l.startsWith('error: tread: saving the progress in this browser failed')),
              logs.slice(-10).join('\n'));
    assert.ok(await said((l) => l.includes("Progress: saving to the browser's storage failed")),
              'the game says it too (its error line, shown over the screen)');
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(out, 'refused.png') });
  } finally {
    await context.close();
    server.close();
    await rm(profile, { recursive: true, force: true });
  }
});
