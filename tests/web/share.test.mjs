// Share links in Chromium: the address share() gives opens, in a new page, the same rows, report,
// log, settings and frame; a link that cannot be read says why, and the built-in session plays.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {launchBrowser, openPage, pageUrl, readText, waitUntil} from './browser.mjs';
import {linuxPlay} from './linux_sim.mjs';

const root = resolve(new URL('../..', import.meta.url).pathname);
let browser;
before(async () => {
    browser = await launchBrowser();
});
after(() => browser.close());

// What a page shows of its play: every row, the report, the log, the settings and the cursor.
const shown = (page) =>
    page.evaluate(() => {
        const v = window.vorthmere;
        return {
            rows: v.frames().map((f) => v.row(f.frame)),
            report: v.report(),
            log: v.log(),
            settings: v.settings(),
            cursor: v.cursor(),
        };
    });

async function openShared(address) {
    const {page, problems} = await openPage(browser.context, {url: address});
    return {page, problems, seen: await shown(page)};
}

test('a share link opens the same play, settings and frame', async () => {
    const {page} = await openPage(browser.context);
    await page.fill('[data-setting="long_fov"] input', '30');
    await waitUntil(page, () => !window.vorthmere.pending());
    await page.evaluate(() => window.vorthmere.seek(500));
    const address = await page.evaluate(() => window.vorthmere.share());
    assert.ok(address.startsWith(`${pageUrl}#frame=500&play=`), address);
    const here = await shown(page);
    const there = await openShared(address);
    assert.deepEqual(there.seen, here);
    assert.match(there.seen.settings, /^long_fov = 30$/m);
    assert.deepEqual(there.problems, []);
    // The opened page's address keeps the play as its cursor moves.
    await there.page.evaluate(() => window.vorthmere.seek(20));
    await waitUntil(there.page, () => location.hash.startsWith('#frame=20&play='));
    await there.page.close();
    await page.close();
});

test('another session, with its own settings, shared and opened', async () => {
    const session = readFileSync(join(root, 'tests/sim/data/platform_session.toml'), 'utf8');
    const {page} = await openPage(browser.context);
    await page.evaluate((s) => window.vorthmere.play({session: s}), session);
    await page.evaluate(() => window.vorthmere.seek(1234));
    const address = await page.evaluate(() => window.vorthmere.share());
    const there = await openShared(address);
    assert.deepEqual(there.seen, await shown(page));
    assert.equal(await there.page.inputValue('#session-text'), session);
    await there.page.close();
    await page.close();
});

test('a link that cannot be read says why, and the built-in session plays', async () => {
    const linux = linuxPlay();
    // [what, fragment, the reason's start]
    const rows = [
        ['cut short', '#frame=10&play=eJzLSM3JyVcozy', 'the link is damaged or cut short'],
        ['characters no link has', '#frame=10&play=ab%21cd', 'the link is damaged: its play= part'],
    ];
    for (const [what, hash, reason] of rows) {
        const {page} = await openPage(browser.context, {hash});
        const notice = await readText(page, 'notice');
        assert.ok(notice.startsWith(`This link cannot be played (${reason}`), `${what}: ${notice}`);
        const seen = await shown(page);
        assert.deepEqual(seen.rows, linux.rows, `${what}: the built-in session`);
        assert.equal(seen.cursor, 10, `${what}: at the link's frame`);
        await page.close();
    }
});
