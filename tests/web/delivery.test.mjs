// How the page reaches a browser, in headless Chromium: what the first visit downloads before the
// title's first frame (in English, which fetches nothing of another language, and in Chinese) and
// how long that takes on a modest line, what a reload downloads, and the
// game kept by its service worker playing a stage with the network gone.
// The figures are printed as "figure: ..." lines (bench/RESULTS.md keeps them).
import assert from 'node:assert/strict';
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { newContext, openPage as open, startHarness, storedSettings, waitFrames } from './harness.mjs';

const kFirstVisitLimit = 2.5 * 1024 * 1024;
const kReloadLimit = 50 * 1024;

let harness;
const openPage = (context, query) => open(context, harness.origin, query);

before(async () => { harness = await startHarness(); });
after(async () => { await harness?.close(); });

// What the page fetched before its first title frame, by the browser's own account of each
// response (compressed body and headers).
function transferBeforeFirstFrame(page) {
  return page.evaluate(() => {
    const until = window.glacis.firstFrameAt;
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    const before = entries.filter((entry) => entry.responseEnd <= until);
    return { bytes: before.reduce((sum, entry) => sum + entry.transferSize, 0),
             files: before.map((entry) => entry.name.replace(/^.*\//, '')) };
  });
}

test('the first visit downloads the title alone, compressed, and a reload almost nothing', async () => {
  const context = await newContext(harness.browser);
  const page = await openPage(context);
  await page.waitForFunction(() => window.glacis.firstFrameAt !== null, null, { timeout: 60000 });
  const first = await transferBeforeFirstFrame(page);
  console.log(`figure: first visit transfers ${(first.bytes / 1048576).toFixed(2)} MB before the first title frame`);
  assert.ok(first.bytes <= kFirstVisitLimit, `${first.bytes} bytes before the title: ${first.files}`);
  assert.ok(!first.files.some((name) => /^chapter-/.test(name)), `maps before the title: ${first.files}`);
  // Nor, once the rest of the interface is in, anything of another language.
  await page.waitForFunction(() => window.glacis.packages.front === true, null, { timeout: 60000 });
  const fetched = await page.evaluate(() => performance.getEntriesByType('resource').map((entry) => entry.name));
  assert.deepEqual(fetched.filter((name) => /\/lang-/.test(name)), []);
  // Nothing the page asks for is missing (its icon included).
  assert.deepEqual(harness.sent.filter((each) => each.status === 404).map((each) => each.url), []);
  assert.ok(first.files.some((name) => /^icon-128\.[0-9a-f]+\.png$/.test(name)), `no icon: ${first.files}`);
  // Everything the page needs came compressed.
  const served = harness.sent.filter((each) => /\.(wasm|js|data)$/.test(each.url) && each.status === 200);
  assert.ok(served.length > 0);
  for (const each of served) assert.ok(['br', 'gzip'].includes(each.encoding), `${each.url} came as it is`);
  const response = await page.request.get(`${harness.origin}/${await page.evaluate(() => window.glacisLayout.assets['glacis.wasm'])}`,
                                          { headers: { 'Accept-Encoding': 'br, gzip' } });
  assert.equal(response.headers()['content-encoding'], 'br');
  assert.match(response.headers()['cache-control'], /max-age=31536000/);
  assert.match(response.headers().etag, /^"/);

  // The worker has kept the game: a reload asks only whether the page changed.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const sentBefore = harness.sent.length;
  await page.reload();
  await waitFrames(page, 10);
  const reload = harness.sent.slice(sentBefore).reduce((sum, each) => sum + each.bytes, 0);
  console.log(`figure: a reload transfers ${(reload / 1024).toFixed(1)} KB`);
  assert.ok(reload <= kReloadLimit, `a reload sent ${reload} bytes: ${harness.sent.slice(sentBefore).map((e) => e.url)}`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a first visit in Chinese fetches the Chinese package before the title, and no other', async () => {
  const context = await newContext(harness.browser, { locale: 'zh-CN' });
  const page = await openPage(context);
  await page.waitForFunction(() => window.glacis.firstFrameAt !== null, null, { timeout: 60000 });
  const first = await transferBeforeFirstFrame(page);
  const languages = first.files.filter((name) => /^lang-/.test(name));
  assert.deepEqual(languages.map((name) => name.replace(/\..*$/, '')).sort(), ['lang-zh', 'lang-zh']);
  const site = process.env.GLACIS_WEB_SITE;
  const packed = readdirSync(site).filter((name) => /^lang-zh\.[0-9a-f]+\.(js|data)\.br$/.test(name))
    .reduce((sum, name) => sum + statSync(join(site, name)).size, 0);
  console.log(`figure: the Chinese package is ${(packed / 1048576).toFixed(2)} MB compressed; a first visit in Chinese transfers ${(first.bytes / 1048576).toFixed(2)} MB before the first title frame`);
  assert.ok((await page.evaluate(() => window.glacis.log)).includes('language: zh'));
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the first title frame on a 10 Mbit/s line with 40 ms of latency', async () => {
  const context = await newContext(harness.browser);
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', {
    offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8,
  });
  await page.goto(harness.origin + '/');
  await page.waitForFunction(() => window.glacis.firstFrameAt !== null, null, { timeout: 120000 });
  const at = await page.evaluate(() => window.glacis.firstFrameAt);
  console.log(`figure: first title frame at 10 Mbit/s, 40 ms: ${(at / 1000).toFixed(2)} s after the page was asked for`);
  // The title did not wait for the rest of the interface, which comes after it.
  await page.waitForFunction(() => window.glacis.packages.front === true, null, { timeout: 120000 });
  const front = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter((entry) => /\/front\.[0-9a-f]+\.data$/.test(entry.name)).map((entry) => entry.startTime));
  assert.equal(front.length, 1);
  assert.ok(front[0] >= at, `the rest of the interface was asked for at ${front[0]} ms, before the title's ${at} ms`);
  await context.close();
});

test('once visited, the game installs, and plays a stage with the network gone, keeping the progress', async () => {
  const context = await newContext(harness.browser);
  const page = await openPage(context);
  await waitFrames(page, 10);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512'));
  // Active means every file of the build is in the worker's cache.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const session = await context.newCDPSession(page);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  // (A test's browser context is a private one, which installs nothing whatever the page.)
  assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== 'in-incognito'), []);
  await page.waitForFunction(() => Module.glacisRuntime.isSaved());

  await context.setOffline(true);
  await page.goto(`${harness.origin}/?stage=1_2&fixed=1`);
  await waitFrames(page, 600);
  assert.deepEqual(await page.evaluate(() => window.glacis.notices), []);
  assert.equal(await page.evaluate(() => window.glacis.packages['chapter-1']), true);
  // The stage runs: its map is drawn and the game has reached it.
  assert.ok(await page.evaluate(() => FS.analyzePath('/res/iphonehd/map/map_1_2.tmx').exists));
  await page.evaluate(() => {
    const path = '/save/settings.xml';
    FS.writeFile(path, FS.readFile(path, { encoding: 'utf8' }).replace('</settings>', '  <1_2>2</1_2>\n</settings>'));
    Module.glacisRuntime.persistSaveFolder();
  });
  await page.waitForFunction(() => Module.glacisRuntime.isSaved());
  await page.reload();
  await waitFrames(page, 10);
  assert.match(await storedSettings(page), /<1_2>2<\/1_2>/);
  assert.deepEqual(page.errors, []);
  await context.close();
});
