// The game's page in headless Chromium, served from 127.0.0.1: the title draws as the desktop
// build draws it, in English and in Chinese, the options page switches the language, a tap on Start reaches the game in any window size and at a phone's pixel
// density, a stage opened from the address runs, progress survives a reload and a second tab,
// leaving ends on a finished screen, the sound follows the switch and the tab, the browser keeps
// its keys, and a store that cannot be read costs a message, not the game.
// Environment: GLACIS_WEB_SITE, GLACIS_NPM (see harness.mjs), GLACIS_DESKTOP_TITLE and
// GLACIS_DESKTOP_TITLE_ZH (the desktop build's headless title picture in English and in Chinese,
// same frame).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import {
  canvasShot, differingShare, frames, kSettleFrames, loudness, newContext, openPage as open, setHidden,
  startHarness, storedSettings, waitFrames, waitMoreFrames,
} from './harness.mjs';

const kStart = { x: 690, y: 430 };  // the Start button, in page pixels of an 800 x 480 page
const kLeaveOk = { x: 310, y: 318 };  // OK on the "leave the game?" board
const kOptions = { x: 112, y: 440 };  // the title's Options button
const kLanguage = { x: 252, y: 318 };  // the language switch on the options page

let harness;
const openPage = (context, query) => open(context, harness.origin, query);

before(async () => { harness = await startHarness(); });
after(async () => { await harness?.close(); });

test('the title draws as on the desktop, and a tap on Start in a letterboxed window leads on, with sound', async () => {
  const context = await newContext(harness.browser);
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

  // The switches stay in sight with no bar to hold them.
  assert.equal(await page.locator('#sound').isVisible(), true);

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

test('?lang=zh draws the title in Chinese with the page\'s own font, as the desktop draws it', async () => {
  const context = await newContext(harness.browser);
  const page = await openPage(context, '?lang=zh&fixed=1');
  await waitFrames(page, kSettleFrames);
  const title = await canvasShot(page);
  const chinese = await differingShare(page, title, readFileSync(process.env.GLACIS_DESKTOP_TITLE_ZH));
  const english = await differingShare(page, title, readFileSync(process.env.GLACIS_DESKTOP_TITLE));
  console.log(`figure: ${(chinese * 100).toFixed(2)} % of the Chinese title's pixels differ from the desktop's`);
  assert.ok(chinese < 0.02, `${chinese} of the pixels differ from the desktop's Chinese title`);
  assert.ok(english > chinese + 0.005, `the title is no nearer the Chinese than the English one (${english})`);
  assert.equal(await page.evaluate(() => window.glacis.packages['lang-zh']), true);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the options page\'s language switch fetches the language, draws the title in it and keeps it', async () => {
  // No worker, which would fetch every package on its own.
  const context = await newContext(harness.browser, { serviceWorkers: 'block' });
  const asked = [];
  await context.route(/\/lang-zh\.[0-9a-f]+\.(js|data)$/, (route) => {
    asked.push(route.request().url());
    return route.continue();
  });
  const page = await openPage(context, '?fixed=1');
  await waitFrames(page, kSettleFrames);
  await page.waitForFunction(() => window.glacis.packages.front === true);
  const english = await canvasShot(page);
  assert.deepEqual(asked, [], 'an English visit fetched the Chinese package');
  await page.mouse.click(kOptions.x, kOptions.y);
  await waitMoreFrames(page, 60);
  await page.mouse.click(kLanguage.x, kLanguage.y);
  await page.waitForFunction(() => window.glacis.packages['lang-zh'] === true);
  assert.equal(asked.length, 2, `${asked}`);
  await waitMoreFrames(page, kSettleFrames);
  const switched = await canvasShot(page);
  const chinese = readFileSync(process.env.GLACIS_DESKTOP_TITLE_ZH);
  const towardsChinese = await differingShare(page, switched, chinese);
  const fromEnglish = await differingShare(page, switched, english);
  console.log(`figure: ${(towardsChinese * 100).toFixed(2)} % of the switched title's pixels differ from the desktop's Chinese title`);
  assert.ok(fromEnglish > towardsChinese + 0.005, `the switched title is no nearer the Chinese (${towardsChinese}) than the English (${fromEnglish})`);
  assert.deepEqual(await page.evaluate(() => window.glacis.events.filter((e) => e.event === 'language')),
                   [{ event: 'language', value: 'zh' }]);

  // The choice is kept: the next visit fetches the language before the game starts.
  await page.waitForFunction(() => Module.glacisRuntime.isSaved());
  await page.reload();
  await waitFrames(page, 1);
  assert.equal(await page.evaluate(() => window.glacis.packages['lang-zh']), true);
  const log = await page.evaluate(() => window.glacis.log);
  assert.ok(log.includes('language: zh'), `${log}`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('progress is read back after a reload', async () => {
  const context = await newContext(harness.browser);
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
  const context = await newContext(harness.browser);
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

  const forgetful = await newContext(harness.browser);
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
  const context = await newContext(harness.browser);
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

test('an address that names no stage shows the title page with a notice', async () => {
  const context = await newContext(harness.browser);
  const title = await openPage(context, '?fixed=1');
  await waitFrames(title, kSettleFrames);
  const titleShot = await canvasShot(title);
  // Numbers past the stage table, past any chapter, and past what an int holds (which once
  // wrapped round to 1-1), and a stage written otherwise.
  for (const [stage, said] of [['4_12', /no stage 4_12/], ['9_1', /no stage "9_1"/],
                               ['1_4294967297', /no stage "1_4294967297"/], ['one', /no stage "one"/]]) {
    const page = await openPage(context, `?stage=${stage}&fixed=1`);
    await waitFrames(page, kSettleFrames);
    const notices = await page.evaluate(() => window.glacis.notices);
    assert.equal(notices.length, 1, `${stage}: ${notices}`);
    assert.match(notices[0], said);
    await page.evaluate(() => { document.getElementById('notice').hidden = true; });
    assert.ok(await differingShare(page, titleShot, await canvasShot(page)) < 0.02, `${stage} does not show the title`);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
  await context.close();
});

test('leaving the game ends on a finished screen, silent, with the exit event, and starts again', async () => {
  const context = await newContext(harness.browser);
  const page = await openPage(context, '?fixed=1');
  await waitFrames(page, kSettleFrames);
  assert.ok(await loudness(page) > 0.01, 'the title plays no music');
  await page.evaluate(() => { window.speakers = Module.SDL2.audioContext; });
  await page.keyboard.press('Escape');
  await waitMoreFrames(page, 60);
  await page.mouse.click(kLeaveOk.x, kLeaveOk.y);
  await page.locator('#finished').waitFor({ state: 'visible' });
  assert.match(await page.locator('#finished').innerText(), /Thanks for playing/);
  assert.equal(await page.locator('#canvas').isVisible(), false);
  // The desktop's last event: the furthest stage open.
  assert.deepEqual((await page.evaluate(() => window.glacis.events)).at(-1), { event: 'level', value: '1_1' });
  await page.waitForFunction(() => window.speakers.state !== 'running');
  await Promise.all([page.waitForNavigation(), page.locator('#again').click()]);
  await waitFrames(page, 10);
  assert.equal(await page.locator('#finished').isVisible(), false);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a second tab opened before a win keeps the win and the higher progress when it saves', async () => {
  const context = await newContext(harness.browser);
  const first = await openPage(context);
  await waitFrames(first, 10);
  await first.waitForFunction(() => Module.glacisRuntime.isSaved());
  const second = await openPage(context);
  await waitFrames(second, 10);
  // Each tab's game writes its whole store: the first wins 1-1 with three stars, which opens 1-2,
  // and gains shovels; the second, still on what it read, wins 1-1 with one star and sets a
  // flag of its own.
  const write = (page, keys) => page.evaluate((entries) => {
    const body = Object.entries(entries).map(([key, value]) => `  <${key}>${value}</${key}>\n`).join('');
    FS.writeFile('/save/settings.xml', `<?xml version="1.0" encoding="UTF-8"?>\n<settings>\n${body}</settings>\n`);
    Module.glacisRuntime.persistSaveFolder();
  }, keys);
  const saved = (page) => page.waitForFunction(() => Module.glacisRuntime.isSaved());
  await write(first, { loadGame: 'true', '1_1': 3, '1_2': 0, tieQiaoNum: 5 });
  await saved(first);
  await write(second, { loadGame: 'true', '1_1': 1, teachingFinshed: 'true' });
  await saved(second);
  const stored = await storedSettings(second);
  for (const [key, value] of [['1_1', '3'], ['1_2', '0'], ['tieQiaoNum', '5'], ['teachingFinshed', 'true'],
                              ['loadGame', 'true']]) {
    assert.match(stored, new RegExp(`<${key}>${value}</${key}>`), `${key} in ${stored}`);
  }
  // The first tab then changes a value the second did not touch: its own change is what counts.
  await write(first, { loadGame: 'true', '1_1': 3, '1_2': 0, tieQiaoNum: 4 });
  await saved(first);
  assert.match(await storedSettings(first), /<tieQiaoNum>4<\/tieQiaoNum>/);
  assert.match(await storedSettings(first), /<teachingFinshed>true<\/teachingFinshed>/);
  assert.deepEqual([...first.errors, ...second.errors], []);
  await context.close();
});

test('the music is silent in a hidden tab that gets no frames, and plays again when it is shown', async () => {
  const context = await newContext(harness.browser);
  const page = await openPage(context, '?fixed=1');
  await waitFrames(page, kSettleFrames);
  assert.ok(await loudness(page) > 0.01, 'the title plays no music');
  await setHidden(page, true);
  assert.equal(await loudness(page), 0, 'a hidden tab plays music');
  await setHidden(page, false);
  await waitMoreFrames(page, 10);
  assert.ok(await loudness(page) > 0.01, 'the music stays off after the tab came back');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the sound switch silences the music and brings it back', async () => {
  const context = await newContext(harness.browser);
  const page = await openPage(context, '?fixed=1');
  await waitFrames(page, kSettleFrames);
  assert.ok(await loudness(page) > 0.01, 'the title plays no music');
  await page.locator('#sound').click();
  await waitMoreFrames(page, 10);
  assert.equal(await loudness(page), 0, 'the music plays with the sound off');
  await page.locator('#sound').click();
  await waitMoreFrames(page, 10);
  assert.ok(await loudness(page) > 0.01, 'the music stays off after the sound came back on');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('on a phone the canvas has the screen\'s pixels, and held upright the game waits under a hint', async () => {
  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const context = await newContext(harness.browser, phone);
  const page = await openPage(context, '?fixed=1');
  await waitFrames(page, 10);
  assert.equal(await page.locator('#turn').isVisible(), true);
  // Paused: the frames run, but the title's music does not.
  assert.equal(await loudness(page), 0);

  await page.setViewportSize({ width: 844, height: 390 });
  await page.locator('#turn').waitFor({ state: 'hidden' });
  await waitMoreFrames(page, 10);
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.width, canvas.height, canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height];
  });
  assert.deepEqual(size, [1950, 1170, 650, 390]);
  assert.ok(await loudness(page) > 0.01, 'the music stays off once the phone is turned');

  // A finger on Start, at the drawn place, leads on.
  await waitFrames(page, kSettleFrames);
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + kStart.x * box.width / 800, box.y + kStart.y * box.height / 480);
  await page.waitForFunction(() => window.glacis.events.some((e) => e.value === 'startGame'));
  // The switches stay within reach of a finger, and the page goes full screen from its button.
  for (const name of ['#sound', '#fullscreen']) {
    const button = await page.locator(name).boundingBox();
    assert.ok(button.height >= 44, `${name} is ${button.height} px high`);
  }
  await page.locator('#fullscreen').tap();
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the page takes only the game\'s keys and leaves the browser its own', async () => {
  // A screen of twice the density, where a click is in page pixels and the canvas in the screen's.
  const context = await newContext(harness.browser, { deviceScaleFactor: 2 });
  const page = await openPage(context, '?fixed=1');
  await waitFrames(page, kSettleFrames);
  await page.evaluate(() => {
    window.cancelled = {};
    window.addEventListener('keydown', (event) => {
      const name = [event.ctrlKey && 'Control', event.key].filter(Boolean).join('+');
      window.cancelled[name] = event.defaultPrevented;
    });
  });
  const browserKeys = ['F5', 'Control+r', 'Control+f', 'Control+=', 'Control+-', 'Control+0', 'Tab', 'F11', 'F12'];
  for (const key of browserKeys) await page.keyboard.press(key);
  await page.keyboard.press('m');
  await page.keyboard.press('Escape');
  const cancelled = await page.evaluate(() => window.cancelled);
  for (const key of browserKeys) {
    assert.equal(cancelled[key], false, `${key} was cancelled`);
  }
  assert.equal(cancelled.m, true);
  assert.equal(cancelled.Escape, true);
  // The back key still reaches the game, and a click lands where it is drawn: the leave board
  // opens, and its OK ends the game.
  await waitMoreFrames(page, 60);
  await page.mouse.click(kLeaveOk.x, kLeaveOk.y);
  await page.locator('#finished').waitFor({ state: 'visible' });
  await context.close();
});

test('a chapter\'s maps are fetched when it is opened, the game waiting for them under the loading bar', async () => {
  // No worker, which would fetch every package on its own; the chapter's package waits for the test.
  const context = await newContext(harness.browser, { serviceWorkers: 'block' });
  let release, asked;
  const released = new Promise((resolve) => { release = resolve; });
  const requested = new Promise((resolve) => { asked = resolve; });
  await context.route(/\/chapter-1\.[0-9a-f]+\.data$/, async (route) => {
    asked();
    await released;
    await route.continue();
  });
  const page = await openPage(context, '?fixed=1');
  await waitFrames(page, kSettleFrames);
  await page.mouse.click(kStart.x, kStart.y);
  await page.waitForFunction(() => window.glacis.events.some((e) => e.value === 'startGame'));
  await waitMoreFrames(page, 150);
  assert.notEqual(await page.evaluate(() => window.glacis.packages['chapter-1']), true, 'the maps came before the chapter');
  await page.mouse.click(400, 240);  // chapter 1, in the middle of the pager
  await requested;
  await page.locator('#loading').waitFor({ state: 'visible' });
  const held = await frames(page);
  await page.evaluate(() => new Promise((resolve) => {
    let left = 30;
    const tick = () => (--left > 0 ? requestAnimationFrame(tick) : resolve());
    requestAnimationFrame(tick);
  }));
  assert.equal(await frames(page), held, 'the game went on without its maps');
  release();
  await page.waitForFunction(() => window.glacis.packages['chapter-1'] === true);
  await waitMoreFrames(page, 120);
  assert.equal(await page.locator('#loading').isVisible(), false);
  const log = await page.evaluate(() => window.glacis.log);
  assert.deepEqual(log.filter((line) => /cannot|not found/.test(line)), []);
  assert.deepEqual(page.errors, []);
  await context.close();
});
