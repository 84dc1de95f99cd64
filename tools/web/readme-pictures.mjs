#!/usr/bin/env node
// Makes the README's pictures of the page, from the built page in headless Chromium:
// docs/page.png, the whole page at a frame with the target lock held and the pointer on an event
// of the timeline; docs/page-playing.png, the camera eye as the page plays the built-in session,
// joined from screenshots into one animated PNG (APNG) with no other program; docs/panel.png, the
// settings panel after a combination was pressed into it; docs/compare.png, A and B side by side;
// and docs/scene.png, the camera eye on a horse, uphill.
//   node tools/web/readme-pictures.mjs [--page build/web/vorthmere.html] [--docs docs]
// Needs the web build and `npm ci` (playwright-core); CHROMIUM names the browser, /usr/bin/chromium
// by default.
import {chromium} from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

const root = path.resolve(new URL('../..', import.meta.url).pathname);
const argument = (name, fallback) => {
    const i = process.argv.indexOf(name);
    return i > 0 && process.argv[i + 1] ? process.argv[i + 1] : fallback;
};
const pagePath = path.resolve(argument('--page', path.join(root, 'build/web/vorthmere.html')));
const docs = path.resolve(argument('--docs', path.join(root, 'docs')));
const stillFrame = 770; // the lock held, the scripted camera turned to the target
const pointedEvent = 'target held'; // the event the pointer rests on, its note shown
const frameStep = 40; // session frames between pictures: two thirds of a second
const pictureDelayMs = 333; // shown for this long each: the session at twice its real speed

const crcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});

function crc32(bytes) {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'ascii');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, tail]);
}

// A PNG's chunks as {type, data}, after its 8-byte signature.
function chunksOf(png) {
    const chunks = [];
    for (let at = 8; at < png.length;) {
        const length = png.readUInt32BE(at),
            type = png.toString('ascii', at + 4, at + 8);
        chunks.push({type, data: png.subarray(at + 8, at + 8 + length)});
        at += 12 + length;
    }
    return chunks;
}

// Every picture must have the first one's header (size, depth, colour type).
function animatedPng(pngs) {
    const header = chunksOf(pngs[0]).find((c) => c.type === 'IHDR').data;
    const parts = [pngs[0].subarray(0, 8), chunk('IHDR', header)];
    const control = Buffer.alloc(8);
    control.writeUInt32BE(pngs.length, 0); // frames; 0 plays: for ever
    parts.push(chunk('acTL', control));
    let sequence = 0;
    pngs.forEach((png, i) => {
        const chunks = chunksOf(png);
        if (!chunks.find((c) => c.type === 'IHDR').data.equals(header))
            throw new Error(`picture ${i} differs in size`);
        const frame = Buffer.alloc(26);
        frame.writeUInt32BE(sequence++, 0);
        frame.writeUInt32BE(header.readUInt32BE(0), 4);
        frame.writeUInt32BE(header.readUInt32BE(4), 8);
        frame.writeUInt16BE(pictureDelayMs, 20);
        frame.writeUInt16BE(1000, 22);
        parts.push(chunk('fcTL', frame));
        for (const c of chunks.filter((c) => c.type === 'IDAT')) {
            if (i === 0) {
                parts.push(chunk('IDAT', c.data));
                continue;
            }
            const number = Buffer.alloc(4);
            number.writeUInt32BE(sequence++, 0);
            parts.push(chunk('fdAT', Buffer.concat([number, c.data])));
        }
    });
    parts.push(chunk('IEND', Buffer.alloc(0)));
    return Buffer.concat(parts);
}

// The whole page at stillFrame, the pointer on the timeline at pointedEvent's frame.
async function pageStill(page) {
    const frame = await page.evaluate((label) => {
        const row = window.vorthmere.frames().find((f) => window.vorthmere.row(f.frame).includes(label));
        return row.frame;
    }, pointedEvent);
    await page.evaluate((n) => window.vorthmere.seek(n), frame);
    // The header stays at the top of the whole page's picture, not where the page was scrolled to.
    await page.evaluate(() => (document.querySelector('header').style.position = 'static'));
    await page.locator('#timeline-view').scrollIntoViewIfNeeded();
    const box = await page.locator('#timeline-view').boundingBox();
    const x = await page.evaluate(() => document.getElementById('timeline-cursor').style.transform);
    await page.evaluate((n) => window.vorthmere.seek(n), stillFrame);
    await page.mouse.move(box.x + Number(/translateX\(([-\d.]+)px\)/.exec(x)[1]), box.y + box.height / 2);
    return page.screenshot({fullPage: true});
}

// The camera eye at every frameStep'th frame.
async function viewsPlaying(page) {
    await page.mouse.move(0, 0);
    const frames = await page.evaluate(() => window.vorthmere.frames().length);
    const views = page.locator('figure.eye');
    const pngs = [];
    for (let n = 0; n < frames; n += frameStep) {
        await page.evaluate((f) => window.vorthmere.seek(f), n);
        pngs.push(await views.screenshot());
    }
    return pngs;
}

const settled = async (page) => {
    while (await page.evaluate(() => window.vorthmere.pending())) await page.waitForTimeout(50);
};

// The settings panel after Ctrl+K was pressed into the switch-on field and Ctrl+K into the
// switch-off one too: the report's warning beside both, in its words.
async function panelPicture(page) {
    for (const combination of ['enable', 'disable']) {
        await page.click(`[data-capture="${combination}"]`);
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyK');
        await page.keyboard.up('Control');
    }
    await page.fill('[data-setting="sensitivity_x"] input', '5.5');
    await settled(page);
    return page.locator('#settings').screenshot();
}

// A and B at frame 145: B the built-in session, A with a slower look to the sides.
async function comparePicture(page) {
    await page.evaluate(() => window.vorthmere.seek(145));
    await page.evaluate(() => window.vorthmere.compare());
    await page.fill('[data-setting="sensitivity_x"] input', '2');
    await settled(page);
    return page.locator('section.player').screenshot();
}

async function scenePicture(page) {
    await page.evaluate(() => window.vorthmere.seek(1000));
    return page.locator('figure.eye').screenshot();
}

async function pictures(viewport, take = null) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vorthmere-pictures-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--disable-gpu'],
        viewport,
    });
    try {
        const page = await context.newPage();
        await page.goto(pathToFileURL(pagePath).href);
        await page.evaluate(() => window.vorthmere.ready);
        if (take) return [await take(page)];
        return viewport.width > 1000 ? [await pageStill(page)] : await viewsPlaying(page);
    } finally {
        await context.close();
        fs.rmSync(profile, {recursive: true, force: true});
    }
}

const write = (name, bytes, what) => {
    fs.writeFileSync(path.join(docs, name), bytes);
    console.log(`${path.join(docs, name)}: ${what}, ${bytes.length} bytes`);
};
const [still] = await pictures({width: 1400, height: 1000});
write('page.png', still, `the page at frame ${stillFrame}`);
const playing = await pictures({width: 1000, height: 700});
write('page-playing.png', animatedPng(playing), `${playing.length} pictures`);
const wide = {width: 1400, height: 1000};
write('panel.png', (await pictures(wide, panelPicture))[0], 'the settings panel');
write('compare.png', (await pictures(wide, comparePicture))[0], 'A and B side by side');
write('scene.png', (await pictures(wide, scenePicture))[0], 'the camera eye on a horse, uphill');
