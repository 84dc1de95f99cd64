// Opens the page in Debian's Chromium, headless, with nothing downloaded and a fresh profile;
// records console errors and every request that is not file:, data: or blob:.
import {chromium} from 'playwright-core';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

const root = resolve(new URL('../..', import.meta.url).pathname);
export const pagePath = process.env.VORTHMERE_PAGE || join(root, 'build/web/vorthmere.html');
export const pageUrl = pathToFileURL(pagePath).href;
// The page with a plug-in that breaks the simulator's rules on cue (tests/web/faulty_plugin.cpp).
export const faultyPageUrl = pathToFileURL(
    process.env.VORTHMERE_FAULTY_PAGE || join(root, 'build/web/faulty-plugin.html'),
).href;
export const screenshotDir = process.env.VORTHMERE_SCREENSHOTS || join(root, 'build/web/screenshots');

const chromiumFlags = [
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
];

// A browser of its own for one test file, with Chromium's flags and the viewport given;
// close() also removes its profile.
export async function launchBrowser({flags = [], viewport = {width: 1400, height: 1000}} = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'vorthmere-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: [...chromiumFlags, ...flags],
        viewport,
    });
    const close = async () => {
        await context.close();
        rmSync(profile, {recursive: true, force: true});
    };
    return {context, close};
}

// A new tab on the page (at `hash`, e.g. '#frame=40'), its first play drawn. `problems` collects
// console errors, page errors and foreign requests.
export async function openPage(context, {hash = '', beforeLoad, url = pageUrl} = {}) {
    const page = await context.newPage();
    const problems = [];
    page.on('console', (m) => {
        if (m.type() === 'error' || m.type() === 'warning') problems.push(`console ${m.type()}: ${m.text()}`);
    });
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('request', (r) => {
        if (!/^(file|data|blob):/.test(r.url())) problems.push(`request: ${r.url()}`);
    });
    if (beforeLoad) await beforeLoad(page);
    await page.goto(url + hash);
    await page.evaluate(() => window.vorthmere.ready);
    return {page, problems};
}

// A page whose navigator.getGamepads gives one controller of the standard layout, none of its
// buttons down: window.testPad, whose buttons a test presses. Give it as openPage's beforeLoad.
export const withTestPad = (page) =>
    page.addInitScript(() => {
        const pad = {connected: true, index: 0, id: 'synthetic', mapping: 'standard', axes: [0, 0, 0, 0]};
        pad.buttons = Array.from({length: 17}, () => ({pressed: false, value: 0}));
        window.testPad = pad;
        navigator.getGamepads = () => [pad];
    });

export const readText = (page, id) => page.evaluate((i) => document.getElementById(i).textContent, id);

// Waits until fn(arg) is true in the page. Playwright's waitForFunction evaluates a string, which
// the page's Content-Security-Policy forbids; evaluate does not.
export async function waitUntil(page, fn, arg, timeout = 10000) {
    const end = Date.now() + timeout;
    while (!(await page.evaluate(fn, arg))) {
        if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
}

// The number of frames a live drive has played so far.
export const driveLength = (page) => page.evaluate(() => window.vorthmere.frames().length);

// Waits until the drive has played `count` more frames.
export async function waitFrames(page, count) {
    const target = (await driveLength(page)) + count;
    await waitUntil(page, (n) => window.vorthmere.frames().length >= n, target);
}

// Keys held down together for some frames, then released in the reverse order, as a person
// presses a combination.
export async function holdKeys(page, keys, frames = 6) {
    for (const key of keys) await page.keyboard.down(key);
    await waitFrames(page, frames);
    for (const key of [...keys].reverse()) await page.keyboard.up(key);
    await waitFrames(page, 2);
}

// The drive's rows, frame by frame, as row(n) gives them.
export const driveRows = (page) =>
    page.evaluate(() => window.vorthmere.frames().map((f) => window.vorthmere.row(f.frame)));

// Each view's picture as the page shows it: every canvas's pixels (as a PNG data URL), and where
// the timeline's cursor and pointer stand over it.
export const viewIds = ['map-view', 'eye-view', 'side-view', 'timeline-view'];
export const viewPictures = (page) =>
    page.evaluate((ids) => {
        const pictures = Object.fromEntries(
            ids.map((id) => [id, document.getElementById(id).toDataURL('image/png')]),
        );
        for (const id of ['timeline-cursor', 'timeline-pointer']) {
            const line = document.getElementById(id);
            pictures[id] = !line ? 'absent' : line.hidden ? 'hidden' : line.style.transform;
        }
        return pictures;
    }, viewIds);
