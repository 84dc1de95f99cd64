// Live mode in Chromium, driven by the keyboard, the settings editor and a controller as a
// person drives it; each drive's saved session, played by the Linux simulator, must give the
// page's rows exactly.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {
    launchBrowser,
    openPage,
    waitUntil,
    waitFrames,
    holdKeys,
    driveRows,
    driveLength,
    screenshotDir,
    withTestPad,
} from './browser.mjs';
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {linuxPlay, scratchFile} from './linux_sim.mjs';
import {csvFields} from '../../tools/web/player.mjs';

let browser;
before(async () => {
    browser = await launchBrowser();
    header = linuxPlay().header.split(',');
});
after(() => browser.close());

// A row's value in the column of that name, as the page's CSV header names it.
let header = null;
const field = (row, name) => csvFields(row)[header.indexOf(name)];
const lastRow = async (page) => (await driveRows(page)).at(-1);
const log = (page) => page.evaluate(() => window.vorthmere.log());

// Stops the drive and plays its recording natively: the rows must be the page's, exactly.
async function stopAndReplay(page, what) {
    const text = await page.evaluate(() => window.vorthmere.stop());
    assert.equal(await page.evaluate(() => window.vorthmere.recording()), text, `${what}: recording()`);
    const rows = await driveRows(page);
    const linux = linuxPlay({sessionPath: scratchFile(`${what.replace(/\W+/g, '-')}.toml`, text)});
    assert.equal(linux.status, 0, `${what}: ${linux.summary}`);
    assert.deepEqual(rows, linux.rows, `${what}: the Linux rows of the saved session`);
    return rows;
}

test('a keyboard drive switches the camera as in the game and replays natively', async () => {
    const {page, problems} = await openPage(browser.context, {hash: '#live'});
    await waitFrames(page, 5);
    assert.equal(field(await lastRow(page), 'mode'), 'off');
    await holdKeys(page, ['Control', 'z']);
    await waitUntil(page, () => window.vorthmere.log().includes('Camera on: the enable combination'));
    assert.equal(field(await lastRow(page), 'mode'), 'on');
    const before = Number(field(await lastRow(page), 'heading'));
    await holdKeys(page, ['ArrowRight'], 20);
    const turned = Number(field(await lastRow(page), 'heading'));
    assert.ok(Math.abs(turned - before) > 1, `the right arrow turns the view (${before} to ${turned})`);
    await holdKeys(page, ['q'], 10);
    const labels = (await driveRows(page)).join('\n');
    assert.match(labels, /look-behind held/);
    assert.match(labels, /look-behind released/);
    await holdKeys(page, ['Control', 'g']);
    await waitUntil(page, () => window.vorthmere.log().includes('Camera off: the disable combination'));
    assert.equal(field(await lastRow(page), 'mode'), 'off');
    const rows = await stopAndReplay(page, 'keyboard drive');
    assert.ok(rows.some((r) => field(r, 'mode') === 'on'));
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-drive')]);
    const saved = Buffer.concat(await (await download.createReadStream()).toArray()).toString('utf8');
    const recording = await page.evaluate(() => window.vorthmere.recording());
    assert.equal(saved, recording, 'Save session writes the recording');
    // After stop the drive is a play: seek and the readout work on it.
    assert.equal(await page.evaluate((n) => window.vorthmere.seek(n), 3), 3);
    assert.equal(await page.evaluate(() => document.getElementById('row').textContent), rows[3]);
    assert.deepEqual(problems, []);
});

test('a settings file edited during a drive applies at the next Ctrl+Z', async () => {
    const {page, problems} = await openPage(browser.context, {hash: '#live'});
    await holdKeys(page, ['Control', 'z']);
    await waitUntil(page, () => window.vorthmere.log().includes('Camera on'));
    const fovBefore = Number(field(await lastRow(page), 'fov'));
    const reportBefore = await page.evaluate(() => window.vorthmere.report());
    await page.locator('#ini-text').fill('[Config]\ndefault_fov = 70\n');
    await waitUntil(page, (r) => window.vorthmere.report() !== r, reportBefore);
    assert.match(await page.evaluate(() => window.vorthmere.report()), /default_fov\s+70/);
    await page.locator('#eye-view').click(); // back from the editor, so the keys are the drive's
    await waitFrames(page, 10);
    assert.equal(Number(field(await lastRow(page), 'fov')), fovBefore, 'the file is not read while on');
    await holdKeys(page, ['Control', 'g']);
    await holdKeys(page, ['Control', 'z']);
    await waitFrames(page, 5);
    assert.equal(Number(field(await lastRow(page), 'fov')), 70);
    assert.match(await log(page), /default_fov/);
    await stopAndReplay(page, 'settings drive');
    assert.deepEqual(problems, []);
});

test('the mouse steers the look once the camera eye holds the pointer', async () => {
    const {page, problems} = await openPage(browser.context, {hash: '#live'});
    await holdKeys(page, ['Control', 'z']);
    await waitUntil(page, () => window.vorthmere.log().includes('Camera on'));
    await page.locator('#eye-view').click();
    await waitUntil(page, () => document.pointerLockElement?.id === 'eye-view');
    const before = Number(field(await lastRow(page), 'heading'));
    for (let x = 0; x < 10; x++) {
        await page.mouse.move(500 + 20 * x, 300);
        await waitFrames(page, 1);
    }
    const after = Number(field(await lastRow(page), 'heading'));
    assert.ok(Math.abs(after - before) > 1, `the mouse turns the view (${before} to ${after})`);
    await stopAndReplay(page, 'mouse drive');
    assert.deepEqual(problems, []);
});

// A controller whose right stick is pushed right, from the start.
function injectPad() {
    const pad = {
        connected: true,
        index: 0,
        id: 'synthetic',
        mapping: 'standard',
        axes: [0, 0, 1, 0],
        buttons: Array.from({length: 17}, () => ({pressed: false, value: 0})),
    };
    navigator.getGamepads = () => [pad];
}

test("a controller's right stick steers the look", async () => {
    const beforeLoad = (p) => p.addInitScript(injectPad);
    const {page, problems} = await openPage(browser.context, {hash: '#live', beforeLoad});
    await holdKeys(page, ['Control', 'z']);
    await waitUntil(page, () => window.vorthmere.log().includes('Camera on'));
    const before = Number(field(await lastRow(page), 'heading'));
    await waitFrames(page, 20);
    const after = Number(field(await lastRow(page), 'heading'));
    assert.ok(Math.abs(after - before) > 1, `the stick turns the view (${before} to ${after})`);
    mkdirSync(screenshotDir, {recursive: true});
    await page.locator('#pad-view').screenshot({path: join(screenshotDir, 'pad-view.png')});
    const rows = await stopAndReplay(page, 'controller drive');
    assert.match(rows.join('\n'), /look 1 0/);
    assert.deepEqual(problems, []);
});

test("a controller combination in Vorthmere.ini switches the camera from the controller's buttons", async () => {
    const {page, problems} = await openPage(browser.context, {beforeLoad: withTestPad});
    await page.locator('#ini-text').fill('[Config]\nenable_pad1 = LB\nenable_pad2 = Up\n');
    await waitUntil(page, () => /enable_pad1\s+LB/.test(window.vorthmere.report()));
    await page.evaluate(() => window.vorthmere.live());
    const press = (buttons, on) =>
        page.evaluate(
            ([b, o]) => b.forEach((i) => (window.testPad.buttons[i] = {pressed: o, value: o ? 1 : 0})),
            [buttons, on],
        );
    await waitFrames(page, 5);
    await press([4], true); // hold LB
    await waitFrames(page, 3);
    await press([12], true); // press Up
    await waitUntil(page, () =>
        window.vorthmere.log().includes('Camera on: the controller combination LB + Up'),
    );
    await waitFrames(page, 10);
    assert.equal(field(await lastRow(page), 'mode'), 'on', 'held, the camera stays on');
    await press([12], false);
    await waitFrames(page, 3);
    await press([12], true);
    await waitUntil(page, () =>
        window.vorthmere.log().includes('Camera off: the controller combination LB + Up'),
    );
    await press([4, 12], false);
    await waitFrames(page, 3);
    const rows = await stopAndReplay(page, 'controller combination drive');
    assert.match(rows.join('\n'), /controller LB down/);
    assert.deepEqual(problems, []);
});

// Frames a drive plays per second of wall time, measured in the page over `seconds`.
const framesPerSecond = (page, seconds) =>
    page.evaluate(async (ms) => {
        const count = () => window.vorthmere.frames().length;
        const [n0, t0] = [count(), performance.now()];
        await new Promise((resolve) => setTimeout(resolve, ms));
        return (count() - n0) / ((performance.now() - t0) / 1000);
    }, seconds * 1000);

test('a drive plays 60 frames a second of wall time at the display rate, and with the frame-rate limit off', async () => {
    const unlimited = await launchBrowser({flags: ['--disable-frame-rate-limit', '--disable-gpu-vsync']});
    try {
        for (const [what, context] of [
            ['display rate', browser.context],
            ['no frame-rate limit', unlimited.context],
        ]) {
            const {page, problems} = await openPage(context, {hash: '#live'});
            await waitFrames(page, 30);
            const rate = await framesPerSecond(page, 3);
            assert.ok(Math.abs(rate - 60) <= 10, `${what}: ${rate.toFixed(1)} frames a second`);
            assert.deepEqual(problems, []);
            await page.close();
        }
    } finally {
        await unlimited.close();
    }
});

// The tab as a browser shows it in the background, and back.
const setHidden = (page, hidden) =>
    page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', {value: h, configurable: true});
        Object.defineProperty(document, 'visibilityState', {
            value: h ? 'hidden' : 'visible',
            configurable: true,
        });
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);

test('a tab in the background pauses the drive, which goes on from there on return', async () => {
    const {page, problems} = await openPage(browser.context, {hash: '#live'});
    await waitFrames(page, 10);
    await setHidden(page, true);
    const hidden = await driveLength(page);
    await page.waitForTimeout(1000);
    assert.ok((await driveLength(page)) - hidden <= 1, 'no frame plays while hidden');
    await setHidden(page, false);
    const rate = await framesPerSecond(page, 0.5);
    assert.ok(rate <= 70, `no jump ahead on return (${rate.toFixed(1)} frames a second)`);
    assert.ok(rate >= 30, `the drive goes on (${rate.toFixed(1)} frames a second)`);
    assert.deepEqual(problems, []);
    await page.close();
});
