// Plays the browser build in Debian's headless Chromium, as a new player on a phone would:
//  1. first visit: a real tap agrees to the privacy panel;
//  2. the bot (?autoplay) plays the tutorial and level 1 and the game ends after them;
//  3. a reload, then a new browser on the same profile: the saved level is read back from IndexedDB.
// Any console error or page error fails the run.
// usage: node play.mjs URL PROFILE_DIR SCREENSHOT.png
import puppeteer from 'puppeteer-core';

const [url, profile, screenshot] = process.argv.slice(2);
if (!url || !profile || !screenshot) {
  console.error('usage: node play.mjs URL PROFILE_DIR SCREENSHOT.png');
  process.exit(2);
}
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const phone = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const seed = 7;
// Button centres as fractions of the canvas (measured on the 390x844 screenshots).
const AGREE = { x: 270 / 390, y: 555 / 844 };
const START = { x: 195 / 390, y: 487 / 844 };
const problems = [];
const gameLog = [];

const t0 = Date.now();
function step(text) {
  console.log(`[${((Date.now() - t0) / 1000).toFixed(1)} s] ${text}`);
}

function fail(message) {
  throw new Error(message);
}

async function launch(extraArgs = [], userDataDir = profile) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir,
    // SwiftShader is Chromium's CPU WebGL; other GL flags make the GPU process complain in the console.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--no-default-browser-check',
           ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []), ...extraArgs],
  });
}

async function open(browser, query, label) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  // Counts the page's animation frames, for the progress lines.
  await page.evaluateOnNewDocument(() => {
    window.__frames = 0;
    const tick = () => { window.__frames++; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error') problems.push(`${label}: console error: ${text}`);
    gameLog.push(text);
  });
  page.on('pageerror', (e) => problems.push(`${label}: page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`${label}: request failed: ${r.url()} ${r.failure()?.errorText}`));
  await page.goto(url + query, { waitUntil: 'load' });
  await page.waitForFunction(() => ['running', 'ended', 'failed', 'unsupported'].includes(document.body.dataset.state),
                             { timeout: 120000 });
  const state = await page.evaluate(() => document.body.dataset.state);
  if (state !== 'running' && state !== 'ended') {
    fail(`${label}: the page says ${state}: ${await page.evaluate(() => document.body.innerText)}`);
  }
  return page;
}

// The store's file, as the game wrote it, read from the page's file system (restored from IndexedDB).
async function prefs(page) {
  const text = await page.evaluate(() => {
    try { return Module.FS.readFile('/data/prefs.json', { encoding: 'utf8' }); } catch (e) { return null; }
  });
  return text === null ? null : JSON.parse(text);
}

function savedLevel(store) {
  // {"format":..., "int":{...}, "text":{"model":"{\"Level\":2,...}"}}
  const text = store && store.text && store.text.model;
  if (typeof text !== 'string') return null;
  const m = /^\{"Level":(\d+),/.exec(text);
  return m ? Number(m[1]) : null;
}

async function frames(page, n) {
  // The game draws once per animation frame; wait for n of them.
  await page.evaluate((n) => new Promise((done) => {
    let left = n;
    const tick = () => (--left <= 0 ? done() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }), n);
}

async function fps(page) {
  return page.evaluate(() => new Promise((done) => {
    let n = 0;
    const start = performance.now();
    const tick = () => (++n, performance.now() - start < 2000 ? requestAnimationFrame(tick)
                                                               : done((n * 1000 / (performance.now() - start)).toFixed(1)));
    requestAnimationFrame(tick);
  }));
}

async function storageSettled(page) {
  await page.waitForFunction(() => Module.storageSyncs > 0 && !Module.storageBusy(), { timeout: 30000 });
}

// Taps a point given as fractions of the canvas, the way a finger does (touch events).
async function tapCanvas(page, fx, fy) {
  const r = await page.evaluate(() => {
    const b = Module.canvas.getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  await page.touchscreen.tap(r.x + r.w * fx, r.y + r.h * fy);
}

async function waitForLog(pattern, timeout) {
  const until = Date.now() + timeout;
  while (!gameLog.some((l) => pattern.test(l))) {
    if (Date.now() > until) fail(`the game never logged ${pattern}`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

async function main() {
  let browser = await launch();
  try {
    // 1. First visit, no bot: the health notice, then the start screen under the privacy panel.
    let page = await open(browser, `?seed=${seed}`, 'first visit');
    step('first visit: the page runs');
    await waitForLog(/Scene loaded: Start/, 60000);
    await frames(page, 60);
    await page.screenshot({ path: screenshot.replace(/\.png$/, '-privacy.png') });
    // The panel's agree button, then the start button (places scale with the screen).
    await tapCanvas(page, AGREE.x, AGREE.y);
    await frames(page, 30);
    await tapCanvas(page, START.x, START.y);
    await waitForLog(/Scene loaded: Gameplay/, 30000);
    // Leaving the page flushes the store and copies it to IndexedDB.
    await page.evaluate(() => dispatchEvent(new Event('pagehide')));
    await storageSettled(page);
    let store = await prefs(page);
    if (!store) fail('nothing was saved after agreeing to the privacy panel and starting');
    console.log(`agreed and started with real taps; saved keys: ${Object.keys(store).join(' ')}`);

    // 2. The bot plays the tutorial and level 1; the game ends after two levels.
    gameLog.length = 0;
    // Fixed 1/60 s frames: the game's clocks follow the frames, so however slowly SwiftShader draws, the
    // bot plays the same game it plays natively (and a brisk bot keeps the run short).
    await page.goto(url + `?autoplay&autoplay-move-time=0.3&levels=2&seed=${seed}&frame-time=0.0166667`,
                    { waitUntil: 'load' });
    step('the bot plays the tutorial and level 1');
    await page.waitForFunction(() => document.body.dataset.state === 'running', { timeout: 120000 });
    const started = Date.now();
    let shot = false;
    let lastReport = Date.now(), lastFrames = 0;
    for (;;) {
      const state = await page.evaluate(() => document.body.dataset.state);
      if (state === 'ended') break;
      if (state !== 'running') fail(`the game stopped while playing: ${state}`);
      if (Date.now() - started > 1500000) fail('the bot did not finish two levels in 25 minutes');
      if (!shot && gameLog.some((l) => /Level: 1 Nominal:/.test(l))) {
        step(`level 1 started; ${await fps(page)} frames per second`);
        await new Promise((r) => setTimeout(r, 3000));
        await page.screenshot({ path: screenshot });
        shot = true;
      }
      if (Date.now() - lastReport > 30000) {
        const f = await page.evaluate(() => window.__frames);
        step(`playing: ${gameLog.filter((l) => l.includes('goods merged')).length} merges, ` +
             `${((f - lastFrames) * 1000 / (Date.now() - lastReport)).toFixed(1)} fps`);
        lastReport = Date.now();
        lastFrames = f;
      }
      await new Promise((r) => setTimeout(r, 500));
    }
    await storageSettled(page);
    store = await prefs(page);
    const level = savedLevel(store);
    console.log(`bot finished in ${Math.round((Date.now() - started) / 1000)} s; saved level ${level}`);
    if (level !== 2) fail(`expected the saved level to be 2 after the tutorial and level 1, got ${level}`);
    for (const line of ['TutorialManager. Complete: step_2', 'AutoPlayer: ended 2 levels, quitting']) {
      if (!gameLog.some((l) => l.includes(line))) fail(`the game never logged "${line}"`);
    }
    if (!shot) fail('no gameplay screenshot was taken');

    // 3a. A reload reads the store back from IndexedDB.
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => document.body.dataset.state === 'running', { timeout: 120000 });
    if (savedLevel(await prefs(page)) !== 2) fail('the saved level did not survive a reload');
    console.log('saved level 2 came back after a reload');
  } finally {
    await browser.close();
  }

  // 3b. A new browser on the same profile.
  browser = await launch();
  try {
    const page = await open(browser, `?seed=${seed}`, 'new browser');
    const level = savedLevel(await prefs(page));
    if (level !== 2) fail(`the saved level did not survive a browser restart (got ${level})`);
    console.log('saved level 2 came back in a new browser');
  } finally {
    await browser.close();
  }

  // 4. A browser without WebGL gets the page's message, not a broken game.
  browser = await launch(['--disable-webgl'], `${profile}-no-webgl`);
  try {
    const page = await browser.newPage();
    await page.goto(url, { waitUntil: 'load' });
    const state = await page.evaluate(() => document.body.dataset.state);
    const text = await page.evaluate(() => document.body.innerText);
    if (state !== 'unsupported' || !/WebGL 2/.test(text)) fail(`without WebGL the page says ${state}: ${text}`);
    console.log('without WebGL the page explains what is missing');
  } finally {
    await browser.close();
  }
}

main().then(() => {
  if (problems.length) {
    console.error(problems.join('\n'));
    process.exit(1);
  }
  console.log('web test passed, 0 console errors');
}, (e) => {
  console.error(`web test FAILED: ${e.message}`);
  if (problems.length) console.error(problems.join('\n'));
  console.error('last game log lines:\n' + gameLog.slice(-25).join('\n'));
  process.exit(1);
});
