// The whole page as a person sees it: in a screenshot of it, each view shows its own content (the
// timeline's lanes, the map's path, the eye's character on its ground, the side view's ground),
// and nothing of another's. Every view is also written as a picture for a person to look at
// (build/web/screenshots/), at the moments that matter.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {launchBrowser, openPage, screenshotDir, viewIds} from './browser.mjs';

let browser;
before(async () => {
    browser = await launchBrowser();
});
after(() => browser.close());

// The page's colours (surface.mjs's palette) that tell the views' content apart.
const colours = {
    heading: '#4fb3ff',
    pitch: '#ff9f43',
    fov: '#7ee787',
    distance: '#c678dd',
    path: '#8a6d2f',
    character: '#e6b450',
    target: '#ff6b6b',
    ground: '#3a4a3a',
    grid: '#262b33',
    field: '#5b7a45',
};

// view, colours it must show (with the fewest pixels of each), colours it must not
const content = [
    ['timeline-view', {heading: 3000, pitch: 600, fov: 700, distance: 700}, ['character', 'target']],
    ['map-view', {path: 100, character: 25, heading: 130, target: 90}, ['pitch', 'fov', 'distance']],
    ['eye-view', {character: 400, field: 4000}, ['pitch', 'fov', 'distance']],
    ['side-view', {ground: 200, character: 30, heading: 50}, ['pitch', 'fov', 'distance', 'target']],
];

// How many pixels of each colour lie in each box of the PNG (decoded by the browser on a blank
// page): pixels of the colour laid at least half over the views' background, as the edges of
// smoothed lines are.
async function colourCounts(png, boxes) {
    const blank = await browser.context.newPage();
    const counts = await blank.evaluate(
        async ([data, boxes, colours, background]) => {
            const image = new Image();
            image.src = `data:image/png;base64,${data}`;
            await image.decode();
            const canvas = document.createElement('canvas');
            [canvas.width, canvas.height] = [image.width, image.height];
            const context = canvas.getContext('2d');
            context.drawImage(image, 0, 0);
            const rgbOf = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
            const bg = rgbOf(background);
            const rgb = Object.entries(colours).map(([name, hex]) => [name, rgbOf(hex)]);
            // The share of the colour over the background that the pixel is, or -1 when it is not a blend of the two.
            const share = (p, c) => {
                const d = c.map((v, i) => v - bg[i]),
                    q = p.map((v, i) => v - bg[i]);
                const a = (q[0] * d[0] + q[1] * d[1] + q[2] * d[2]) / (d[0] ** 2 + d[1] ** 2 + d[2] ** 2);
                const off = Math.hypot(...q.map((v, i) => v - a * d[i]));
                return off <= 12 ? a : -1;
            };
            const result = {};
            for (const [view, box] of Object.entries(boxes)) {
                const pixels = context.getImageData(box.x, box.y, box.width, box.height).data;
                result[view] = Object.fromEntries(rgb.map(([name]) => [name, 0]));
                for (let k = 0; k < pixels.length; k += 4) {
                    const p = [pixels[k], pixels[k + 1], pixels[k + 2]];
                    for (const [name, c] of rgb) if (share(p, c) >= 0.5) result[view][name]++;
                }
            }
            return result;
        },
        [png.toString('base64'), boxes, colours, '#14171c'],
    );
    await blank.close();
    return counts;
}

test('in a screenshot of the whole page, each view shows its own content', async () => {
    mkdirSync(screenshotDir, {recursive: true});
    const {page, problems} = await openPage(browser.context);
    const locked = await page.evaluate(() => window.vorthmere.frames().find((f) => f.locked).frame + 20);
    await page.evaluate((n) => window.vorthmere.seek(n), locked);
    const png = await page.screenshot({path: join(screenshotDir, 'page.png'), fullPage: true});
    const boxes = {};
    for (const id of viewIds) {
        const box = await page.locator(`#${id}`).boundingBox();
        boxes[id] = {
            x: Math.round(box.x),
            y: Math.round(box.y),
            width: Math.round(box.width),
            height: Math.round(box.height),
        };
    }
    const counts = await colourCounts(png, boxes);
    for (const [view, shown, absent] of content) {
        for (const [colour, fewest] of Object.entries(shown))
            assert.ok(
                counts[view][colour] >= fewest,
                `${view} shows ${colour}: ${counts[view][colour]} pixels`,
            );
        for (const colour of absent) assert.equal(counts[view][colour], 0, `${view} shows no ${colour}`);
    }
    assert.deepEqual(problems, []);
    await page.close();
});

test('each view at a frame with the lock held, on a horse, at the pitch limits and switched off', async () => {
    mkdirSync(screenshotDir, {recursive: true});
    const {page, problems} = await openPage(browser.context);
    const moments = await page.evaluate(() => {
        const frames = window.vorthmere.frames();
        const first = (test) => frames.find(test).frame;
        return {
            locked: first((f) => f.locked) + 20,
            horse: first((f) => f.carried !== 'none') + 90,
            up: first((f) => f.cam.pitch >= 89.9),
            down: first((f) => f.cam.pitch <= -89.9),
            off: first((f) => f.scope && !f.on),
        };
    });
    for (const [moment, frame] of Object.entries(moments)) {
        await page.evaluate((n) => window.vorthmere.seek(n), frame);
        for (const id of viewIds) {
            const path = join(screenshotDir, `${moment}-${id.replace('-view', '')}.png`);
            await page.locator(`#${id}`).screenshot({path});
        }
    }
    assert.deepEqual(problems, []);
    await page.close();
});
