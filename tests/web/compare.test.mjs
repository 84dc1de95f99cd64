// A/B comparison in Chromium: Compare keeps the shown play as B, the views draw B beside A (the
// eye side by side at the same frame, B's track and cone on the map, its lanes on the timeline),
// a line lists the settings that differ, Swap and Clear do what they say, and a kept drive plays
// again with other settings, frame for frame, exactly as the Linux simulator plays it.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {launchBrowser, openPage, readText, waitUntil, holdKeys, waitFrames} from './browser.mjs';
import {linuxPlay, scratchFile} from './linux_sim.mjs';

let browser;
before(async () => {
    browser = await launchBrowser();
});
after(() => browser.close());

const settled = (page) => waitUntil(page, () => !window.vorthmere.pending());
const compared = (page) => page.evaluate(() => window.vorthmere.compared());
const setting = (key) => `[data-setting="${key}"] input`;

// The eye's two halves below their captions, as the canvas holds them: equal when A and B show
// the same picture.
// A canvas's pixels, read from a copy so that the page's own canvases are never read back:
// {width, height, data}.
const pixels = (page, id) =>
    page.evaluate((canvasId) => {
        const canvas = document.getElementById(canvasId),
            copy = document.createElement('canvas');
        [copy.width, copy.height] = [canvas.width, canvas.height];
        const context = copy.getContext('2d', {willReadFrequently: true});
        context.drawImage(canvas, 0, 0);
        return {
            width: copy.width,
            height: copy.height,
            data: Array.from(context.getImageData(0, 0, copy.width, copy.height).data),
        };
    }, id);

// The eye's two halves below their captions: equal when A and B show the same picture.
async function eyeHalves(page) {
    const {width, height, data} = await pixels(page, 'eye-view');
    const half = Math.floor((width - 2) / 2),
        top = 60;
    const rows = (x) => {
        const parts = [];
        for (let y = top; y < height; y++)
            parts.push(data.slice((y * width + x) * 4, (y * width + x + half) * 4).join());
        return parts.join(';');
    };
    return {left: rows(0), right: rows(width - half)};
}

// How many pixels of a canvas are B's colour (#ff79c6) or near it.
async function comparedPixels(page, id) {
    const {data} = await pixels(page, id);
    let count = 0;
    for (let i = 0; i < data.length; i += 4)
        if (Math.hypot(data[i] - 255, data[i + 1] - 121, data[i + 2] - 198) < 40) count++;
    return count;
}

test('Compare keeps the play as B, drawn beside A; the differing settings listed; Swap and Clear', async () => {
    const {page, problems} = await openPage(browser.context, {hash: '#frame=200'});
    assert.equal(await compared(page), null);
    assert.equal(await comparedPixels(page, 'map-view'), 0);
    const summary = await page.evaluate(() => window.vorthmere.compare());
    assert.equal(await compared(page), summary);
    let halves = await eyeHalves(page);
    assert.ok(halves.left === halves.right, 'the same play: the same picture on both sides');
    assert.ok((await comparedPixels(page, 'map-view')) > 50, "B's track and cone on the map");
    assert.match(await readText(page, 'compare-line'), /^A\/B: the same settings\. B: /);

    await page.fill(setting('sensitivity_x'), '2');
    await settled(page);
    assert.equal(await compared(page), summary, 'B stays');
    halves = await eyeHalves(page);
    assert.ok(halves.left !== halves.right, 'A turned more slowly than B by frame 200');
    assert.ok((await comparedPixels(page, 'timeline-view')) > 30, "B's lanes on the timeline, beside A's");
    assert.match(
        await readText(page, 'compare-line'),
        /settings that differ \(A \/ B\): sensitivity_x 2 \/ 7\.2\./,
    );

    const aText = await page.evaluate(() => window.vorthmere.settings());
    await page.click('#swap-button');
    assert.match(await readText(page, 'compare-line'), /sensitivity_x 7\.2 \/ 2\./);
    assert.equal(await page.inputValue(setting('sensitivity_x')), '7.2');
    assert.notEqual(await page.evaluate(() => window.vorthmere.settings()), aText);
    await page.click('#swap-button');
    assert.equal(await page.evaluate(() => window.vorthmere.settings()), aText, 'swapped back');

    await page.click('#clear-button');
    assert.equal(await compared(page), null);
    assert.equal(await comparedPixels(page, 'map-view'), 0);
    assert.equal(await comparedPixels(page, 'timeline-view'), 0);
    assert.deepEqual(problems, []);
    await page.close();
});

test('a kept drive plays again with other settings, frame for frame, as Linux plays it', async () => {
    const {page} = await openPage(browser.context);
    assert.ok(await page.evaluate(() => window.vorthmere.live()));
    await holdKeys(page, ['Control', 'KeyZ']);
    await page.keyboard.down('ArrowRight');
    await waitFrames(page, 40);
    await page.keyboard.up('ArrowRight');
    await waitFrames(page, 5);
    await page.evaluate(() => window.vorthmere.stop());
    const rows = () =>
        page.evaluate(() => window.vorthmere.frames().map((f) => window.vorthmere.row(f.frame)));
    const b = await rows();
    await page.evaluate(() => window.vorthmere.compare());
    await page.fill(setting('sensitivity_x'), '2');
    await settled(page);
    const a = await rows();
    assert.equal(a.length, b.length, 'the same frames');
    const events = (all) => all.map((row) => row.slice(row.indexOf(',"') + 1 || row.length));
    assert.deepEqual(events(a), events(b), 'the same inputs at the same frames');
    assert.notDeepEqual(a, b, 'another turn with another sensitivity');
    assert.match(await readText(page, 'compare-line'), /sensitivity_x 2 \//);
    const session = await page.inputValue('#session-text');
    const ini = await page.evaluate(() => window.vorthmere.settings());
    const linux = linuxPlay({
        sessionPath: scratchFile('replayed.toml', session),
        iniPath: scratchFile('replayed.ini', ini),
    });
    assert.deepEqual(a, linux.rows, "A's rows are the Linux simulator's");
    await page.close();
});
