// Lays out the page's folder from the build: the resources split into packages, every file but the
// page itself and its service worker under a content-hashed name (so it can be cached for a
// year), and a gzip and a Brotli copy beside each file that compresses, for any static host.
//   node publish.mjs <options as --name value>: --content DIR --fonts DIR --module DIR --page DIR
//     --title-files FILE --packager FILE --python FILE --work DIR --out DIR
// Packages: "title" holds what the game reads until its title page stands, "front" the rest of
// the interface (fetched as soon as the title shows), "chapter-N" the maps of chapter N (fetched
// when the chapter is opened), "lang-CODE" every file of a language beyond English (fetched only
// when that language is chosen, so an English visit never downloads it).
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { basename, extname, join, relative } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const name of ['content', 'fonts', 'module', 'page', 'title-files', 'packager', 'python', 'work', 'out']) {
  if (!args[name]) throw new Error(`publish: --${name} is missing`);
}

function filesUnder(folder) {
  return readdirSync(folder, { recursive: false, withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    return entry.isDirectory() ? filesUnder(path) : [path];
  });
}

// Patterns of the title package, one a line ('*' within a name, '**' across folders).
function titleMatcher(listFile) {
  const patterns = readFileSync(listFile, 'utf8').split('\n').map((line) => line.replace(/#.*/, '').trim())
    .filter(Boolean).map((pattern) => new RegExp('^' + pattern.replace(/[.+^${}()|[\]\\]/g, '\\$&')
      .replace(/\*\*/g, '\u0000').replace(/\*/g, '[^/]*').replace(/\u0000/g, '.*') + '$'));
  return (path) => patterns.some((pattern) => pattern.test(path));
}

// The web's own copies of the icon are the site's, not the game's.
const kSiteIcons = /^iphonehd\/icon\/glacis-\d+\.png$/;
const kChapterMap = /^iphonehd\/map\/map_(\d+)_\d+\.[a-z]+$/;

// A language's files ("lang/zh/iphonehd/ui/ok.png", its font too) are its package.
const kLanguageFile = /^lang\/([a-z]{2,3})\//;

function packageOf(path, inTitle) {
  const language = kLanguageFile.exec(path);
  if (language) return `lang-${language[1]}`;
  const chapter = kChapterMap.exec(path);
  if (chapter) return `chapter-${chapter[1]}`;
  return inTitle(path) ? 'title' : 'front';
}

const work = args.work, out = args.out;
rmSync(work, { recursive: true, force: true });
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
const stage = join(work, 'stage'), raw = join(work, 'raw');
mkdirSync(raw, { recursive: true });

const inTitle = titleMatcher(args['title-files']);
const packages = new Map();
for (const file of filesUnder(args.content)) {
  const path = relative(args.content, file);
  if (kSiteIcons.test(path)) continue;
  const name = packageOf(path, inTitle);
  cpSync(file, join(stage, name, path));
  packages.set(name, (packages.get(name) || 0) + 1);
}
// The shipped font is drawn on the title.
cpSync(args.fonts, join(stage, 'title', 'fonts'), { recursive: true });

for (const name of packages.keys()) {
  execFileSync(args.python, [args.packager, join(raw, `${name}.data`), '--preload', `${join(stage, name)}@/res`,
                             `--js-output=${join(raw, `${name}.js`)}`], { stdio: ['ignore', 'ignore', 'inherit'] });
}

// Every published file by its plain name, and the hashed name it is served under.
const assets = {};
function publish(source, name = basename(source), hashed = true) {
  const body = readFileSync(source);
  let served = name;
  if (hashed) {
    const hash = createHash('sha256').update(body).digest('hex').slice(0, 12);
    served = name.replace(/(\.[a-z0-9]+)$/i, `.${hash}$1`);
  }
  writeFileSync(join(out, served), body);
  assets[name] = served;
  return served;
}

for (const name of ['glacis.js', 'glacis.wasm']) publish(join(args.module, name));
for (const name of packages.keys()) {
  publish(join(raw, `${name}.data`));
  publish(join(raw, `${name}.js`));
}
for (const name of ['page.js', 'page.css']) publish(join(args.page, name));
const iconFolder = join(args.content, 'iphonehd', 'icon');
publish(join(iconFolder, 'glacis.png'), 'icon-128.png');
publish(join(iconFolder, 'glacis-192.png'), 'icon-192.png');
publish(join(iconFolder, 'glacis-512.png'), 'icon-512.png');

const manifest = {
  name: 'Glacis', short_name: 'Glacis', description: 'A tower-defence game: keep your four carrots.',
  start_url: './', scope: './', display: 'fullscreen', orientation: 'landscape',
  background_color: '#000000', theme_color: '#000000',
  icons: [128, 192, 512].map((size) => ({ src: assets[`icon-${size}.png`], sizes: `${size}x${size}`,
                                         type: 'image/png', purpose: 'any' })),
};
writeFileSync(join(work, 'glacis.webmanifest'), JSON.stringify(manifest, null, 1));
publish(join(work, 'glacis.webmanifest'));

const chapters = [...packages.keys()].filter((name) => name.startsWith('chapter-')).sort();
const languages = [...packages.keys()].filter((name) => name.startsWith('lang-')).map((name) => name.slice(5)).sort();
const layout = { assets, title: 'title', front: 'front', chapters, languages };
const page = readFileSync(join(args.page, 'index.html'), 'utf8')
  .replace(/"(page\.css|page\.js|title\.js|glacis\.js|glacis\.webmanifest|icon-\d+\.png)"/g, (all, name) => `"${assets[name]}"`)
  .replace('<script id="layout"></script>', `<script>window.glacisLayout = ${JSON.stringify(layout)};</script>`);
writeFileSync(join(out, 'index.html'), page);

// The service worker keeps its plain name (its address is what the browser registers); its
// version is the whole site's, so a new build replaces the cache it filled.
const everything = Object.values(assets).sort();
const version = createHash('sha256').update(page).update(everything.join('\n')).digest('hex').slice(0, 12);
const worker = readFileSync(join(args.page, 'service-worker.js'), 'utf8')
  .replace("'%VERSION%'", JSON.stringify(version)).replace("['%FILES%']", JSON.stringify(everything));
writeFileSync(join(out, 'service-worker.js'), worker);

// Pictures and sounds inside the packages are compressed already; the copies are kept only where
// they save something worth a second file.
for (const file of readdirSync(out)) {
  if (['.png', '.ico'].includes(extname(file))) continue;
  const body = readFileSync(join(out, file));
  const gzip = gzipSync(body, { level: 9 });
  const brotli = brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
                                                      [constants.BROTLI_PARAM_SIZE_HINT]: body.length } });
  if (gzip.length < body.length * 0.95) writeFileSync(join(out, `${file}.gz`), gzip);
  if (brotli.length < body.length * 0.95) writeFileSync(join(out, `${file}.br`), brotli);
}
console.log(`publish: ${Object.keys(assets).length} files in ${out} (${[...packages.keys()].join(', ')})`);
