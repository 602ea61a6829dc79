// What the page tests share: the page's folder served on a free port of 127.0.0.1, headless
// Chromium, and ways to look into a page: its frames, its canvas, its sound, its served bytes.
// Environment: GLACIS_WEB_SITE (the page's folder), GLACIS_NPM (where playwright-core is installed).
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { serve } from '../../host/web/serve.mjs';

const { chromium } = createRequire(join(process.env.GLACIS_NPM, 'package.json'))('playwright-core');

export const kSettleFrames = 240;  // the title's entrance is over by then

export async function startHarness() {
  const server = await serve(process.env.GLACIS_WEB_SITE, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
  // Every byte the server writes, request by request (a socket serves its requests one by one).
  const sent = [];
  const written = new WeakMap();
  server.on('request', (request, response) => {
    response.on('finish', () => {
      const socket = request.socket;
      const before = written.get(socket) || 0;
      written.set(socket, socket.bytesWritten);
      sent.push({ url: request.url, status: response.statusCode, bytes: socket.bytesWritten - before,
                  encoding: response.getHeader('content-encoding') || null });
    });
  });
  const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  // Each launch runs on a new, empty profile of its own.
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const browser = await chromium.launch({ executablePath, headless: true, args });
  return {
    server, browser, origin, sent,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// The peak level of what the page's sound output played, measured on every buffer it hands to
// the speakers; installed before the page's own scripts.
function listenToSound() {
  window.glacisSound = { peak: 0, buffers: 0 };
  const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  Object.defineProperty(ScriptProcessorNode.prototype, 'onaudioprocess', {
    configurable: true,
    get() { return handler.get.call(this); },
    set(play) {
      handler.set.call(this, play && function (event) {
        play.call(this, event);
        let peak = 0;
        for (let c = 0; c < event.outputBuffer.numberOfChannels; ++c) {
          for (const sample of event.outputBuffer.getChannelData(c)) peak = Math.max(peak, Math.abs(sample));
        }
        window.glacisSound.peak = Math.max(window.glacisSound.peak, peak);
        window.glacisSound.buffers += 1;
      });
    },
  });
  // A page that gets no animation frames, as a hidden tab: the frames asked for wait.
  const ask = window.requestAnimationFrame.bind(window);
  window.glacisFrames = { stopped: false, waiting: [] };
  window.requestAnimationFrame = (callback) => {
    if (!window.glacisFrames.stopped) return ask(callback);
    window.glacisFrames.waiting.push(callback);
    return 0;
  };
}

export async function newContext(browser, options = {}) {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 }, ...options });
  await context.addInitScript(listenToSound);
  return context;
}

export async function openPage(context, origin, query = '') {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.goto(`${origin}/${query}`);
  return page;
}

export function frames(page) {
  return page.evaluate(() => (window.glacis.started ? Module._glacis_web_frame_stat(0) : 0));
}

export async function waitFrames(page, count) {
  await page.waitForFunction((n) => window.glacis.started && Module._glacis_web_frame_stat(0) >= n, count,
                             { timeout: 60000 });
}

export async function waitMoreFrames(page, count) {
  await waitFrames(page, (await frames(page)) + count);
}

// The loudest sample of the next `buffers` buffers of sound the page plays.
export async function loudness(page, buffers = 8) {
  await page.evaluate(() => { window.glacisSound.peak = 0; window.glacisSound.buffers = 0; });
  // Polled on a timer: the page may be getting no animation frames.
  await page.waitForFunction((n) => window.glacisSound.buffers >= n, buffers, { timeout: 30000, polling: 50 });
  return page.evaluate(() => window.glacisSound.peak);
}

// The page as the browser shows it when its tab is in the background (or in front again).
export async function setHidden(page, hidden) {
  await page.evaluate((hide) => {
    if (hide) {
      window.glacisFrames.stopped = true;
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
    if (!hide) {
      window.glacisFrames.stopped = false;
      window.glacisFrames.waiting.splice(0).forEach((callback) => requestAnimationFrame(callback));
    }
  }, hidden);
}

// Share of pixels whose colour differs by more than `tolerance` in a channel, decoded by the browser.
export async function differingShare(page, pngA, pngB, tolerance = 40) {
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

export async function canvasShot(page) {
  return page.locator('#canvas').screenshot({ scale: 'css' });
}

// The settings file as the browser's storage holds it, read by a page of the same origin.
export async function storedSettings(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/save');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const request = open.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA')
        .get('/save/settings.xml');
      request.onsuccess = () => {
        open.result.close();
        resolve(request.result ? new TextDecoder().decode(request.result.contents) : null);
      };
      request.onerror = () => reject(request.error);
    };
  }));
}
