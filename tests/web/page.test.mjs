// The game's page in headless Chromium, served from 127.0.0.1: the title draws as the desktop
// build draws it, a tap on Start reaches the game in any window size, a stage opened from the address
// runs, progress survives a reload, and a store that cannot be read costs a message, not the game.
// Environment: GLACIS_WEB_SITE (the page's folder), GLACIS_DESKTOP_TITLE (the desktop build's
// headless title picture, same frame), GLACIS_NPM (where playwright-core is installed).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { serve } from '../../host/web/serve.mjs';

const { chromium } = createRequire(join(process.env.GLACIS_NPM, 'package.json'))('playwright-core');
const kSettleFrames = 240;  // the title's entrance is over by then
const kStart = { x: 690, y: 430 };  // the Start button, in page pixels of an 800 x 480 page

let server, browser, origin;

before(async () => {
  server = await serve(process.env.GLACIS_WEB_SITE, 0);
  origin = `http://127.0.0.1:${server.address().port}`;
  const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  // Each launch runs on a new, empty profile of its own.
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  browser = await chromium.launch({ executablePath, headless: true, args });
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function openPage(context, query = '') {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.goto(`${origin}/${query}`);
  return page;
}

function frames(page) {
  return page.evaluate(() => (window.glacis.started ? Module._glacis_web_frame_stat(0) : 0));
}

async function waitFrames(page, count) {
  await page.waitForFunction((n) => window.glacis.started && Module._glacis_web_frame_stat(0) >= n, count,
                             { timeout: 60000 });
}

// Share of pixels whose colour differs by more than `tolerance` in a channel, decoded by the browser.
async function differingShare(page, pngA, pngB, tolerance = 40) {
  return page.evaluate(async ({ a, b, tolerance }) => {
    const pixels = async (base64) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const [first, second] = [await pixels(a), await pixels(b)];
    if (first.width !== second.width || first.height !== second.height) return 1;
    let differing = 0;
    for (let i = 0; i < first.data.length; i += 4) {
      for (let c = 0; c < 3; ++c) {
        if (Math.abs(first.data[i + c] - second.data[i + c]) > tolerance) { ++differing; break; }
      }
    }
    return differing / (first.width * first.height);
  }, { a: pngA.toString('base64'), b: pngB.toString('base64'), tolerance });
}

async function canvasShot(page) {
  return page.locator('#canvas').screenshot();
}

test('the title draws as on the desktop, and a tap on Start in a letterboxed window leads on, with sound', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
  const started = Date.now();
  const page = await openPage(context, '?fixed=1');
  await waitFrames(page, 1);
  console.log(`figure: first title frame ${Date.now() - started} ms after the page was asked for`);
  await waitFrames(page, kSettleFrames);
  const title = await canvasShot(page);
  const desktop = readFileSync(process.env.GLACIS_DESKTOP_TITLE);
  const share = await differingShare(page, title, desktop);
  console.log(`figure: ${(share * 100).toFixed(2)} % of the title's pixels differ from the desktop's`);
  assert.ok(share < 0.02, `${share} of the pixels differ from the desktop title`);

  // A wider window: bars left and right, the game scaled by 1.25 and drawn at that size.
  await page.setViewportSize({ width: 1200, height: 600 });
  await page.waitForFunction(() => document.getElementById('canvas').width === 1000);
  const box = await page.locator('#canvas').boundingBox();
  assert.deepEqual([box.x, box.y, box.width, box.height], [100, 0, 1000, 600]);
  await waitFrames(page, (await frames(page)) + 30);
  const wideTitle = await canvasShot(page);

  // A tap on a bar is no tap on the game; the tap on Start, scaled, leads on.
  const startEvents = () => page.evaluate(() => window.glacis.events.filter((e) => e.value === 'startGame').length);
  await page.mouse.click(50, 300);
  await waitFrames(page, (await frames(page)) + 30);
  assert.equal(await startEvents(), 0);
  await page.mouse.click(box.x + kStart.x * 1.25, box.y + kStart.y * 1.25);
  await page.waitForFunction(() => window.glacis.events.some((e) => e.value === 'startGame'));
  await waitFrames(page, (await frames(page)) + 90);
  assert.ok(await differingShare(page, wideTitle, await canvasShot(page)) > 0.2, 'the screen after Start is still the title');
  // (Headless Chromium lets sound play before any tap, so only the state after it is checked.)
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('progress is read back after a reload', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
  const page = await openPage(context);
  await waitFrames(page, 10);
  // The first visit of a player is told to the analytics once, and the store remembers it.
  assert.deepEqual(await page.evaluate(() => window.glacis.events.map((e) => e.event)), ['loadGame']);
  await page.waitForFunction(() => Module.glacisRuntime.isSaved());
  await page.reload();
  await waitFrames(page, 10);
  assert.deepEqual(await page.evaluate(() => window.glacis.events), []);
  const saved = await page.evaluate(() => FS.readFile('/save/settings.xml', { encoding: 'utf8' }));
  assert.match(saved, /<loadGame>true<\/loadGame>/);
  assert.deepEqual(await page.evaluate(() => window.glacis.notices), []);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a broken store or a browser that keeps nothing costs a message, not the game', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
  const page = await openPage(context);
  await waitFrames(page, 10);
  await page.waitForFunction(() => Module.glacisRuntime.isSaved());
  await page.evaluate(() => {
    FS.writeFile('/save/settings.xml', '<settings><loadGame>tr');
    Module.glacisRuntime.persistSaveFolder();
  });
  await page.waitForFunction(() => Module.glacisRuntime.isSaved());
  await page.reload();
  await waitFrames(page, 30);
  assert.ok((await page.evaluate(() => window.glacis.log)).some((line) => /settings:.*cannot be parsed/.test(line)));
  assert.deepEqual(page.errors, []);
  await context.close();

  const forgetful = await browser.newContext({ viewport: { width: 800, height: 480 } });
  await forgetful.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
  const plain = await openPage(forgetful);
  await waitFrames(plain, 30);
  const notices = await plain.evaluate(() => window.glacis.notices);
  assert.equal(notices.length, 1);
  assert.match(notices[0], /cannot be read in this browser/);
  assert.equal(await plain.locator('#notice').isVisible(), true);
  assert.deepEqual(plain.errors, []);
  await forgetful.close();
});

test('a stage opened from the address runs', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
  const title = await openPage(context, '?fixed=1');
  await waitFrames(title, kSettleFrames);
  const titleShot = await canvasShot(title);
  const page = await openPage(context, '?stage=1_1&fixed=1');
  await waitFrames(page, 60);
  await page.evaluate(() => Module._glacis_web_frame_stat(3));
  await waitFrames(page, 600);
  const [count, total, worst] = await page.evaluate(() => [0, 1, 2].map((i) => Module._glacis_web_frame_stat(i)));
  console.log(`figure: stage 1_1 costs ${(total / count).toFixed(2)} ms a frame on average, ${worst.toFixed(2)} ms at worst`);
  assert.ok(await differingShare(page, titleShot, await canvasShot(page)) > 0.2, 'the stage looks like the title');
  assert.deepEqual(await page.evaluate(() => window.glacis.notices), []);
  assert.deepEqual(page.errors, []);
  await context.close();
});
