// Every view's picture depends on its inputs alone: drawn after any other frames, after another
// play, after a resize or a zoom, it equals a fresh page's picture of the same frame, pixel for
// pixel, in Chromium. A view that differs is written to build/web/screenshots/ for a person.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {launchBrowser, openPage, viewPictures, viewIds, screenshotDir, waitUntil} from './browser.mjs';

const root = resolve(new URL('../..', import.meta.url).pathname);
const otherSession = readFileSync(join(root, 'tests/sim/data/platform_session.toml'), 'utf8');
const frames = [0, 300, 600, 900, 1199];
const smaller = {width: 1100, height: 900};

let browser;
const fresh = {}; // frame -> the pictures of a page opened at that frame
const freshSmaller = {};

async function picturesOfFreshPage(frame, viewport) {
    const {page} = await openPage(browser.context, {hash: `#frame=${frame}`});
    if (viewport) {
        await page.setViewportSize(viewport);
        await page.reload();
        await page.evaluate(() => window.vorthmere.ready);
    }
    const pictures = await viewPictures(page);
    await page.close();
    return pictures;
}

before(async () => {
    browser = await launchBrowser();
    for (const frame of frames) fresh[frame] = await picturesOfFreshPage(frame);
    freshSmaller[600] = await picturesOfFreshPage(600, smaller);
});
after(() => browser.close());

// Every view as a fresh page draws it at that frame; a view that differs is saved as two PNGs.
function assertAsFresh(pictures, expected, what) {
    const differing = [...viewIds, 'timeline-cursor', 'timeline-pointer'].filter(
        (id) => pictures[id] !== expected[id],
    );
    mkdirSync(screenshotDir, {recursive: true});
    for (const id of differing.filter((d) => viewIds.includes(d))) {
        const name = `${what.replace(/\W+/g, '-')}-${id}`;
        for (const [which, picture] of [
            ['shown', pictures[id]],
            ['fresh', expected[id]],
        ])
            writeFileSync(
                join(screenshotDir, `${name}-${which}.png`),
                Buffer.from(picture.split(',')[1], 'base64'),
            );
    }
    assert.deepEqual(differing, [], `${what}: views that differ from a fresh draw`);
}

const seek = (page, frame) => page.evaluate((n) => window.vorthmere.seek(n), frame);

test('each view drawn after other frames, in both directions, equals a fresh draw', async () => {
    const {page, problems} = await openPage(browser.context, {hash: '#frame=300'});
    // 300, 900, 600 left three cursors on the timeline once; then both ways across the play.
    for (const frame of [900, 600, 0, 1199, 300, 1199, 600, 0, 900]) {
        await seek(page, frame);
        assertAsFresh(await viewPictures(page), fresh[frame], `at ${frame} after others`);
    }
    // Playback, then a seek.
    await page.keyboard.press('Home');
    await page.click('#play-button');
    await waitUntil(page, () => window.vorthmere.cursor() > 60);
    await seek(page, 600);
    assertAsFresh(await viewPictures(page), fresh[600], 'at 600 after playback');
    assert.deepEqual(problems, []);
    await page.close();
});

test('each view after another play, back on the first, equals a fresh draw', async () => {
    const {page} = await openPage(browser.context, {hash: '#frame=900'});
    await page.evaluate((s) => window.vorthmere.play({session: s}), otherSession);
    await seek(page, 100);
    await page.evaluate(() => window.vorthmere.play({}));
    assertAsFresh(await viewPictures(page), await picturesOfFreshPage(100), 'back at 100');
    await seek(page, 1199);
    assertAsFresh(await viewPictures(page), fresh[1199], 'at 1199 after another play');
    await page.close();
});

test('each view after a resize, and after one back, equals a fresh draw at that size', async () => {
    const {page} = await openPage(browser.context, {hash: '#frame=600'});
    await page.setViewportSize(smaller);
    await waitUntil(page, (w) => document.getElementById('timeline-view').width < w, 1200);
    assertAsFresh(await viewPictures(page), freshSmaller[600], 'at 600, smaller');
    await page.setViewportSize({width: 1400, height: 1000});
    await waitUntil(page, (w) => document.getElementById('timeline-view').width > w, 1200);
    assertAsFresh(await viewPictures(page), fresh[600], 'at 600, resized back');
    await page.close();
});

test('the timeline zoomed in and out, or back to the whole play, equals a fresh draw', async () => {
    const {page} = await openPage(browser.context, {hash: '#frame=600'});
    const zoomed = (await viewPictures(page))['timeline-view'];
    await page.keyboard.press('+');
    await page.keyboard.press('+');
    const narrow = await viewPictures(page);
    assert.notEqual(narrow['timeline-view'], zoomed, 'zooming in changes the timeline');
    const x = (transform) => Number(/translateX\(([-\d.]+)px\)/.exec(transform)[1]);
    const moved = x(narrow['timeline-cursor']) - x(fresh[600]['timeline-cursor']);
    assert.ok(Math.abs(moved) < 1, `zoomed about the cursor, which stays (moved ${moved} px)`);
    await page.keyboard.press('PageDown');
    await page.keyboard.press('-');
    await page.keyboard.press('-');
    await page.keyboard.press('0');
    assertAsFresh(await viewPictures(page), fresh[600], 'at 600 after zooming');
    await page.close();
});
