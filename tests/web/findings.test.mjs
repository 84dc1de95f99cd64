// The simulator's findings on the page, in Chromium: rule breaches listed, marked on the timeline
// and visited by the keys; a drive that breaks a rule says so at once, and one whose module
// traps, or that cannot start, says why and keeps what was played. The breaches and the trap come
// from a plug-in that causes them on cue (faulty_plugin.cpp: B breaks a rule, T traps).
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {join, resolve} from 'node:path';
import {
    launchBrowser,
    openPage,
    faultyPageUrl,
    readText,
    waitUntil,
    waitFrames,
    driveRows,
} from './browser.mjs';
import {loadModule, playSession} from '../../tools/web/player.mjs';

const root = resolve(new URL('../..', import.meta.url).pathname);
const breach = 'the script asked for a wait of 7 ms';
// B held from frame 30: its key-down message repeats every 500 ms, each a breach, until frame 100.
const breachingSession = `name = "breaches"
duration = 3.0
events = [
  { frame = 30, keys_down = ["B"], note = "B held" },
  { frame = 100, keys_up = ["B"] },
]
`;

let browser;
before(async () => {
    browser = await launchBrowser();
});
after(() => browser.close());

const cursor = (page) => page.evaluate(() => window.vorthmere.cursor());

// The x of each run of breach-red columns on the timeline's canvas.
const redColumns = (page) =>
    page.evaluate(() => {
        const canvas = document.getElementById('timeline-view');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        // The breach red (#ff6b6b) over the dark background, blended where a line falls between pixels.
        const isRed = (k) => data[k] > 120 && data[k] - data[k + 1] > 60 && data[k] - data[k + 2] > 60;
        const runs = [];
        for (let x = 0; x < canvas.width; x++) {
            let red = 0;
            for (let y = 0; y < canvas.height; y++) if (isRed(4 * (y * canvas.width + x))) red++;
            if (red < canvas.height / 3) continue;
            if (runs.length && runs.at(-1).last === x - 1) runs.at(-1).last = x;
            else runs.push({first: x, last: x});
        }
        return runs.map((r) => (r.first + r.last) / 2 / (window.devicePixelRatio || 1));
    });

test('each rule breach is listed with its frame and rule, marked on the timeline and visited by [ and ]', async () => {
    const {page, problems} = await openPage(browser.context, {url: faultyPageUrl});
    assert.deepEqual(
        await page.evaluate(() => window.vorthmere.violations()),
        [],
        'none in the built-in session',
    );
    assert.equal(await readText(page, 'breaches-heading'), 'Rule breaches (0)');
    await page.evaluate((s) => window.vorthmere.play({session: s}), breachingSession);
    const expected = [30, 60, 90].map((frame) => ({frame, rule: breach}));
    assert.deepEqual(await page.evaluate(() => window.vorthmere.violations()), expected);
    const listed = await page.locator('#breaches li').allTextContents();
    assert.deepEqual(listed, [
        `frame 30 (0.500 s): ${breach}`,
        `frame 60 (1.000 s): ${breach}`,
        `frame 90 (1.500 s): ${breach}`,
    ]);
    assert.equal(await readText(page, 'breaches-heading'), 'Rule breaches (3)');
    assert.ok(await page.locator('#summary.failed').isVisible(), 'the summary says the play failed');
    // Each red mark on the timeline is a breach: its note names the frame and the rule.
    const marks = await redColumns(page);
    assert.equal(marks.length, 3, `three marks, at ${marks}`);
    await page.locator('#timeline-view').scrollIntoViewIfNeeded(); // under the player's part
    const box = await page.locator('#timeline-view').boundingBox();
    for (const [k, x] of marks.entries()) {
        await page.mouse.move(box.x + x, box.y + box.height / 2);
        await waitUntil(page, () => !document.getElementById('timeline-note').hidden);
        assert.match(
            await readText(page, 'timeline-note'),
            new RegExp(`frame ${expected[k].frame}: rule broken: ${breach}`),
        );
    }
    // ] and [ visit the breaches with the events (B held at 30, released at 100).
    await page.keyboard.press('Home');
    for (const frame of [30, 60, 90, 100]) {
        await page.keyboard.press(']');
        assert.equal(await cursor(page), frame, ']');
    }
    for (const frame of [90, 60, 30]) {
        await page.keyboard.press('[');
        assert.equal(await cursor(page), frame, '[');
    }
    await page.locator('#breaches li button').nth(1).click();
    assert.equal(await cursor(page), 60, 'a listed breach takes the cursor to its frame');
    assert.deepEqual(problems, []);
    await page.close();
});

test('a drive that breaks a rule says so at once; one whose module traps stops, says why and keeps the drive', async () => {
    const {page, problems} = await openPage(browser.context, {url: faultyPageUrl, hash: '#live'});
    await waitFrames(page, 5);
    await page.keyboard.press('b');
    await waitUntil(page, () =>
        /^Rule broken at frame \d+:/.test(document.getElementById('notice').textContent),
    );
    const told = await page.evaluate(() => ({
        notice: document.getElementById('notice').textContent,
        frames: window.vorthmere.frames().length,
        violations: window.vorthmere.violations(),
    }));
    assert.equal(told.violations.length, 1);
    assert.equal(told.notice, `Rule broken at frame ${told.violations[0].frame}: ${breach}`);
    assert.ok(told.frames - told.violations[0].frame <= 5, `told at once (${told.frames} frames played)`);
    await page.keyboard.press('t');
    await waitUntil(page, () => document.getElementById('drive-button').textContent === 'Drive');
    const notice = await readText(page, 'notice');
    assert.match(
        notice,
        /^The drive stopped after \d+ frames: the WebAssembly module failed: RuntimeError: unreachable.*What was played is kept: Save session writes it\.$/,
    );
    const played = Number(/after (\d+) frames/.exec(notice)[1]);
    const rows = await driveRows(page);
    assert.equal(rows.length, played, 'every frame played before the trap is kept');
    assert.deepEqual(await page.evaluate(() => window.vorthmere.violations()), told.violations);
    assert.equal(await page.evaluate((n) => window.vorthmere.seek(n), 3), 3, 'the kept drive is a play');
    // Save session writes the drive; played again, it gives the page's rows.
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-drive')]);
    const saved = Buffer.concat(await (await download.createReadStream()).toArray()).toString('utf8');
    assert.equal(saved, await page.evaluate(() => window.vorthmere.recording()));
    const faulty = await loadModule(fs.readFileSync(join(root, 'build/web/faulty-plugin.wasm')));
    const replay = playSession(faulty, {session: saved});
    assert.deepEqual(replay.rows, rows, 'the saved drive replays to the same rows');
    assert.deepEqual(replay.violations, told.violations);
    assert.deepEqual(problems, []);
    await page.close();
});

// A WebAssembly.Instance that fails while window.refuseInstances is set, as one does when the
// browser cannot give a new instance its memory.
function refusingInstances() {
    const RealInstance = WebAssembly.Instance;
    window.refuseInstances = false;
    WebAssembly.Instance = function (...args) {
        if (window.refuseInstances)
            throw new RangeError('Out of memory: Cannot allocate Wasm memory for new instance');
        return new RealInstance(...args);
    };
}

test('a module that fails to load is said, and the shown play stays', async () => {
    const beforeLoad = (p) => p.addInitScript(refusingInstances);
    const {page} = await openPage(browser.context, {beforeLoad});
    const frames = await page.evaluate(() => window.vorthmere.frames().length);
    await page.evaluate(() => {
        window.refuseInstances = true;
    });
    await page.click('#drive-button');
    const failure =
        'the WebAssembly module failed: RangeError: Out of memory: Cannot allocate Wasm memory for new instance';
    assert.equal(await readText(page, 'notice'), `The drive could not start: ${failure}`);
    assert.equal(await readText(page, 'drive-button'), 'Drive');
    assert.equal(await page.evaluate(() => window.vorthmere.frames().length), frames, 'the play stays');
    const refusal = await page.evaluate(() =>
        window.vorthmere.play({}).then(
            () => 'played',
            (e) => e.message,
        ),
    );
    assert.equal(refusal, failure);
    assert.equal(await readText(page, 'errors'), failure);
    await page.close();
    // A page whose first play fails says so.
    const first = await browser.context.newPage();
    await first.addInitScript(() => {
        const RealInstance = WebAssembly.Instance;
        WebAssembly.Instance = function () {
            throw new RangeError('no memory');
        };
        WebAssembly.Instance.prototype = RealInstance.prototype;
    });
    await first.goto(faultyPageUrl);
    await first.evaluate(() => window.vorthmere.ready.catch(() => {}));
    assert.match(
        await readText(first, 'notice'),
        /^The page could not start: the WebAssembly module failed: RangeError: no memory/,
    );
    await first.close();
});
